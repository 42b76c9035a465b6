// How content describes what the world and the widgets look like: the render
// components and widgets read from templates, with clear errors, the
// sorting layers the game gives, and the trails and particles that move only
// while drawn.
#include "platform/render_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/content.h"
#include "platform/engine.h"
#include "platform/gui_builder.h"
#include "platform/templates.h"

namespace {
using namespace rf;
using nlohmann::json;

// Descriptions are written here with the JSON library's literals.
Content::Value Described(const json& j) { return Content::Value::Parse(j.dump()); }

class RenderData : public ::testing::Test {
 protected:
  // The colours, layers and component types are static tables, not part of the engine, and
  // descriptions are resolved against them. They are filled before any test reads a template.
  void SetUp() override {
    NamedColors::Set({{"gold", kGold}});
    SortingLayers::Set({"Floor", "Default", "Enemies", "Drones"});
    RegisterRenderComponents();
    engine = std::make_unique<Engine>(3);
    engine->RegisterScene("T", [](Scene&) {});
    engine->LoadScene("T");
  }
  // The engine goes first, while the tables its objects were described with are still filled.
  // Clearing the tables then keeps one test's names out of the next, including the per-type
  // defaults that the sorting layer test loads.
  void TearDown() override {
    engine.reset();
    NamedColors::Set({});
    SortingLayers::Set({});
    SortingLayers::SetDefaults({});
  }
  static constexpr Color kGold = Color::Hex(0xffd25e, 0.5f);
  // Registers a template under the object's own name and places one copy at (1, 2). The made-up
  // path "test/<name>.json" is the source that error messages quote, which the test of bad
  // descriptions checks. A bad description leaves here as a ContentError.
  GameObject* Make(const std::string& name, json components) {
    Templates::Register(name, Described({{"name", name}, {"components", std::move(components)}}),
                        "test/" + name + ".json");
    return Templates::Instantiate(name, {1, 2});
  }
  std::unique_ptr<Engine> engine;
};

TEST_F(RenderData, TemplatesDescribeSpritesByShapeAndPaletteRole) {
  GameObject* o = Make("Orb", json::array({{{"type", "SpriteRenderer"},
                                            {"shape", "star"},
                                            {"points", 6},
                                            {"paletteColor", "gold"},
                                            {"glow", 0.25},
                                            {"sortingLayerName", "Drones"},
                                            {"sortingOrder", 3}}}));
  auto* s = o->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->shape, SpriteShape::Star);
  EXPECT_EQ(s->points, 6);
  EXPECT_EQ(s->color, kGold) << "the colour the game named";
  EXPECT_EQ(s->sortingLayerName, "Drones");
  // A layer's index is its place in the list given to Set: Floor 0, Default 1, Enemies 2, Drones
  // 3.
  EXPECT_GT(SortingLayers::IndexOf("Drones"), SortingLayers::IndexOf("Enemies"));
  EXPECT_LT(SortingLayers::IndexOf("Floor"), SortingLayers::IndexOf("Default"));
}

