// Key and gamepad focus on a real engine and scene: the arrows and the stick
// move to the nearest usable widget that way, Tab goes round in tree order,
// the frontmost shown scope takes the keys (and hands them back when it
// hides), Confirm works each kind of widget, the focus mark shows for keys
// and goes with the mouse, and a focused row in a scroll view is scrolled to.
#include "platform/gui_focus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_fixture.h"

namespace rf::testing_gui {
namespace {

using gui::Anchor;

// Records the outlines widgets paint.
struct Outlines : gui::Painter {
  struct Call {
    Rect r;
    Color c;
  };
  std::vector<Call> calls;
  void Box(const Rect&, Color, float) override {}
  void BoxOutline(const Rect& r, Color c, float, float) override { calls.push_back({r, c}); }
  void Disc(Vec2, float, Color) override {}
  void Ring(Vec2, float, float, Color) override {}
  void Pie(Vec2, float, float, float, Color) override {}
  void Triangle(Vec2, Vec2, Vec2, Color) override {}
  void Picture(std::string_view, const Rect&, const Rect&, Color) override {}
  void Text(std::string_view, const Rect&, const gui::TextStyle&) override {}
  Vec2 MeasureText(std::string_view s, float size, bool) override { return {s.size() * size * 0.5f, size}; }
  void PushClip(const Rect&) override {}
  void PopClip() override {}
};

class Focus : public Ui {
 protected:
  // A panel with a focus scope, shown.
  GameObject* Panel(const std::string& name, const std::string& defaultSelected, int priority = 0) {
    GameObject* panel = gui::AddPanel(canvas, name, {Anchor::Stretch, {}, {0, 0}});
    auto* scope = panel->AddComponent<gui::FocusScope>();
    scope->defaultSelected = defaultSelected;
    scope->priority = priority;
    return panel;
  }
  // Five buttons in a cross: Play on top, then Left, Options and Right in
  // a row, and Quit at the bottom (their tree order).
  GameObject* Cross(const std::string& defaultSelected = "") {
    GameObject* panel = Panel("Menu", defaultSelected);
    gui::AddButton(panel, "Play", "Play", {Anchor::Top, {0, 200}, {200, 60}});
    gui::AddButton(panel, "Left", "L", {Anchor::Top, {-250, 300}, {200, 60}});
    gui::AddButton(panel, "Options", "Options", {Anchor::Top, {0, 300}, {200, 60}});
    gui::AddButton(panel, "Right", "R", {Anchor::Top, {250, 300}, {200, 60}});
    gui::AddButton(panel, "Quit", "Quit", {Anchor::Top, {0, 400}, {200, 60}});
    return panel;
  }
  // A frame without new key or pointer edges.
  void Idle() {
    in().BeginFrame();
    Frame();
  }
  void Tap(rf::Key k) {
    Key(k, true);
    Key(k, false);
  }
  std::string Focused() {
    gui::Widget* w = gui::KeyFocus(*engine);
    return w ? w->gameObject().name() : "(none)";
  }
  template <class T>
  T* Get(GameObject* panel, const char* name) {
    return panel->Find(name)->GetComponent<T>();
  }
  std::vector<Outlines::Call> Paint() {
    Outlines o;
    Layout();
    gui::PaintAll(*engine, o);
    return o.calls;
  }
  // The focus mark: an outline in the accent colour around `w`.
  bool Marked(gui::Widget* w) {
    Color accent = CurrentTheme().accent;
    for (auto& c : Paint())
      if (c.c.r == accent.r && c.c.g == accent.g && c.c.b == accent.b && c.r.min.x < w->screenRect().min.x &&
          c.r.max.x > w->screenRect().max.x && c.r.min.y < w->screenRect().min.y && c.r.max.y > w->screenRect().max.y)
        return true;
    return false;
  }
};

TEST_F(Focus, KeysMoveToTheNearestUsableWidgetThatWayAndTabGoesRound) {
  struct Case {
    const char* what;
    const char* from;
    rf::Key key;
    const char* expected;
    const char* hidden = nullptr;
    const char* locked = nullptr;
  };
  const Case cases[] = {
      {"down", "Play", rf::Key::MoveDown, "Options"},
      {"down again", "Options", rf::Key::MoveDown, "Quit"},
      {"up", "Quit", rf::Key::MoveUp, "Options"},
      {"right", "Options", rf::Key::MoveRight, "Right"},
      {"left", "Options", rf::Key::MoveLeft, "Left"},
      {"left of the row, nothing more", "Left", rf::Key::MoveLeft, "Left"},
      {"up from the top, nothing", "Play", rf::Key::MoveUp, "Play"},
      {"right from the top goes down the slope", "Play", rf::Key::MoveRight, "Right"},
      {"down past a hidden one", "Play", rf::Key::MoveDown, "Quit", "Options"},
      {"down past a locked one", "Play", rf::Key::MoveDown, "Quit", nullptr, "Options"},
      {"tab in tree order", "Play", rf::Key::FocusNext, "Left"},
      {"tab past a locked one", "Play", rf::Key::FocusNext, "Options", nullptr, "Left"},
      {"tab wraps", "Quit", rf::Key::FocusNext, "Play"},
      {"shift-tab wraps back", "Play", rf::Key::FocusPrevious, "Quit"},
      {"shift-tab past a hidden one", "Options", rf::Key::FocusPrevious, "Play", "Left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* menu = Cross();
    if (c.hidden) menu->Find(c.hidden)->SetActive(false);
    if (c.locked) Get<gui::Button>(menu, c.locked)->interactable = false;
    Idle();
    gui::SetKeyFocus(*engine, Get<gui::Button>(menu, c.from));
    Key(c.key, true);
    EXPECT_TRUE(gui::KeyUsed(*engine, c.key)) << "a screen leaves it alone";
    Key(c.key, false);
    EXPECT_EQ(Focused(), c.expected);
    menu->SetActive(false);
    Idle();
    Destroy(menu);
  }
}

TEST_F(Focus, TheStickMovesOnceThenRepeatsWhileHeld) {
  GameObject* panel = Panel("List", "");
  for (int i = 0; i < 8; ++i)
    gui::AddButton(panel, "Row" + std::to_string(i), "", {Anchor::Top, {0, 20.0f + 80 * i}, {300, 60}});
  Idle();
  EXPECT_EQ(Focused(), "Row0");
  in().moveStick = {0, -0.3f};  // a lean too small
  Idle();
  EXPECT_EQ(Focused(), "Row0");
  in().moveStick = {0.1f, -0.9f};  // down
  Idle();
  EXPECT_EQ(Focused(), "Row1");
  for (int i = 0; i < 20; ++i) Idle();  // a third of a second: not yet again
  EXPECT_EQ(Focused(), "Row1");
  for (int i = 0; i < 16; ++i) Idle();  // past the first repeat, then one more
  EXPECT_EQ(Focused(), "Row3");
  in().moveStick = {};
  Idle();
  in().moveStick = {0, 1};  // up
  Idle();
  EXPECT_EQ(Focused(), "Row2");
}

TEST_F(Focus, TheFrontmostShownScopeTakesTheKeysAndHandsThemBack) {
  GameObject* menu = Cross("Options");
  Idle();
  EXPECT_EQ(Focused(), "Options") << "a scope shown focuses its default";
  Tap(rf::Key::MoveDown);
  EXPECT_EQ(Focused(), "Quit");

  GameObject* popup = Panel("Popup", "No");
  gui::AddButton(popup, "Yes", "Yes", {Anchor::Center, {-120, 0}, {200, 60}});
  gui::AddButton(popup, "No", "No", {Anchor::Center, {120, 0}, {200, 60}});
  Idle();
  EXPECT_EQ(Focused(), "No") << "shown last, in front";
  Tap(rf::Key::MoveLeft);
  EXPECT_EQ(Focused(), "Yes");
  Tap(rf::Key::MoveDown);
  EXPECT_EQ(Focused(), "Yes") << "the menu behind does not take the keys";

  popup->SetActive(false);
  Idle();
  EXPECT_EQ(Focused(), "Quit") << "the menu again, where it was";

  // A fading group at alpha 0 or locked hides a scope; a higher priority wins over one shown later.
  auto* group = popup->GetComponent<gui::CanvasGroup>();
  popup->SetActive(true);
  for (auto hide : {+[](gui::CanvasGroup& g) { g.alpha = 0; }, +[](gui::CanvasGroup& g) { g.interactable = false; },
                    +[](gui::CanvasGroup& g) { g.blocksRaycasts = false; }}) {
    hide(*group);
    Idle();
    EXPECT_EQ(Focused(), "Quit");
    group->alpha = 1;
    group->interactable = group->blocksRaycasts = true;
  }
  menu->GetComponent<gui::FocusScope>()->priority = 5;
  Idle();
  EXPECT_EQ(gui::FrontScope(*engine), menu->GetComponent<gui::FocusScope>());
  EXPECT_EQ(Focused(), "Quit");

  menu->SetActive(false);
  Idle();
  EXPECT_EQ(Focused(), "No") << "the popup, shown again since, starts at its default";
  popup->SetActive(false);
  Idle();
  EXPECT_EQ(gui::KeyFocus(*engine), nullptr);
  Key(rf::Key::MoveDown, true);
  EXPECT_FALSE(gui::KeyUsed(*engine, rf::Key::MoveDown)) << "without a scope the keys are the game's";
  Key(rf::Key::MoveDown, false);
}

TEST_F(Focus, AFocusedWidgetThatGoesHandsTheFocusToTheNearestOneLeft) {
  GameObject* menu = Cross("Options");
  Idle();
  gui::SetKeyFocus(*engine, Get<gui::Button>(menu, "Left"));
  Get<gui::Button>(menu, "Left")->interactable = false;
  Idle();
  EXPECT_EQ(Focused(), "Options");  // 250 to the right, nearer than Play or Quit
  Destroy(menu->Find("Play"));
  Idle();
  menu->Find("Options")->SetActive(false);
  Idle();
  EXPECT_EQ(Focused(), "Quit");  // 100 below where Options was
}

TEST_F(Focus, ConfirmWorksEachKindOfWidget) {
  GameObject* panel = Panel("Settings", "Hold");
  auto* hold = gui::AddHoldButton(panel, "Hold", "Hold", {Anchor::Top, {0, 20}, {300, 50}});
  auto* toggle = gui::AddToggle(panel, "Shake", "Shake", {Anchor::Top, {0, 100}, {300, 40}});
  auto* drop = gui::AddDropdown(panel, "Quality", {"Low", "Medium", "High"}, {Anchor::Top, {0, 180}, {300, 40}});
  auto* slider = gui::AddSlider(panel, "Volume", {Anchor::Top, {0, 400}, {300, 30}}, 0, 2, 1);
  auto* field = gui::AddInputField(panel, "Name", "name", {Anchor::Top, {0, 480}, {300, 40}});
  int presses = 0, releases = 0, clicks = 0;
  hold->onPress.Add([&] { ++presses; });
  hold->onRelease.Add([&] { ++releases; });
  hold->onClick.Add([&] { ++clicks; });
  Idle();

  // A button is down while Confirm is, and clicks as it comes up.
  Key(rf::Key::Confirm, true);
  EXPECT_TRUE(hold->PointerDown);
  EXPECT_TRUE(hold->pressed());
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(clicks, 0);
  Idle();
  Key(rf::Key::Confirm, false);
  EXPECT_FALSE(hold->PointerDown);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(clicks, 1);
  // Moving away while it is held lets go without a click.
  Key(rf::Key::Confirm, true);
  Tap(rf::Key::MoveDown);
  Key(rf::Key::Confirm, false);
  EXPECT_EQ(releases, 2);
  EXPECT_EQ(clicks, 1);

  EXPECT_EQ(Focused(), "Shake");
  Tap(rf::Key::Confirm);
  EXPECT_TRUE(toggle->isOn());

  Tap(rf::Key::MoveDown);
  Tap(rf::Key::Confirm);
  ASSERT_TRUE(drop->expanded());
  Tap(rf::Key::MoveDown);
  Tap(rf::Key::MoveDown);
  Tap(rf::Key::MoveDown);  // stops at the last entry
  EXPECT_EQ(drop->highlighted(), 2);
  EXPECT_EQ(Focused(), "Quality") << "an open list keeps the keys";
  Tap(rf::Key::Confirm);
  EXPECT_FALSE(drop->expanded());
  EXPECT_EQ(drop->value(), 2);
  Tap(rf::Key::Confirm);
  Tap(rf::Key::MoveUp);
  Key(rf::Key::Back, true);
  EXPECT_TRUE(gui::KeyUsed(*engine, rf::Key::Back)) << "a screen must not also go back";
  Key(rf::Key::Back, false);
  EXPECT_FALSE(drop->expanded());
  EXPECT_EQ(drop->value(), 2);

  // Left and right move a slider by a tenth of its range (1 with whole numbers); down leaves it.
  Tap(rf::Key::MoveDown);
  EXPECT_EQ(Focused(), "Volume");
  Tap(rf::Key::MoveRight);
  EXPECT_FLOAT_EQ(slider->value(), 1.2f);
  Tap(rf::Key::MoveLeft);
  Tap(rf::Key::MoveLeft);
  EXPECT_FLOAT_EQ(slider->value(), 0.8f);
  slider->SetRange(0, 10);
  slider->wholeNumbers = true;
  slider->SetValue(4);
  Tap(rf::Key::MoveRight);
  EXPECT_FLOAT_EQ(slider->value(), 5);
  EXPECT_EQ(Focused(), "Volume");

  Tap(rf::Key::MoveDown);
  Tap(rf::Key::Confirm);
  EXPECT_EQ(gui::FocusedWidget(*engine), field);
  EXPECT_TRUE(field->isFocused());
}

TEST_F(Focus, TheMarkShowsForKeysAndGoesWithTheMouseOrAFinger) {
  GameObject* menu = Cross("Play");
  auto* play = Get<gui::Button>(menu, "Play");
  auto* options = Get<gui::Button>(menu, "Options");
  Move({5, 5});
  EXPECT_EQ(gui::KeyFocus(*engine), play);
  EXPECT_FALSE(Marked(play)) << "nothing for a mouse player";
  Tap(rf::Key::MoveDown);
  EXPECT_TRUE(gui::FocusMarkShown(*engine));
  EXPECT_TRUE(Marked(options));
  EXPECT_FALSE(Marked(play));
  Idle();
  EXPECT_TRUE(Marked(options)) << "a still mouse leaves it";
  Move({6, 5});
  EXPECT_FALSE(Marked(options));
  Tap(rf::Key::MoveUp);
  EXPECT_TRUE(Marked(play));
  Touches({{3, {5, 700}, Touch::Phase::Began}});
  EXPECT_FALSE(Marked(play));
  Touches({{3, {5, 700}, Touch::Phase::Ended}});
  // A click on a widget gives it the key focus too.
  Click(Centre(options));
  EXPECT_EQ(gui::KeyFocus(*engine), options);
}

TEST_F(Focus, AFocusedRowOfAScrollViewIsScrolledIntoView) {
  GameObject* panel = Panel("Scores", "");
  gui::ScrollRect* view = gui::AddScrollView(panel, "View", {Anchor::TopLeft, {100, 100}, {400, 300}});
  for (int i = 0; i < 12; ++i)
    gui::AddButton(view->contentObject(), "Row" + std::to_string(i), "", {{}, {}, {380, 60}});
  Idle();
  ASSERT_EQ(Focused(), "Row0");
  for (int i = 0; i < 7; ++i) Tap(rf::Key::MoveDown);
  ASSERT_EQ(Focused(), "Row7");
  Layout();
  Rect row = gui::KeyFocus(*engine)->screenRect(), shown = view->screenRect();
  EXPECT_LT(view->verticalNormalizedPosition(), 1);
  EXPECT_GE(row.min.y, shown.min.y);
  EXPECT_LE(row.max.y, shown.max.y);
  EXPECT_NEAR(row.max.y, shown.max.y - 10, 0.01f) << "scrolled no further than needed, with a margin";
  for (int i = 0; i < 7; ++i) Tap(rf::Key::MoveUp);
  Layout();
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
}

// A screen shown in front (a loading screen, a menu over the HUD) takes the
// keys for itself: the hotkeys of the canvases behind it do not fire.
TEST_F(Focus, TheHotkeysOfCanvasesBehindAShownScopeDoNotFire) {
  GameObject* front = gui::MakeCanvas(engine->activeScene(), "Front", {1280, 720}, 100);
  GameObject* cover = gui::AddPanel(front, "Cover", {Anchor::Stretch, {}, {0, 0}});
  cover->AddComponent<gui::FocusScope>();
  gui::AddButton(cover, "Wait", "Wait", {Anchor::Center, {}, {200, 60}});
  gui::Button* behind = gui::AddButton(canvas, "Pause", "II", {Anchor::TopRight, {-20, 20}, {60, 60}});
  behind->hotkey = rf::Key::Pause;
  int clicks = 0;
  behind->onClick.Add([&] { ++clicks; });
  Idle();
  Tap(rf::Key::Pause);
  EXPECT_EQ(clicks, 0) << "the cover in front holds the keys";
  cover->SetActive(false);
  Idle();
  Tap(rf::Key::Pause);
  EXPECT_EQ(clicks, 1) << "with the cover gone the hotkey works again";
}

}  // namespace
}  // namespace rf::testing_gui
