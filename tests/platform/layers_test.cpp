// Named layers: the table, and a collider's "layer" given by number or by
// name in a template, with bad values named by file and field.
#include "platform/layers.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/collider.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/platform_components.h"
#include "platform/templates.h"

namespace rf {
namespace {

// The layer names and the templates are static tables that outlive an engine, so each test fills
// them in and empties them again, or its names would leak into the next one.
class LayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    // Given out of number order, so that finding "Default" at the front of Names() shows that the
    // table sorts by number.
    Layers::SetNames({{"Enemies", 8}, {"Shots", 11}, {"Default", 0}});
  }
  void TearDown() override {
    Layers::ClearNames();
    Templates::Clear();
  }
  // A template of one circle with `layer` as its field; the error, if any.
  std::string Build(const std::string& layer, int* got = nullptr) {
    // The field is pasted into the JSON as it stands, so a name must bring its own quotes while a
    // number goes in bare. The path passed last is what error messages start with.
    Templates::Register("Layered",
                        Content::Value::Parse(R"({"name": "Layered", "components": [
        {"type": "CircleCollider", "radius": 0.2, "layer": )" +
                                              layer + "}]}"),
                        "templates/layered.json");
    try {
      GameObject* o = Templates::Instantiate("Layered", {0, 0}, 0, nullptr, &engine.activeScene());
      // Written only when the template was built; after an error the caller's value is untouched.
      if (got) *got = o->GetComponent<CircleCollider>()->layer;
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
  Engine engine;
};

TEST_F(LayersTest, TheTableLooksUpBothWaysInNumberOrder) {
  EXPECT_EQ(Layers::NameToLayer("Shots"), 11);
  EXPECT_EQ(Layers::NameToLayer("shots"), -1) << "names are exact";
  EXPECT_EQ(Layers::LayerToName(8), "Enemies");
  EXPECT_EQ(Layers::LayerToName(5), "");
  ASSERT_EQ(Layers::Names().size(), 3u);
  EXPECT_EQ(Layers::Names().front().first, "Default");
  // Entries that cannot be layers are left out.
  Layers::SetNames({{"A", 3}, {"A", 4}, {"B", 32}, {"", 5}, {"C", -1}});
  // Of the five entries only {"A", 3} stays: the first use of a name wins, 32 and -1 lie outside
  // 0..31, and an empty name is refused. The three names from SetUp are gone too, so SetNames
  // replaces the table.
  EXPECT_EQ(Layers::NameToLayer("A"), 3);
  EXPECT_EQ(Layers::Names().size(), 1u);
}

TEST_F(LayersTest, AQueryMaskHoldsTheNamedLayersAndDefaultOrEverythingWhenANameIsUnknown) {
  // Layer n is bit n, and bit 0 is added unasked: 2048 + 1 here, 2048 + 256 + 1 with "Enemies" as
  // well.
  EXPECT_EQ(Layers::QueryMask({"Shots"}), (1u << 11) | 1u);
  EXPECT_EQ(Layers::QueryMask({"Shots", "Enemies"}), (1u << 11) | (1u << 8) | 1u);
  EXPECT_EQ(Layers::QueryMask({"Shots", "Nope"}), 0xffffffffu) << "a missing layer must not hide anything";
}

TEST_F(LayersTest, AColliderLayerIsANumberOrAName) {
  struct Case {
    std::string field;
    int layer;         // when read
    // Null marks a case that must succeed. Otherwise it is a part of the message, so a case may
    // leave out the file and component in front.
    const char* says;  // the error otherwise
  };
  const Case cases[] = {
      {"11", 11, nullptr},
      {"31", 31, nullptr},
      {"\"Enemies\"", 8, nullptr},
      {"\"Enemys\"", 0,
       "templates/layered.json: components[0] (CircleCollider): layer: unknown layer \"Enemys\" (layers: \"Default\" "
       "(0), "
       "\"Enemies\" (8), \"Shots\" (11))"},
      {"32", 0, "components[0] (CircleCollider): layer: layer 32 is out of range: expected 0..31 or a layer name"},
      {"-1", 0, "layer: layer -1 is out of range"},
      {"2.5", 0, "layer: expected a layer number 0..31 or a layer name, got 2.5"},
      {"[8]", 0, "layer: expected a layer number 0..31 or a layer name, got [8]"},
  };
  for (const Case& c : cases) {
    // No case expects -1, so a successful build that never wrote the layer would show.
    int got = -1;
    std::string error = Build(c.field, &got);
    if (!c.says) {
      EXPECT_EQ(error, "") << c.field;
      EXPECT_EQ(got, c.layer) << c.field;
    } else {
      EXPECT_NE(error.find(c.says), std::string::npos) << c.field << "\n  said: " << error;
    }
  }
  // Without names, numbers still work and names are reported as unknown.
  Layers::ClearNames();
  int got = -1;
  // A number needs no table, so 7 is accepted even with all names cleared.
  EXPECT_EQ(Build("7", &got), "");
  EXPECT_EQ(got, 7);
  EXPECT_NE(Build("\"Shots\"").find("unknown layer \"Shots\" (layers: none are named)"), std::string::npos);
}

TEST_F(LayersTest, TheDefaultsWriteTheNumber) {
  // Checked both for the type's untouched default, 0, and for a live collider whose layer 8 is
  // named "Enemies" here.
  EXPECT_EQ(Components::Defaults("CircleCollider")["layer"], 0);
  CircleCollider c;
  c.layer = 8;
  EXPECT_EQ(Content::Defaults(c)["layer"], 8) << "written as a number even when it has a name";
}

}  // namespace
}  // namespace rf
