// The widgets on a real engine and scene, driven through InputState: buttons
// click on release over them and only while interactable, a hidden pressed
// button lets go, sliders, toggles, dropdowns and text fields change and set
// silently, and images, bars and labels paint their fill, faint or not at all
// as their group fades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_fixture.h"

namespace rf::testing_gui {
namespace {

using gui::Anchor;

// Events are told apart by their counts: a press and release over the button gives one of each, a
// drag off adds a press and a release but no click, and a press begun elsewhere adds nothing.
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
  // Leaving the button while held does not cancel its release: onRelease still fires at the Up and
  // reaches 2, so whatever started in onPress gets its matching end.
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
  // The call from code obeys interactable just as the pointer does. Presses stay at 2, from the
  // two Down calls over the button, so a disabled button ignores the press as well as the click.
  b->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(presses, 2);

  b->interactable = true;
  b->hotkey = rf::Key::Confirm;
  // One full key stroke makes one click, taking the count from 1 to 2 with no pointer involved.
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
  // The flag must drop inside SetActive itself, as no input or frame comes between this and the
  // check. Otherwise game code polling PointerDown would go on firing for a button that is gone.
  b->gameObject().SetActive(false);
  EXPECT_FALSE(b->PointerDown);
  // The pointer is still held while the button is hidden and shown again. The Up then lands over
  // it, yet must not click, because hiding it ended that press.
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
  // The track covers x 100 to 500 for values 0 to 10, so 40 pixels make one unit. A press at x 200
  // gives (200 - 100) / 400 * 10 = 2.5.
  auto* s = gui::AddSlider(canvas, "S", {Anchor::TopLeft, {100, 100}, {400, 30}}, 0, 10, 5);
  std::vector<float> seen;
  s->onValueChanged.Add([&](float v) { seen.push_back(v); });
  // The positions below are fixed pixels, so the slider's place on screen has to be worked out
  // first.
  Layout();
  Down({200, 115});
  EXPECT_FLOAT_EQ(s->value(), 2.5f);
  Move({900, 400});  // dragging keeps working off the slider, clamped to the end
  EXPECT_FLOAT_EQ(s->value(), 10);
  Up({900, 400});
  s->wholeNumbers = true;
  Click({262, 115});  // 4.05 rounds to 4
  EXPECT_FLOAT_EQ(s->value(), 4);
  // One entry for each change of value: letting go at the end and turning wholeNumbers on add
  // none, since the value stays 10.
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 10, 4}));

  // The silent set moves the value from 4 to 7, so the next call finds it already there. Only -3
  // notifies, clamped to 0, which makes the fourth event.
  s->SetValueWithoutNotify(7);
  s->SetValue(7);  // no change, no event
  s->SetValue(-3);
  EXPECT_FLOAT_EQ(s->value(), 0);
  EXPECT_EQ(seen.size(), 4u);
  // The range moves above the current 0, so the value is pulled up to the new minimum, 2, and its
  // normalized place is (2 - 2) / (6 - 2) = 0.
  s->SetRange(2, 6);
  EXPECT_FLOAT_EQ(s->value(), 2);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0);
}

TEST_F(Ui, ToggleAndDropdownChangeAndSetSilently) {
  auto* t = gui::AddToggle(canvas, "T", "Shake", {Anchor::TopLeft, {20, 20}, {200, 30}});
  auto* d = gui::AddDropdown(canvas, "D", {"Low", "Medium", "High"}, {Anchor::TopLeft, {20, 100}, {200, 40}});
  // Starts at y 140, exactly where the closed dropdown ends (100 + 40), so the opened list lies
  // over it and both could claim the same click.
  auto* behind = gui::AddButton(canvas, "Behind", "", {Anchor::TopLeft, {20, 140}, {200, 120}});
  std::vector<bool> toggles;
  std::vector<int> choices;
  int behindClicks = 0;
  t->onValueChanged.Add([&](bool v) { toggles.push_back(v); });
  d->onValueChanged.Add([&](int v) { choices.push_back(v); });
  behind->onClick.Add([&] { ++behindClicks; });

  Click(Centre(t));
  Click(Centre(t));
  // Two clicks have brought the toggle back to off. The silent set turns it on, but the recorded
  // changes stay at true, false.
  t->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(toggles, (std::vector<bool>{true, false}));

  Click(Centre(d));
  // Stops the test if the list is shut, since the item position used next counts on an open list.
  ASSERT_TRUE(d->expanded());
  Vec2 third = d->ItemRect(2).center();  // over the button behind: the open list wins
  Click(third);
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(behindClicks, 0);
  Click(Centre(d));
  Click({900, 600});  // elsewhere: closes, chooses nothing
  EXPECT_FALSE(d->expanded());
  // The caption follows a silent set too, while the recorded choices still hold just the 2 picked
  // by pointer.
  d->SetValueWithoutNotify(0);
  EXPECT_EQ(d->captionText(), "Low");
  EXPECT_EQ(choices, (std::vector<int>{2}));
}

