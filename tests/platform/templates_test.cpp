// Copies of templates: a copy made from content wakes (Awake) before
// Instantiate returns, takes the template's name, and is placed and turned
// with its children.
#include "platform/templates.h"

#include <gtest/gtest.h>

#include "lifecycle_fixture.h"

namespace rf::testing_lifecycle {
namespace {

TEST_F(LifecycleTest, TemplateCopyWakesInsideInstantiate) {
  Components::Register<Probe>();
  Templates::Register("probe-json", Content::Value::Parse(R"({
      "name": "P", "position": [1, 2],
      "components": [{"type": "Probe"}],
      "children": [{"name": "kid", "position": [1, 0], "components": [{"type": "Probe"}]}]})"));
  GameObject* o = Templates::Instantiate("probe-json", {5, 5}, 90);
  EXPECT_EQ(CountOf(".Awake"), 2) << "both copies woke before Instantiate returned";
  EXPECT_EQ(o->name(), "P");
  EXPECT_EQ(o->position(), Vec2(5, 5));
  GameObject* kid = o->Find("kid");
  ASSERT_NE(kid, nullptr);
  EXPECT_NEAR(kid->position().x, 5, 1e-5);
  EXPECT_NEAR(kid->position().y, 6, 1e-5) << "child offset turns with the parent";
}

}  // namespace
}  // namespace rf::testing_lifecycle
