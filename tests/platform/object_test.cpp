// Components: casting them by their remembered way (the same answers as
// dynamic_cast for every class, the first time and from the table, also
// once the table has grown past its first size), and the masks of the
// per-frame passes and trigger hooks a class takes part in, counting the
// hooks of its bases below Component.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "pass_components.h"
#include "platform/engine.h"

namespace rf {
namespace {

class Marked : public Component {
  RF_COMPONENT(Marked)
 public:
  int mark = 0;
};

// Kinds of components: the odd ones are Marked (behind a second base, so the
// way to Marked is not at offset 0), the even ones are not.
struct Padding {
  virtual ~Padding() = default;
  double pad[3] = {};
};
template <int N>
class Plain : public Component {
  RF_COMPONENT(Plain)
};
template <int N>
class Tagged : public Padding, public Marked {
  RF_COMPONENT(Tagged)
};
template <int N>
using Kind = std::conditional_t<N % 2 == 1, Tagged<N>, Plain<N>>;

template <int... N>
std::vector<Component*> AddKinds(GameObject* o, std::integer_sequence<int, N...>) {
  return {o->AddComponent<Kind<N>>()...};
}

TEST(ComponentCast, AnswersLikeDynamicCastForEveryClassAsTheTableGrows) {
  Engine engine;
  GameObject* o = engine.activeScene().CreateObject("kinds");
  std::vector<Component*> kinds = AddKinds(o, std::make_integer_sequence<int, 40>());
  for (int round = 0; round < 2; ++round) {  // first from dynamic_cast, then from the table
    for (size_t i = 0; i < kinds.size(); ++i) {
      Component* c = kinds[i];
      EXPECT_EQ(ComponentCast<Marked>(c), dynamic_cast<Marked*>(c)) << "kind " << i << " round " << round;
      EXPECT_EQ(ComponentCast<Marked>(c) != nullptr, i % 2 == 1) << "kind " << i;
      EXPECT_EQ(ComponentCast<Component>(c), c);
    }
  }
  EXPECT_EQ(ComponentCast<Marked>(nullptr), nullptr);
  // GetComponent goes through the same casts: the first Marked one.
  EXPECT_EQ(o->GetComponent<Marked>(), dynamic_cast<Marked*>(kinds[1]));
  EXPECT_EQ(o->GetComponents<Marked>().size(), 20u);
}

}  // namespace
}  // namespace rf

namespace rf::testing_passes {
namespace {

TEST(PassMask, CountsTheHooksOfTheClassAndOfItsBasesBelowComponent) {
  struct Case {
    std::unique_ptr<Component> component;
    std::uint8_t mask;
  };
  Case cases[] = {
      {std::make_unique<Named>(), 0},
      {std::make_unique<Updates>(), kUpdatePass},
      {std::make_unique<InheritsUpdate>(), kUpdatePass},
      {std::make_unique<LateOnly>(), kLateUpdatePass},
      {std::make_unique<AllThree>(), kAllPasses},
      {std::make_unique<PrivateFixed>(), kFixedUpdatePass},
      {std::make_unique<BelowPrivateFixed>(), kFixedUpdatePass},
      {std::make_unique<ProtectedLate>(), kLateUpdatePass},
      {std::make_unique<BelowProtectedLate>(), kLateUpdatePass},
      {std::make_unique<HandNamed>(), kAllPasses},
  };
  for (auto& c : cases) EXPECT_EQ(int(c.component->PassMask()), int(c.mask)) << c.component->TypeName();
}

// The physics calls trigger hooks only where a class has them.
class HearsExits : public Named {
  RF_COMPONENT(HearsExits)
 public:
  void OnTriggerExit(Collider&) override { journal.push_back(id + ".Exit"); }
};

class InheritsExit : public HearsExits {
  RF_COMPONENT(InheritsExit)
};

class HearsBoth : public Named {
  RF_COMPONENT(HearsBoth)
 public:
  void OnTriggerEnter(Collider&) override {}
  void OnTriggerExit(Collider&) override {}
};

TEST(TriggerMask, CountsTheTriggerHooksOfTheClassAndOfItsBases) {
  EXPECT_EQ(int(Named().TriggerMask()), 0);
  EXPECT_EQ(int(HearsExits().TriggerMask()), int(kTriggerExitHook));
  EXPECT_EQ(int(InheritsExit().TriggerMask()), int(kTriggerExitHook));
  EXPECT_EQ(int(HearsBoth().TriggerMask()), int(kAllTriggerHooks));
  EXPECT_EQ(int(HandNamed().TriggerMask()), int(kAllTriggerHooks)) << "unknown: both, to be safe";
}

}  // namespace
}  // namespace rf::testing_passes
