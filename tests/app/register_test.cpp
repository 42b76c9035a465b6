// Every component type the game registers names itself by its registered
// name. A subclass that forgot RF_COMPONENT would answer with its parent's
// name (and run in its parent's passes, missing hooks of its own). Every
// shipped template, compiled, makes what reading its file makes.
#include <gtest/gtest.h>

#include <string>

#include "app/game.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "support/object_description.h"

namespace rf {
namespace {

TEST(RegisterGame, EveryComponentTypeNamesItselfAsRegistered) {
  Engine engine(1);
  app::RegisterGame(engine);
  auto names = Components::Names();
  EXPECT_GT(names.size(), 20u);
  for (const std::string& name : names) {
    auto c = Components::Make(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->TypeName(), name) << "the class registered as " << name << " lacks RF_COMPONENT";
  }
}

// The first copy of a template reads its file; the later ones replay what
// it read. Both are made in a scene where nothing wakes, so what is
// compared is only what the template made.
TEST(RegisterGame, EveryShippedTemplateCompiledMakesWhatItsFileMakes) {
  Engine engine(1);
  app::RegisterGame(engine);
  Scene scratch("Compare", nullptr);
  scratch.SuspendAwake();
  auto stems = Content::List("templates");
  EXPECT_GT(stems.size(), 30u);
  for (const std::string& stem : stems) {
    SCOPED_TRACE(stem);
    std::string name = Content::Load(stem, "templates")["name"].AsString();
    const Template& t = Templates::Get(name);
    GameObject* read = Templates::Instantiate(t, {2, 3}, 45, nullptr, &scratch);
    EXPECT_TRUE(Templates::Compiled(t)) << "every component replays what it read";
    GameObject* replayed = Templates::Instantiate(t, {2, 3}, 45, nullptr, &scratch);
    Content::Value a = testing::Describe(*read), b = testing::Describe(*replayed);
    EXPECT_EQ(b, a) << "read:\n" << a.Dump(1) << "\nreplayed:\n" << b.Dump(1);
  }
  scratch.DestroyAll();
}

}  // namespace
}  // namespace rf
