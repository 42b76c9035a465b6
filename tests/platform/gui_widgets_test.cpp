// The widget toolkit on a real engine and scene, driven through InputState
// as the backend fills it (the window tests push real SDL events).
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.h"
#include "platform/gui_builder.h"
#include "platform/input_extra.h"
#include "platform/screen.h"
#include "platform/templates.h"

namespace {
using namespace rf;
using gui::Anchor;
using gui::Place;

class Ui : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    engine = std::make_unique<Engine>(1);
    engine->RegisterScene("UI", [](Scene&) {});
    engine->LoadScene("UI");
    canvas = gui::MakeCanvas(engine->activeScene(), "Canvas");
  }
  void TearDown() override {
    engine.reset();
    InputExtra::BeginFrame();
    InputExtra::WantText(false);
  }

  InputState& in() { return engine->input(); }
  void Frame() { engine->Frame(1.0 / 60.0); }
  void Layout() { gui::LayoutAll(*engine, Screen::width(), Screen::height()); }
  Vec2 Centre(gui::Widget* w) {
    Layout();
    return w->screenRect().center();
  }

  // The mouse.
  void Down(Vec2 p) {
    in().BeginFrame();
    in().pointerScreen = p;
    in().pointerPresent = in().pointerHeld = in().pointerPressed = true;
    Frame();
  }
  void Move(Vec2 p) {
    in().BeginFrame();
    in().pointerScreen = p;
    Frame();
  }
  void Up(Vec2 p) {
    in().BeginFrame();
    in().pointerScreen = p;
    in().pointerHeld = false;
    in().pointerReleased = true;
    Frame();
  }
  void Click(Vec2 p) {
    Down(p);
    Up(p);
  }
  // Fingers: one frame with these touches.
  void Touches(std::vector<Touch> t) {
    in().BeginFrame();
    in().touches = std::move(t);
    Frame();
  }
  void Key(rf::Key k, bool down) {
    in().BeginFrame();
    in().SetKey(k, down);
    Frame();
  }

  std::unique_ptr<Engine> engine;
  GameObject* canvas = nullptr;
};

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

TEST_F(Ui, LayoutGroupsStackAndFitTheirChildren) {
  GameObject* column = gui::AddNode(canvas, "Column", {Anchor::TopLeft, {10, 10}, {300, 0}});
  auto* col = column->AddComponent<gui::VerticalLayoutGroup>();
  col->paddingTop = col->paddingLeft = 5;
  col->spacing = 10;
  col->fitContent = true;
  col->childAlignment = gui::Align::Top;
  std::vector<gui::Image*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(gui::AddImage(column, "Row", {Anchor::Center, {999, 999}, {100, 40}}, {}));
  GameObject* grid = gui::AddNode(canvas, "Grid", {Anchor::TopLeft, {400, 10}, {230, 400}});
  auto* g = grid->AddComponent<gui::GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->cellSpacing = {10, 10};
  std::vector<gui::Image*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(gui::AddImage(grid, "Cell", {Anchor::Center, {}, {1, 1}}, {}));
  rows[1]->gameObject().SetActive(false);  // hidden rows take no room
  Layout();
  // Children's own anchors are ignored; the column is centred horizontally (Align::Top).
  EXPECT_EQ(rows[0]->screenRect(), (Rect{{112.5f, 15}, {212.5f, 55}}));
  EXPECT_EQ(rows[2]->screenRect(), (Rect{{112.5f, 65}, {212.5f, 105}}));
  EXPECT_FLOAT_EQ(column->GetComponent<gui::RectTransform>()->sizeDelta.y, 5 + 40 + 10 + 40);
  // Two columns fit in 230 units: the fifth cell starts the third row.
  EXPECT_EQ(cells[1]->screenRect().min, (Vec2{510, 10}));
  EXPECT_EQ(cells[4]->screenRect().min, (Vec2{400, 130}));
}

