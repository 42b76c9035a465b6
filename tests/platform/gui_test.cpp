// The widget toolkit's core on a real engine and scene: anchors, pivots and
// the canvas scale place widgets, content places them by the same presets
// as the builders, a canvas group blocks or passes pointers as it says, and
// each engine keeps its own canvases, focus and pointers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gui_fixture.h"
#include "platform/gui_layout.h"
#include "platform/gui_widgets.h"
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

// The scale follows the screen, the reference resolution and the match
// whenever any of them changes between two asks, and back again.
TEST_F(Ui, CanvasScaleFollowsWhatItIsWorkedOutFrom) {
  auto* c = canvas->GetComponent<gui::Canvas>();
  struct Case {
    int w, h;
    Vec2 reference;
    float match, scale;
  };
  const Case cases[] = {
      {2560, 1440, {1280, 720}, 0.5f, 2},
      {1280, 1440, {1280, 720}, 0.0f, 1},
      {1280, 1440, {1280, 720}, 1.0f, 2},
      {1280, 720, {640, 360}, 1.0f, 2},
      {1280, 720, {1280, 720}, 1.0f, 1},
      {2560, 1440, {1280, 720}, 0.5f, 2},
      {0, 0, {1, 1}, 0.5f, 1},
      {2560, 720, {1280, 720}, 0.5f, std::sqrt(2.0f)},
  };
  for (const Case& k : cases) {
    c->referenceResolution = k.reference;
    c->matchWidthOrHeight = k.match;
    EXPECT_NEAR(c->ScaleFactor(k.w, k.h), k.scale, 1e-4f) << k.w << "x" << k.h << " match " << k.match;
  }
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

// A tree left alone is not laid out again, so every change a layout reads
// must still show in the very frame after it is made, however long the tree
// sat still before.
TEST_F(Ui, ATreeThatSatStillSeesEveryChangeInTheNextFrame) {
  struct Tree {
    GameObject* root;
    GameObject* box;    // top-left at (100, 100), 200 x 100
    gui::Image* child;  // 20 x 20 at the box's right edge
    GameObject* column;
    gui::Image* first;   // 50 x 30, then 10 apart
    gui::Image* second;  // 50 x 20
  };
  struct Case {
    const char* what;
    void (*change)(Tree&);
    Rect (*seen)(Tree&);
    Rect expected;
  };
  auto childRect = [](Tree& t) { return t.child->screenRect(); };
  auto secondRect = [](Tree& t) { return t.second->screenRect(); };
  const Case cases[] = {
      {"size",
       [](Tree& t) {
         t.box->GetComponent<gui::RectTransform>()->sizeDelta = {300, 100};
       },
       childRect,
       {{380, 140}, {400, 160}}},
      {"position",
       [](Tree& t) {
         t.box->GetComponent<gui::RectTransform>()->anchoredPosition = {150, 100};
       },
       childRect,
       {{330, 140}, {350, 160}}},
      {"pivot",
       [](Tree& t) {
         t.child->rectTransform()->pivot = {0, 0};
       },
       childRect,
       {{300, 150}, {320, 170}}},
      {"scale",
       [](Tree& t) {
         t.box->SetLocalScale({2, 2});
       },
       childRect,
       {{460, 180}, {500, 220}}},
      {"a sibling hidden", [](Tree& t) { t.first->gameObject().SetActive(false); }, secondRect, {{600, 0}, {650, 20}}},
      {"spacing",
       [](Tree& t) { t.column->GetComponent<gui::VerticalLayoutGroup>()->spacing = 20; },
       secondRect,
       {{600, 50}, {650, 70}}},
      {"moved out of the column",
       [](Tree& t) { t.second->gameObject().SetParent(t.root, false); },
       secondRect,
       {{500, 500}, {550, 520}}},
      {"a child added",
       [](Tree& t) {
         gui::AddImage(t.column, "Third", {Anchor::TopLeft, {}, {50, 10}}, CurrentTheme().panel);
       },
       [](Tree& t) { return t.column->Find("Third")->GetComponent<gui::Image>()->screenRect(); },
       {{600, 70}, {650, 80}}},
      {"the screen", [](Tree&) { Screen::SetSize(2560, 1440); }, childRect, {{560, 280}, {600, 320}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen::SetSize(1280, 720);
    Tree t;
    t.root = gui::AddNode(canvas, c.what, {Anchor::Stretch, {}, {0, 0}});
    t.box = gui::AddNode(t.root, "Box", {Anchor::TopLeft, {100, 100}, {200, 100}});
    t.child = gui::AddImage(t.box, "Child", {Anchor::Right, {0, 0}, {20, 20}}, CurrentTheme().panel);
    t.column = gui::AddNode(t.root, "Column", {Anchor::TopLeft, {600, 0}, {100, 400}});
    t.column->AddComponent<gui::VerticalLayoutGroup>()->spacing = 10;
    t.first = gui::AddImage(t.column, "First", {Anchor::TopLeft, {}, {50, 30}}, CurrentTheme().panel);
    t.second = gui::AddImage(t.column, "Second", {Anchor::TopLeft, {500, 500}, {50, 20}}, CurrentTheme().panel);
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_EQ(t.child->screenRect(), (Rect{{280, 140}, {300, 160}}));
    ASSERT_EQ(t.second->screenRect(), (Rect{{600, 40}, {650, 60}}));
    c.change(t);
    Frame();
    EXPECT_EQ(c.seen(t), c.expected);
    t.root->SetActive(false);
  }
}

// Quiet frames pass over the key walk; a hotkey still reaches its widgets
// the moment it goes down, also on widgets added to a tree that sat still.
TEST_F(Ui, HotkeysReachTheirWidgetsAfterQuietFrames) {
  auto* hold = gui::AddHoldButton(canvas, "Fire", "Fire", {Anchor::Center, {}, {100, 40}});
  hold->hotkey = rf::Key::Reload;
  for (int i = 0; i < 5; ++i) Frame();
  auto* button = gui::AddButton(canvas, "Pause", "Pause", {Anchor::TopLeft, {}, {100, 40}});
  button->hotkey = rf::Key::Pause;
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  for (int i = 0; i < 5; ++i) Frame();
  Key(rf::Key::Pause, true);
  EXPECT_EQ(clicks, 1);
  Key(rf::Key::Pause, false);
  Key(rf::Key::Reload, true);
  EXPECT_TRUE(hold->PointerDown);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(hold->PointerDown);
  Key(rf::Key::Reload, false);
  EXPECT_FALSE(hold->PointerDown);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rf::testing_gui
