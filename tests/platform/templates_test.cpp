// Copies of templates: a copy made from content wakes (Awake) before
// Instantiate returns, takes the template's name, and is placed and turned
// with its children.
#include "platform/templates.h"

#include <gtest/gtest.h>

#include "lifecycle_fixture.h"
#include "platform/content.h"
#include "platform/layers.h"
#include "platform/platform_components.h"
#include "platform/render_data.h"
#include "platform/scene.h"
#include "support/object_description.h"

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

// Later copies of a template replay what the first one read: the same
// objects, names, tags, transforms, components (in order, with their
// fields and enabled flags) and children (in order).
TEST_F(LifecycleTest, LaterCopiesOfATemplateAreTheFirstCopyOverAgain) {
  RegisterPlatformComponents();
  RegisterRenderComponents();
  Layers::SetNames({{"Default", 0}, {"Enemies", 8}});
  Templates::Register("nested", Content::Value::Parse(R"({
      "name": "Crate", "tag": "Loot", "rotation": 30, "scale": [2, 1], "_comment": "skipped",
      "components": [
        {"type": "CircleCollider", "radius": 0.4, "layer": "Enemies", "isTrigger": true},
        {"type": "SpriteRenderer", "shape": "star", "color": "#ff000080", "size": [0.5, 0.5], "enabled": false},
        {"type": "CircleCollider", "radius": 0.1, "layer": 3}],
      "children": [
        {"name": "Lid", "position": [0, 0.4], "active": false,
         "components": [{"type": "SpriteRenderer", "shape": "ring", "innerRatio": 0.5}],
         "children": [{"components": [{"type": "BoxCollider", "size": [1, 2]}]}]},
        {"name": "Base"}]})"));
  const Template& t = Templates::Get("nested");
  GameObject* first = Templates::Instantiate(t, {3, 4}, 10);
  ASSERT_TRUE(Templates::Compiled(t));
  GameObject* second = Templates::Instantiate(t, {3, 4}, 10);
  GameObject* third = Templates::Instantiate("nested", {3, 4}, 10);
  EXPECT_EQ(testing::Describe(*second), testing::Describe(*first)) << testing::Describe(*second).Dump(1);
  EXPECT_EQ(testing::Describe(*third), testing::Describe(*first));
  EXPECT_EQ(second->Find("Lid/Child")->components().size(), 1u);
  EXPECT_FALSE(second->components()[1]->enabled());
  EXPECT_EQ(Templates::RootRotation(t), 30);
  Layers::ClearNames();
}

// Copies of a template share the text of its names however long (no copy
// of it per object), yet each reads, is found and is renamed on its own, and
// keeps its name after the template is replaced.
TEST_F(LifecycleTest, CopiesShareTheirTemplatesNamesYetRenameAlone) {
  const char* description = R"({"name": "Enemy Grunt Of Some Length",
      "children": [{"name": "A Child Named At Length", "children": [{"name": "Grandchild Of The Grunt"}]}]})";
  Templates::Register("long-names", Content::Value::Parse(description));
  GameObject* a = Templates::Instantiate("long-names", {0, 0});
  GameObject* b = Templates::Instantiate("long-names", {1, 0});
  EXPECT_EQ(&a->name(), &b->name()) << "one text for every copy";
  EXPECT_EQ(b->name(), "Enemy Grunt Of Some Length");
  ASSERT_NE(b->Find("A Child Named At Length/Grandchild Of The Grunt"), nullptr);
  EXPECT_EQ(engine.activeScene().Find("Enemy Grunt Of Some Length"), a) << "the first in creation order";
  b->SetName("Renamed Grunt Of Some Length");
  EXPECT_EQ(a->name(), "Enemy Grunt Of Some Length") << "the others keep the template's";
  EXPECT_EQ(engine.activeScene().Find("Renamed Grunt Of Some Length"), b);
  a->Find("A Child Named At Length")->SetName("Kid");
  EXPECT_EQ(a->Find("Kid/Grandchild Of The Grunt"), a->children()[0]->children()[0]);
  EXPECT_EQ(b->children()[0]->name(), "A Child Named At Length");
  Templates::Register("long-names", Content::Value::Parse(R"({"name": "Other"})"));
  EXPECT_EQ(b->children()[0]->children()[0]->name(), "Grandchild Of The Grunt") << "outlives the template";
  EXPECT_EQ(Templates::Instantiate("long-names", {0, 0})->name(), "Other");
}

// Bad content stops every copy with the same message (nothing is kept of
// a template that failed), and a code template is made by its builder.
TEST_F(LifecycleTest, ABadTemplateFailsTheSameOnEveryCopyAndCodeTemplatesStillBuild) {
  RegisterPlatformComponents();
  RegisterRenderComponents();
  struct Case {
    const char* description;
    const char* message;
  } cases[] = {
      {R"({"components": [{"type": "CircleCollider", "radius": -1}]})",
       "templates/bad.json: components[0] (CircleCollider): radius: -1 is outside the allowed range [0, 1000]"},
      {R"({"components": [{"type": "Nope"}], "colour": 1})",
       "templates/bad.json: colour: unknown field\ntemplates/bad.json: components[0].type: unknown component type "
       "\"Nope\""},
      {R"({"children": [{"components": [{"type": "SpriteRenderer", "speed": 2}]}]})",
       "templates/bad.json: children[0].components[0] (SpriteRenderer): speed: unknown field"},
  };
  for (const Case& c : cases) {
    Templates::Register("bad", Content::Value::Parse(c.description), "templates/bad.json");
    for (int copy = 0; copy < 2; ++copy) {
      try {
        Templates::Instantiate("bad", {0, 0});
        ADD_FAILURE() << c.description << " was made";
      } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
      }
      EXPECT_FALSE(Templates::Compiled(Templates::Get("bad")));
    }
  }
  int built = 0;
  Templates::Register("coded", [&](GameObject& o) {
    ++built;
    o.AddComponent<Probe>("coded");
  });
  for (int copy = 0; copy < 2; ++copy) {
    GameObject* o = Templates::Instantiate("coded", {1, 1});
    EXPECT_EQ(o->name(), "coded");
    EXPECT_NE(o->GetComponent<Probe>(), nullptr);
  }
  EXPECT_EQ(built, 2);
  EXPECT_FALSE(Templates::Compiled(Templates::Get("coded")));
}

}  // namespace
}  // namespace rf::testing_lifecycle