TEST_F(Ui, TextFieldTakesTypedTextWhileFocused) {
  auto* f = gui::AddInputField(canvas, "Phone", "Number", {Anchor::Center, {}, {300, 44}});
  f->contentType = gui::ContentType::Digits;
  f->characterLimit = 6;
  std::vector<std::string> ends;
  f->onEndEdit.Add([&](const std::string& s) { ends.push_back(s); });
  // Feeds one frame of keyboard input: the input state begins a new frame, the typed data is
  // filled in, and Frame lets the field read it. The last BeginFrame starts InputExtra afresh, so
  // the same text is not taken again by a later frame. Filling in the data before
  // in().BeginFrame() or after Frame() would break that order.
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
  // The letter and the space are dropped, leaving "+12345678", and the limit of 6 cuts that to
  // "+12345". The plus sign is allowed by Digits and counts towards the limit.
  type("+12a3 45678");
  EXPECT_EQ(f->text(), "+12345");
  type("", 2);
  EXPECT_EQ(f->text(), "+123");
  // Losing focus reports the final text once through onEndEdit and also withdraws the request for
  // text input, which textWanted reports.
  Click({10, 10});  // a click elsewhere ends the edit
  EXPECT_FALSE(f->isFocused());
  EXPECT_FALSE(InputExtra::textWanted());
  EXPECT_EQ(ends, (std::vector<std::string>{"+123"}));

  f->contentType = gui::ContentType::Standard;
  // A limit of 0 means no limit: the five characters typed below all get in.
  f->characterLimit = 0;
  f->SetTextWithoutNotify("");
  Click(Centre(f));
  type("Zoë 🙂");
  // One backspace removes one whole character, not one byte. The emoji takes four bytes in UTF-8,
  // so the text goes from nine bytes to five and stays valid.
  type("", 1);
  EXPECT_EQ(f->text(), "Zoë ");
  // Submitting ends the edit by the same route as a click elsewhere: focus goes and onEndEdit gets
  // the text.
  type("", 0, true);  // Enter
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ends.back(), "Zoë ");
}

// Records what widgets paint.
struct Recorder : gui::Painter {
  // The meaning of a and b depends on the shape: radius for discs and rings, start and sweep
  // angles for pies, the left and right texture edges for pictures, and the text size in a for
  // text. Other calls leave them 0.
  struct Call {
    std::string what;
    Rect r;
    Color c;
    float a = 0, b = 0;
  };
  std::vector<Call> calls;
  void Box(const Rect& r, Color c, float) override { calls.push_back({"box", r, c}); }
  void BoxOutline(const Rect& r, Color c, float, float) override { calls.push_back({"outline", r, c}); }
  // Round shapes have no rect of their own, so their centre is stored as both corners.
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
  // Measures without a font: half the size for each byte, so "héllo" at size 20 is 6 * 20 * 0.5 =
  // 60 wide, as é takes two bytes.
  Vec2 MeasureText(std::string_view s, float size, bool) override { return {s.size() * size * 0.5f, size}; }
  void PushClip(const Rect& r) override { calls.push_back({"clip", r, {}}); }
  void PopClip() override { calls.push_back({"unclip", {}, {}}); }
};

TEST_F(Ui, BarsPaintTheirFillAndFadedGroupsPaintFaintOrNothing) {
  // The panel's corner is at the origin, so the children's offsets are also their screen positions
  // and the expected rects can be read straight from them.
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
  // Alpha is left out of the match, so the same search finds a widget however faint it is. The
  // result points into the vector passed in, so it must be looked up again after each repaint.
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
  // The bar's own colour is opaque, so the group's 0.5 is all that is left of its alpha.
  EXPECT_FLOAT_EQ(fill->c.a, 0.5f);
  group->alpha = 0;
  // At zero alpha the whole group is skipped: not even a clip or a transparent box reaches the
  // painter.
  EXPECT_TRUE(paint().empty());
  group->alpha = 1;
  bar->fillAmount = 0;
  // The searched vector is a temporary, so the pointer may be tested for null here but not kept.
  EXPECT_FALSE(find(paint(), "box", Color::Hex(0x00ff00)));
}

}  // namespace
}  // namespace rf::testing_gui
