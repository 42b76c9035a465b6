// The widget toolkit's core on a real engine and scene: anchors, pivots and
// the canvas scale place widgets, content places them by the same presets
// as the builders, a canvas group blocks or passes pointers as it says, and
// each engine keeps its own canvases, focus and pointers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui_fixture.h"
#include "platform/templates.h"

namespace rf::testing_gui {
namespace {

using gui::Anchor;

TEST_F(Ui, AnchorsPivotsAndCanvasScalePlaceWidgets) {
  auto* corner = gui::AddImage(canvas, "Corner", {Anchor::BottomRight, {-40, -40}, {100, 50}}, CurrentTheme().panel);
  auto* stretched = gui::AddImage(canvas, "Fill", {Anchor::Stretch, {}, {-20, -20}}, CurrentTheme().panel);
  GameObject* box = gui::AddNode(canvas, "Box", {Anchor::TopLeft, {100, 100}, {200, 100}});
  auto* child = gui::AddImage(box, "Child", {Anchor::Right, {0, 0}, {20, 20}}, CurrentTheme().panel);
  Layout();
  EXPECT_EQ(corner->screenRect(), (Rect{{1140, 630}, {1240, 680}}));
  EXPECT_EQ(stretched->screenRect(), (Rect{{10, 10}, {1270, 710}}));
  EXPECT_EQ(child->screenRect(), (Rect{{280, 140}, {300, 160}}));
  // An object's scale scales it and its children about its pivot (top-left here).
  box->SetLocalScale({2, 2});
  Layout();
  EXPECT_EQ(child->screenRect(), (Rect{{460, 180}, {500, 220}}));

  // Twice the pixels: everything twice the size; a phone held upright keeps the layout inside the screen.
  Screen::SetSize(2560, 1440);
  Layout();
  EXPECT_EQ(corner->screenRect(), (Rect{{2280, 1260}, {2480, 1360}}));
  Screen::SetSize(1080, 2400);
  Layout();
  Rect r = corner->screenRect();
  EXPECT_LE(r.max.x, 1080);
  EXPECT_LE(r.max.y, 2400);
  EXPECT_NEAR(r.max.x, 1080 - 40 * canvas->GetComponent<gui::Canvas>()->ScaleFactor(1080, 2400), 0.01);
}

TEST_F(Ui, WidgetsFromContentArePlacedByTheBuildersPresets) {
  gui::RegisterGuiComponents();
  // A slider from content whose RectTransform has the fields `rect` (JSON members).
  auto fromContent = [&](const char* name, const std::string& rect) {
    Templates::Register(name, Content::Value::Parse(R"({"components": [{"type": "RectTransform", )" + rect +
                                                    R"(}, {"type": "Slider", "raycastTarget": false}]})"));
    return Templates::Instantiate(name, {0, 0}, 0, canvas)->GetComponent<gui::Slider>();
  };
  auto* corner = gui::AddSlider(canvas, "Corner", {Anchor::BottomRight, {-40, -40}, {100, 50}});
  auto* fill = gui::AddSlider(canvas, "Fill", {Anchor::Stretch, {}, {-20, -20}});
  auto* contentCorner = fromContent(
      "Content Corner", R"("anchor": "bottomRight", "anchoredPosition": [-40, -40], "sizeDelta": [100, 50])");
  auto* contentFill = fromContent("Content Fill", R"("anchor": "stretch", "sizeDelta": [-20, -20])");
  // A pivot given beside a preset wins: the top-right anchor, placed by its top-left corner.
  auto* pivoted = fromContent("Pivoted", R"("anchor": "topRight", "pivot": [0, 0], "sizeDelta": [10, 10])");
  Layout();
  EXPECT_EQ(contentCorner->screenRect(), corner->screenRect());
  EXPECT_EQ(contentFill->screenRect(), fill->screenRect());
  EXPECT_EQ(pivoted->screenRect(), (Rect{{1280, 0}, {1290, 10}}));
  EXPECT_FALSE(contentCorner->raycastTarget);
  EXPECT_FALSE(Components::Defaults("RectTransform").Contains("anchor")) << "the defaults name anchors and pivot";
}

TEST_F(Ui, FadingPanelsBlockOrPassPointersAsTheirGroupSays) {
  auto* back = gui::AddButton(canvas, "Back", "", {Anchor::Center, {}, {300, 300}});
  GameObject* panel = gui::AddPanel(canvas, "Panel", {Anchor::Center, {}, {400, 400}});
  auto* front = gui::AddButton(panel, "Front", "", {Anchor::Center, {}, {100, 100}});
  auto* group = panel->GetComponent<gui::CanvasGroup>();
  int backClicks = 0, frontClicks = 0;
  back->onClick.Add([&] { ++backClicks; });
  front->onClick.Add([&] { ++frontClicks; });
  Vec2 c = Centre(front), beside = c + Vec2{120, 0};

  struct Case {
    const char* what;
    float alpha;
    bool interactable, blocks;
    int front, back;  // clicks at the centre and beside it
  };
  const Case cases[] = {
      {"visible, interactable", 1, true, true, 1, 0},
      {"not interactable: blocks but does not react", 1, false, true, 0, 0},
      {"alpha 0: passes everything through", 0, true, true, 0, 2},
      {"not blocking: passes everything through", 1, true, false, 0, 2},
  };
  for (const Case& k : cases) {
    group->alpha = k.alpha;
    group->interactable = k.interactable;
    group->blocksRaycasts = k.blocks;
    backClicks = frontClicks = 0;
    Click(c);
    Click(beside);
    EXPECT_EQ(frontClicks, k.front) << k.what;
    EXPECT_EQ(backClicks, k.back) << k.what;
    EXPECT_EQ(front->IsInteractable(), k.interactable) << k.what;
  }
}

TEST_F(Ui, EachEngineKeepsItsOwnCanvasesFocusAndPointers) {
  auto* field = gui::AddInputField(canvas, "Name", "Name", {Anchor::Center, {}, {300, 44}});
  Down(Centre(field));  // focused, and the mouse held on it
  ASSERT_EQ(gui::FocusedWidget(*engine), field);
  ASSERT_TRUE(gui::PointerCaptured(*engine, gui::kMousePointer));

  // A second engine starts with nothing of the first: no canvas to hit, no focus, no held pointer.
  auto other = std::make_unique<Engine>(2);
  other->RegisterScene("UI", [](Scene&) {});
  other->LoadScene("UI");
  EXPECT_EQ(gui::HitTest(*other, Centre(field)), nullptr);
  EXPECT_EQ(gui::FocusedWidget(*other), nullptr);
  EXPECT_FALSE(gui::PointerCaptured(*other, gui::kMousePointer));
  GameObject* otherCanvas = gui::MakeCanvas(other->activeScene(), "Canvas");
  auto* otherField = gui::AddInputField(otherCanvas, "Name", "Name", {Anchor::Center, {}, {300, 44}});
  for (bool down : {true, false}) {
    other->input().BeginFrame();
    other->input().pointerScreen = Centre(field);
    other->input().pointerPresent = true;
    other->input().pointerHeld = other->input().pointerPressed = down;
    other->input().pointerReleased = !down;
    other->Frame(1.0 / 60);
  }
  EXPECT_EQ(gui::FocusedWidget(*other), otherField);
  EXPECT_EQ(gui::HitTest(*other, Centre(field)), otherField);
  // The first engine's widgets kept theirs.
  EXPECT_EQ(gui::FocusedWidget(*engine), field);
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(field->pressed());
  other.reset();
  Up(Centre(field));
  EXPECT_FALSE(gui::PointerCaptured(*engine, gui::kMousePointer));
  EXPECT_EQ(gui::FocusedWidget(*engine), field);
}

}  // namespace
}  // namespace rf::testing_gui
