// A scene system made while the scene's systems are being stepped (from a
// physics callback, say) joins from the next pass on and breaks nothing.
#include <gtest/gtest.h>

#include "platform/engine.h"

namespace rf {
namespace {

struct Late : SceneSystem {
  explicit Late(Scene&) {}
  int steps = 0;
  void FixedStep(float) override { ++steps; }
};

// Makes many other systems from inside its own step, so the list grows (and
// would move) while it is being walked.
template <int N>
struct Grower : SceneSystem {
  explicit Grower(Scene& s) : scene(&s) {}
  Scene* scene;
  void FixedStep(float) override { scene->System<Late>(); }
};

TEST(SceneSystems, ASystemMadeDuringAStepJoinsFromTheNextStep) {
  Engine engine;
  Scene& s = engine.activeScene();
  s.System<Grower<0>>();
  s.System<Grower<1>>();
  s.System<Grower<2>>();
  s.System<Grower<3>>();  // four: the list is full, the next one moves it
  engine.Frame(0.02);  // one fixed step: the first grower makes Late
  ASSERT_NE(s.FindSystem<Late>(), nullptr);
  EXPECT_EQ(s.FindSystem<Late>()->steps, 0) << "not stepped in the pass that made it";
  engine.Frame(0.02);
  EXPECT_EQ(s.FindSystem<Late>()->steps, 1);
}

}  // namespace
}  // namespace rf