TEST_F(RenderData, SortingLayersAndEachRenderersDefaultComeFromContent) {
  namespace fs = std::filesystem;
  // The content root is shared by the whole process, so it is kept here and put back at the end of
  // the test.
  std::string saved = Content::Root();
  fs::path dir = fs::path(RINGFIRE_TEST_TMP) / "sorting-layers";
  fs::remove_all(dir);
  fs::create_directories(dir);
  Content::SetRoot(dir.string());
  // Writes the text as the table, loads it and returns the error message, or an empty string on
  // success. The stream is a temporary, so the file is flushed and closed before Load reads it.
  // Clearing the cache matters because every case reuses the same file name.
  auto load = [&](const std::string& text) -> std::string {
    std::ofstream(dir / "layers.json") << text;
    Content::ClearCache();
    try {
      SortingLayers::Load("Layers");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  };
  // Keys that begin with an underscore are accepted as notes, at the top level and inside
  // defaults. Other unexpected keys are refused, as the "order" case below shows.
  EXPECT_EQ(load(R"({"_comment": "x", "layers": ["Ground", "Glow", "Labels"],
                     "defaults": {"TrailRenderer": "Glow", "WorldText": "Labels", "_note": "y"}})"),
            "");
  EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "Ground", "Glow", "Labels"}))
      << "Default comes first when the list does not place it";
  // These components are added from code, not from a template, so the defaults must apply on
  // creation. The two types the table does not mention fall back to "Default".
  GameObject* o = engine->activeScene().CreateObject("Made");
  EXPECT_EQ(o->AddComponent<TrailRenderer>()->sortingLayerName, "Glow");
  EXPECT_EQ(o->AddComponent<WorldText>()->sortingLayerName, "Labels");
  EXPECT_EQ(o->AddComponent<ParticleEmitter>()->sortingLayerName, "Default");
  EXPECT_EQ(o->AddComponent<SpriteRenderer>()->sortingLayerName, "Default");

  struct Case {
    const char* text;
    const char* says;
  };
  // Each text has one fault, and its message names the file and the path to the field. The case of
  // layer "B" also shows that Default is already in the list when the defaults are checked.
  const Case cases[] = {
      {R"({"defaults": {}})", "layers.json: layers: missing"},
      {R"({"layers": "Ground"})", "layers.json: layers: expected a list"},
      {R"({"layers": ["A", "B", "A"]})", "layers.json: layers: \"A\" is listed twice"},
      {R"({"layers": ["A"], "defaults": ["A"]})", "layers.json: defaults: expected an object"},
      {R"({"layers": ["A"], "defaults": {"Trail": "A"}})", "layers.json: defaults.Trail: no component type \"Trail\""},
      {R"({"layers": ["A"], "defaults": {"WorldText": 3}})", "layers.json: defaults.WorldText: expected a layer name"},
      {R"({"layers": ["A"], "defaults": {"WorldText": "B"}})",
       "layers.json: defaults.WorldText: no sorting layer \"B\" (layers: Default, A)"},
      {R"({"layers": ["A"], "order": 1})", "layers.json: order: unknown field"},
  };
  for (const Case& c : cases) {
    std::string m = load(c.text);
    // Only a part of the message is matched, so it may carry more text around it.
    EXPECT_NE(m.find(c.says), std::string::npos) << c.text << "\n  said: " << m;
  }
  EXPECT_THROW(SortingLayers::Load("No Such Table"), ContentError) << "a missing table is bad content too";
  Content::SetRoot(saved);
}

TEST_F(RenderData, BadDescriptionsSayWhatAndWhere) {
  struct Case {
    json component;
    const char* says;
  };
  // Some faults lie in one field, others only in a combination: an image without a sprite name, a
  // polygon with 2 sides, or a longest lifetime of 1 below a shortest of 2.
  const Case cases[] = {
      {{{"type", "SpriteRenderer"}, {"shape", "blob"}}, "shape"},
      {{{"type", "SpriteRenderer"}, {"shape", "image"}}, "needs a sprite name"},
      {{{"type", "SpriteRenderer"}, {"sortingLayerName", "Sky"}}, "no sorting layer \"Sky\""},
      {{{"type", "SpriteRenderer"}, {"paletteColor", "mauve"}}, "unknown palette colour \"mauve\""},
      {{{"type", "SpriteRenderer"}, {"shape", "polygon"}, {"sides", 2}}, "at least 3 sides"},
      {{{"type", "ParticleEmitter"}, {"lifetimeMin", 2}, {"lifetimeMax", 1}}, "lifetimeMax"},
      {{{"type", "WorldText"}, {"fontSize", 0}}, "fontSize"},
      {{{"type", "Button"}, {"hotkey", "Jump"}}, "no key \"Jump\""},
  };
  int i = 0;
  for (const Case& c : cases) {
    // A name for each case keeps the templates apart and makes the path in the message tell which
    // one failed.
    std::string name = "Bad " + std::to_string(i++);
    try {
      Make(name, json::array({c.component}));
      // Reached only when nothing was thrown. It records the failure and lets the loop go on, so
      // one run reports every case that was wrongly accepted.
      ADD_FAILURE() << c.says << ": no error";
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
      EXPECT_NE(what.find("test/" + name + ".json"), std::string::npos) << what;
    }
  }
}