TEST_F(Ui, ButtonClicksOnReleaseOverItOnlyWhileInteractable) {
  auto* b = gui::AddButton(canvas, "B", "Go", {Anchor::Center, {}, {200, 60}});
  int clicks = 0, presses = 0, releases = 0;
  b->onClick.Add([&] { ++clicks; });
  b->onPress.Add([&] { ++presses; });
  b->onRelease.Add([&] { ++releases; });
  Vec2 c = Centre(b);

  Down(c);
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(clicks, 0);
  Up(c);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(releases, 1);

  Down(c);
  Move({10, 10});
  Up({10, 10});  // dragged off before letting go
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(releases, 2);

  Down({10, 10});
  Move(c);
  Up(c);  // pressed elsewhere
  EXPECT_EQ(clicks, 1);

  b->interactable = false;
  Click(c);
  b->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(presses, 2);

  b->interactable = true;
  b->hotkey = rf::Key::Confirm;
  Key(rf::Key::Confirm, true);
  Key(rf::Key::Confirm, false);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Ui, HidingAPressedButtonLetsGoWithoutAClick) {
  auto* b = gui::AddHoldButton(canvas, "Fire", "", {Anchor::Center, {}, {100, 100}});
  int clicks = 0, releases = 0;
  b->onClick.Add([&] { ++clicks; });
  b->onRelease.Add([&] { ++releases; });
  Vec2 c = Centre(b);
  Down(c);
  EXPECT_TRUE(b->PointerDown);
  Move(c);
  EXPECT_TRUE(b->PointerDown);
  b->gameObject().SetActive(false);
  EXPECT_FALSE(b->PointerDown);
  Move(c);
  b->gameObject().SetActive(true);
  Up(c);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->PointerDown);
  // The hotkey holds it too.
  b->hotkey = rf::Key::Fire;
  Key(rf::Key::Fire, true);
  EXPECT_TRUE(b->PointerDown);
  Key(rf::Key::Fire, false);
  EXPECT_FALSE(b->PointerDown);
}

TEST_F(Ui, SliderFollowsThePointerAndSetsWithoutNotifying) {
  auto* s = gui::AddSlider(canvas, "S", {Anchor::TopLeft, {100, 100}, {400, 30}}, 0, 10, 5);
  std::vector<float> seen;
  s->onValueChanged.Add([&](float v) { seen.push_back(v); });
  Layout();
  Down({200, 115});
  EXPECT_FLOAT_EQ(s->value(), 2.5f);
  Move({900, 400});  // dragging keeps working off the slider, clamped to the end
  EXPECT_FLOAT_EQ(s->value(), 10);
  Up({900, 400});
  s->wholeNumbers = true;
  Click({262, 115});  // 4.05 rounds to 4
  EXPECT_FLOAT_EQ(s->value(), 4);
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 10, 4}));

  s->SetValueWithoutNotify(7);
  s->SetValue(7);  // no change, no event
  s->SetValue(-3);
  EXPECT_FLOAT_EQ(s->value(), 0);
  EXPECT_EQ(seen.size(), 4u);
  s->SetRange(2, 6);
  EXPECT_FLOAT_EQ(s->value(), 2);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0);
}

