// Every component type the game registers names itself by its registered
// name. A subclass that forgot RF_COMPONENT would answer with its parent's
// name (and run in its parent's passes, missing hooks of its own).
#include <gtest/gtest.h>

#include <string>

#include "app/game.h"
#include "platform/engine.h"
#include "platform/templates.h"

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

}  // namespace
}  // namespace rf