TEST_F(RenderData, WidgetsCanBeDescribedByContent) {
  GameObject* canvas = gui::MakeCanvas(engine->activeScene(), "Canvas");
  Templates::Register(
      "Menu Button",
      Described({{"name", "Menu Button"},
                 {"components", json::array({{{"type", "RectTransform"},
                                              {"anchorMin", {1, 1}},
                                              {"anchorMax", {1, 1}},
                                              {"pivot", {1, 1}},
                                              {"anchoredPosition", {-10, -10}},
                                              {"sizeDelta", {120, 40}}},
                                             {{"type", "Button"}, {"hotkey", "Confirm"}}})},
                 {"children",
                  json::array(
                      {{{"name", "Label"},
                        {"components", json::array({{{"type", "RectTransform"},
                                                     {"anchorMin", {0, 0}},
                                                     {"anchorMax", {1, 1}},
                                                     {"sizeDelta", {0, 0}}},
                                                    {{"type", "Label"}, {"text", "Play"}, {"align", "left"}}})}}})}}));
  // The canvas is passed as the parent, since the button's anchors are fractions of the rectangle
  // above it.
  GameObject* b = Templates::Instantiate("Menu Button", {}, 0, canvas);
  auto* button = b->GetComponent<gui::Button>();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->hotkey, Key::Confirm);
  // Screen rectangles come from the layout pass, so it has to run before they are read.
  gui::LayoutAll(*engine, 1280, 720);
  // Both anchors sit at the top right corner, (1280, 720), with y pointing up. The offset of -10
  // puts the pivot at (1270, 710), and as the pivot is the button's own top right corner, its size
  // of 120 by 40 reaches back to (1150, 670).
  EXPECT_EQ(button->screenRect(), (Rect{{1150, 670}, {1270, 710}}));
  auto* label = b->Find("Label")->GetComponent<gui::Label>();
  EXPECT_EQ(label->text, "Play");
  // Anchors from 0 to 1 with no extra size stretch the label over its whole parent.
  EXPECT_EQ(label->screenRect(), button->screenRect());
}

TEST_F(RenderData, TrailsAndParticlesMoveOnlyWhenDrawn) {
  GameObject* o = engine->activeScene().CreateObject("Shot");
  auto* trail = o->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  auto* sparks = o->AddComponent<ParticleEmitter>();
  sparks->rateOverTime = 100;
  sparks->maxParticles = 30;
  engine->RunFrames(30);
  EXPECT_TRUE(trail->points().empty());  // no window: nothing recorded
  EXPECT_TRUE(sparks->particles().empty());

  // Sample is given its time directly, so the engine's clock plays no part. The last sample is at
  // 0.9 s and the trail keeps 0.5 s, which leaves those from 0.4 to 0.9: six points, the one
  // exactly 0.5 s old included.
  for (int i = 0; i < 10; ++i) {
    o->SetPosition({i * 1.0f, 0});
    trail->Sample(i * 0.1);
  }
  EXPECT_EQ(trail->points().size(), 6u);  // points older than `time` fall off
  trail->Clear();
  EXPECT_TRUE(trail->points().empty());

  sparks->Emit(5);
  sparks->Simulate(0.1f);  // the burst and 10 from the rate
  EXPECT_EQ(sparks->particles().size(), 15u);
  // At 100 a second these two seconds would add 200 particles, so the limit of 30 has to hold them
  // back.
  for (int i = 0; i < 20; ++i) sparks->Simulate(0.1f);
  EXPECT_LE(sparks->particles().size(), 30u);
  // Turning emission off stops the rate but leaves living particles to age. The two seconds
  // simulated next outlast the default lifetime, so the list ends up empty.
  sparks->emitting = false;
  for (int i = 0; i < 20; ++i) sparks->Simulate(0.1f);
  EXPECT_TRUE(sparks->particles().empty());
}

}  // namespace