TEST_F(Ui, ToggleAndDropdownChangeAndSetSilently) {
  auto* t = gui::AddToggle(canvas, "T", "Shake", {Anchor::TopLeft, {20, 20}, {200, 30}});
  auto* d = gui::AddDropdown(canvas, "D", {"Low", "Medium", "High"}, {Anchor::TopLeft, {20, 100}, {200, 40}});
  auto* behind = gui::AddButton(canvas, "Behind", "", {Anchor::TopLeft, {20, 140}, {200, 120}});
  std::vector<bool> toggles;
  std::vector<int> choices;
  int behindClicks = 0;
  t->onValueChanged.Add([&](bool v) { toggles.push_back(v); });
  d->onValueChanged.Add([&](int v) { choices.push_back(v); });
  behind->onClick.Add([&] { ++behindClicks; });

  Click(Centre(t));
  Click(Centre(t));
  t->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(toggles, (std::vector<bool>{true, false}));

  Click(Centre(d));
  ASSERT_TRUE(d->expanded());
  Vec2 third = d->ItemRect(2).center();  // over the button behind: the open list wins
  Click(third);
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(behindClicks, 0);
  Click(Centre(d));
  Click({900, 600});  // elsewhere: closes, chooses nothing
  EXPECT_FALSE(d->expanded());
  d->SetValueWithoutNotify(0);
  EXPECT_EQ(d->captionText(), "Low");
  EXPECT_EQ(choices, (std::vector<int>{2}));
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

TEST_F(Ui, SticksFollowTheirOwnFingersAndReturnToZero) {
  auto* move = gui::AddJoystick(canvas, "Move", {Anchor::TopLeft, {100, 400}, {200, 200}});
  auto* aim = gui::AddJoystick(canvas, "Aim", {Anchor::TopLeft, {900, 400}, {200, 200}});
  Layout();
  Vec2 m = move->screenRect().center(), a = aim->screenRect().center();
  using P = Touch::Phase;
  // Offset over half the size, y pointing up.
  Touches({{1, m + Vec2{50, 0}, P::Began}, {2, a + Vec2{0, -25}, P::Began}});
  EXPECT_NEAR(move->InputDirection.x, 0.5f, 1e-5);
  EXPECT_NEAR(move->InputDirection.y, 0, 1e-5);
  EXPECT_NEAR(aim->InputDirection.y, 0.25f, 1e-5);
  EXPECT_NEAR(aim->HandleOffset().y, -25, 1e-4);  // the handle sits under the finger
  // Far outside the stick: still held, shortened to length 1.
  Touches({{1, m + Vec2{300, 400}, P::Moved}, {2, a + Vec2{0, -25}, P::Stationary}});
  EXPECT_NEAR(move->InputDirection.Length(), 1, 1e-5);
  EXPECT_NEAR(move->InputDirection.x, 0.6f, 1e-5);
  EXPECT_NEAR(move->InputDirection.y, -0.8f, 1e-5);
  Touches({{1, m, P::Ended}, {2, a + Vec2{0, -25}, P::Stationary}});
  EXPECT_EQ(move->InputDirection, (Vec2{}));
  EXPECT_EQ(move->HandleOffset(), (Vec2{}));
  EXPECT_NEAR(aim->InputDirection.y, 0.25f, 1e-5);
  Touches({});  // the second finger vanished (focus loss): the stick lets go
  EXPECT_EQ(aim->InputDirection, (Vec2{}));

  // A tap that begins and ends between two frames still reaches the stick, then lets go.
  Touches({{3, m + Vec2{0, 50}, P::Ended}});
  EXPECT_EQ(move->InputDirection, (Vec2{}));
  EXPECT_FALSE(move->held());

  // Without a finger, a stick can follow the gamepad.
  move->deviceFeed = gui::StickFeed::Move;
  in().BeginFrame();
  in().moveStick = {0, 0.7f};
  Frame();
  EXPECT_NEAR(move->InputDirection.y, 0.7f, 1e-6);
}

TEST_F(Ui, ScrollViewScrollsByWheelAndDragAndClipsItsRows) {
  auto* view = gui::AddScrollView(canvas, "List", {Anchor::TopLeft, {100, 100}, {300, 200}});
  GameObject* content = view->contentObject();
  std::vector<gui::Button*> rows;
  int clicked = -1;
  for (int i = 0; i < 20; ++i) {
    rows.push_back(gui::AddButton(content, "Row", "Row", {Anchor::TopLeft, {}, {0, 40}}));
    rows.back()->onClick.Add([&clicked, i] { clicked = i; });
  }
  Frame();
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
  // Row 10 lies below the viewport: clicking where it is drawn hits nothing.
  Layout();
  Vec2 row10 = rows[10]->screenRect().center();
  Click(row10);
  EXPECT_EQ(clicked, -1);

  view->SetVerticalNormalizedPosition(0);
  Layout();
  EXPECT_LE(rows[19]->screenRect().max.y, 300.01f);
  EXPECT_GT(rows[19]->screenRect().max.y, 280);
  Click(rows[19]->screenRect().center());
  EXPECT_EQ(clicked, 19);

  // The wheel over the view scrolls up; a drag that starts on a row scrolls instead of clicking.
  in().BeginFrame();
  in().pointerPresent = true;
  in().pointerScreen = {250, 200};
  InputExtra::Current().wheel = 100;
  Frame();
  InputExtra::BeginFrame();
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
  clicked = -1;
  Layout();
  Vec2 start = rows[2]->screenRect().center();
  Down(start);
  Move(start + Vec2{0, -60});
  Move(start + Vec2{0, -100});
  Up(start + Vec2{0, -100});
  EXPECT_EQ(clicked, -1);
  EXPECT_LT(view->verticalNormalizedPosition(), 1);
}

TEST_F(Ui, TextFieldTakesTypedTextWhileFocused) {
  auto* f = gui::AddInputField(canvas, "Phone", "Number", {Anchor::Center, {}, {300, 44}});
  f->contentType = gui::ContentType::Digits;
  f->characterLimit = 6;
  std::vector<std::string> ends;
  f->onEndEdit.Add([&](const std::string& s) { ends.push_back(s); });
  auto type = [&](const std::string& text, int backspaces = 0, bool submit = false) {
    in().BeginFrame();
    InputExtra::Current().typed = text;
    InputExtra::Current().backspaces = backspaces;
    InputExtra::Current().submit = submit;
    Frame();
    InputExtra::BeginFrame();
  };
  type("123");
  EXPECT_EQ(f->text(), "");  // not focused yet
  Click(Centre(f));
  EXPECT_TRUE(f->isFocused());
  EXPECT_TRUE(InputExtra::textWanted());
  type("+12a3 45678");
  EXPECT_EQ(f->text(), "+12345");
  type("", 2);
  EXPECT_EQ(f->text(), "+123");
  Click({10, 10});  // a click elsewhere ends the edit
  EXPECT_FALSE(f->isFocused());
  EXPECT_FALSE(InputExtra::textWanted());
  EXPECT_EQ(ends, (std::vector<std::string>{"+123"}));

  f->contentType = gui::ContentType::Standard;
  f->characterLimit = 0;
  f->SetTextWithoutNotify("");
  Click(Centre(f));
  type("Zoë 🙂");
  type("", 1);
  EXPECT_EQ(f->text(), "Zoë ");
  type("", 0, true);  // Enter
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ends.back(), "Zoë ");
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

// Records what widgets paint.
struct Recorder : gui::Painter {
  struct Call {
    std::string what;
    Rect r;
    Color c;
    float a = 0, b = 0;
  };
  std::vector<Call> calls;
  void Box(const Rect& r, Color c, float) override { calls.push_back({"box", r, c}); }
  void BoxOutline(const Rect& r, Color c, float, float) override { calls.push_back({"outline", r, c}); }
  void Disc(Vec2 p, float radius, Color c) override { calls.push_back({"disc", {p, p}, c, radius}); }
  void Ring(Vec2 p, float radius, float, Color c) override { calls.push_back({"ring", {p, p}, c, radius}); }
  void Pie(Vec2 p, float radius, float from, float sweep, Color c) override {
    calls.push_back({"pie", {p, p}, c, from, sweep});
    (void)radius;
  }
  void Triangle(Vec2, Vec2, Vec2, Color c) override { calls.push_back({"triangle", {}, c}); }
  void Picture(std::string_view, const Rect& r, const Rect& uv, Color c) override {
    calls.push_back({"picture", r, c, uv.min.x, uv.max.x});
  }
  void Text(std::string_view s, const Rect& r, const gui::TextStyle& st) override {
    calls.push_back({"text:" + std::string(s), r, st.color, st.size});
  }
  Vec2 MeasureText(std::string_view s, float size, bool) override { return {s.size() * size * 0.5f, size}; }
  void PushClip(const Rect& r) override { calls.push_back({"clip", r, {}}); }
  void PopClip() override { calls.push_back({"unclip", {}, {}}); }
};

TEST_F(Ui, BarsPaintTheirFillAndFadedGroupsPaintFaintOrNothing) {
  GameObject* panel = gui::AddPanel(canvas, "Panel", {Anchor::TopLeft, {0, 0}, {400, 200}});
  auto* bar = gui::AddImage(panel, "Bar", {Anchor::TopLeft, {100, 50}, {200, 20}}, Color::Hex(0x00ff00));
  bar->cornerRadius = 0;
  bar->fillMethod = gui::FillMethod::Horizontal;
  bar->fillAmount = 0.25f;
  auto* dial = gui::AddImage(panel, "Dial", {Anchor::TopLeft, {10, 10}, {40, 40}}, Color::Hex(0xffffff));
  dial->fillMethod = gui::FillMethod::Radial;
  dial->fillAmount = 0.5f;
  auto* label = gui::AddLabel(panel, "Label", "héllo", {Anchor::TopLeft, {0, 100}, {200, 40}}, 20);
  auto* group = panel->GetComponent<gui::CanvasGroup>();
  auto paint = [&] {
    Recorder r;
    gui::PaintAll(*engine, r);
    return r.calls;
  };
  auto find = [](const std::vector<Recorder::Call>& calls, const std::string& what, Color c) -> const Recorder::Call* {
    for (auto& call : calls)
      if (call.what == what && call.c.r == c.r && call.c.g == c.g && call.c.b == c.b) return &call;
    return nullptr;
  };
  Layout();
  auto calls = paint();
  const Recorder::Call* fill = find(calls, "box", Color::Hex(0x00ff00));
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->r, (Rect{{100, 50}, {150, 70}}));  // a quarter of the bar, from the left
  const Recorder::Call* pie = find(calls, "pie", Color::Hex(0xffffff));
  ASSERT_TRUE(pie);
  EXPECT_FLOAT_EQ(pie->a, -90);  // from the top, clockwise, half way round
  EXPECT_FLOAT_EQ(pie->b, 180);
  ASSERT_TRUE(find(calls, "text:héllo", label->color));

  group->alpha = 0.5f;
  calls = paint();
  fill = find(calls, "box", Color::Hex(0x00ff00));
  ASSERT_TRUE(fill);
  EXPECT_FLOAT_EQ(fill->c.a, 0.5f);
  group->alpha = 0;
  EXPECT_TRUE(paint().empty());
  group->alpha = 1;
  bar->fillAmount = 0;
  EXPECT_FALSE(find(paint(), "box", Color::Hex(0x00ff00)));
}

}  // namespace
