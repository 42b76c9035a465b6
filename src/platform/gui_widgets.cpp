/*
 * Implements the state, input handling and drawing of the basic GUI widgets, plus the UTF-8
 * helpers that text entry relies on. Tune exchanges settings with a Tuner, and Paint turns the
 * current state into painter calls, with canvas sizes multiplied by the context's scale and
 * colours faded by its alpha. In the slider, toggle and dropdown, pointer and key input end in one
 * setter that raises onValueChanged only when the stored value changes, while Tune stores
 * silently. KeysIdle tells whether OnKeys would have nothing to do, so the two must change
 * together. An open dropdown also registers as the engine's overlay and a text field takes part in
 * the engine's focus; both let go in OnDisable.
 */
#include "platform/gui_widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/input_extra.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/text_lookup.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf::gui {

// ---------------------------------------------------------------- UTF-8

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  // One code point takes at least one byte, so the byte count is an upper bound and the vector
  // never reallocates.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    int extra;
    if (b < 0x80) {
      cp = b;
      extra = 0;
    } else if ((b & 0xe0) == 0xc0) {
      cp = b & 0x1f;
      extra = 1;
    } else if ((b & 0xf0) == 0xe0) {
      cp = b & 0x0f;
      extra = 2;
    } else if ((b & 0xf8) == 0xf0) {
      cp = b & 0x07;
      extra = 3;
    } else {
      // A stray continuation byte or an invalid lead byte becomes one replacement character, and
      // only that byte is skipped.
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      // The string may end in the middle of a sequence; this check keeps the read below inside the
      // view.
      if (i + k >= s.size()) {
        ok = false;
        break;
      }
      auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3f);
    }
    if (!ok) {
      out.push_back(0xfffd);
      // Skip the lead byte alone, not the length it announced, so that valid bytes after it
      // survive: C3 41 gives U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// The inverse of DecodeUtf8: picks the shortest form by range and spreads the bits over it, so
// 0xE9 is appended as C3 A9. The code point is not validated here; InputField::Type filters with
// Accepts first.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80)
    out += static_cast<char>(cp);
  else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

// Counts the bytes that are not continuation bytes (10xxxxxx), which is one per character in
// well-formed text: "é" has two bytes and counts as 1. It needs no decoding, so it is cheap enough
// to call for each typed character.
size_t Utf8Length(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  return n;
}

// ---------------------------------------------------------------- shared bits

namespace {
// Multiplies rather than replaces the alpha, so a colour that is already half transparent in a
// half faded group ends at 0.25.
Color Faded(Color c, float alpha) { return c.WithAlpha(c.a * alpha); }

// Limits a corner radius to half the shorter side, beyond which the corners would overlap: a 100 x
// 12 box asking for 10 gets 6.
float Radius(const Rect& r, float wanted) { return std::min(wanted, std::min(r.width(), r.height()) * 0.5f); }

// Moves all four edges inwards by d, so the result is 2 * d narrower and lower.
Rect Inset(const Rect& r, float d) { return {r.min + Vec2{d, d}, r.max - Vec2{d, d}}; }
}  // namespace

// Keys are stored by name, with the empty string standing for Key::Count (no key). When reading,
// the name is looked up among all key names; an unknown one leaves the key as it was and fails
// with the list of valid names.
void TuneKey(Tuner& t, const char* field, Key& key) {
  // Key::Count is a marker past the real keys, so it must not reach KeyName.
  std::string name = key == Key::Count ? "" : KeyName(key);
  t(field, name);
  if (!t.reading()) return;
  if (name.empty()) {
    key = Key::Count;
    return;
  }
  for (size_t i = 0; i < kKeyCount; ++i)
    if (name == KeyName(static_cast<Key>(i))) {
      key = static_cast<Key>(i);
      return;
    }
  std::string known;
  for (size_t i = 0; i < kKeyCount; ++i) known += (i ? ", " : "") + std::string(KeyName(static_cast<Key>(i)));
  t.Fail(field, "no key \"" + name + "\" (keys: " + known + ")");
}

void StateColors::Tune(Tuner& t) {
  t("normal", normal)("highlighted", highlighted)("pressed", pressed)("disabled", disabled);
}

// The order of the tests is the priority: disabled beats pressed, and pressed beats hovered.
Color StateColors::Pick(bool interactable, bool isPressed, bool isHovered) const {
  if (!interactable) return disabled;
  if (isPressed) return pressed;
  if (isHovered) return highlighted;
  return normal;
}

// ---------------------------------------------------------------- Image

void Image::Tune(Tuner& t) {
  t("color", color)("sprite", sprite)("cornerRadius", cornerRadius, Range{0, 1e4})("outlineColor", outlineColor)(
      "outlineWidth", outlineWidth, Range{0, 1000})("raycastTarget", raycastTarget);
  t("shape", shape, {{"box", ImageShape::Box}, {"circle", ImageShape::Circle}});
  t("fillMethod", fillMethod,
    {{"none", FillMethod::None},
     {"horizontal", FillMethod::Horizontal},
     {"vertical", FillMethod::Vertical},
     {"radial", FillMethod::Radial}});
  t("fillAmount", fillAmount, kUnitRange)("fillReverse", fillReverse);
}

// Shrinks the rectangle to the filled part, then draws the sprite, disc or box into it. The
// outline uses the same shrunken rectangle, so it surrounds the visible part and not the whole
// widget.
void Image::Paint(Painter& p, const PaintContext& c) {
  Color col = Faded(color, c.alpha);
  Rect r = c.rect, uv{{0, 0}, {1, 1}};
  float f = fillMethod == FillMethod::None ? 1.0f : Clamp01(fillAmount);
  // An empty bar draws nothing at all, not even its outline.
  if (f <= 0 || r.width() <= 0 || r.height() <= 0) return;
  switch (fillMethod) {
    case FillMethod::None:
      break;
    // The texture range is cut together with the rectangle, so a sprite is cropped and not
    // squeezed. At 0.25 a 200 wide bar shows its left 50 with u from 0 to 0.25; reversed, its
    // right 50 with u from 0.75 to 1.
    case FillMethod::Horizontal:
      if (!fillReverse) {
        r.max.x = r.min.x + r.width() * f;
        uv.max.x = f;
      } else {
        r.min.x = r.max.x - r.width() * f;
        uv.min.x = 1 - f;
      }
      break;
    case FillMethod::Vertical:
      // Screen y grows downwards, so filling from the bottom moves min.y and keeps the lower part
      // of the picture.
      if (!fillReverse) {
        r.min.y = r.max.y - r.height() * f;
        uv.min.y = 1 - f;
      } else {
        r.max.y = r.min.y + r.height() * f;
        uv.max.y = f;
      }
      break;
    case FillMethod::Radial: {
      float radius = std::min(r.width(), r.height()) * 0.5f;
      // The sweep starts at -90 degrees, the top, and its sign sets the direction: 0.25 sweeps 90
      // degrees, or -90 when reversed. Returning here means that sprite, shape and outline have no
      // effect on a radial fill.
      p.Pie(r.center(), radius, -90, (fillReverse ? -360.0f : 360.0f) * f, col);
      return;
    }
  }
  if (!sprite.empty())
    p.Picture(sprite, r, uv, col);
  else if (shape == ImageShape::Circle)
    p.Disc(r.center(), std::min(r.width(), r.height()) * 0.5f, col);
  else
    p.Box(r, col, Radius(r, cornerRadius * c.scale));
  if (outlineWidth > 0 && outlineColor.a > 0) {
    Color oc = Faded(outlineColor, c.alpha);
    if (shape == ImageShape::Circle)
      p.Ring(r.center(), std::min(r.width(), r.height()) * 0.5f, outlineWidth * c.scale, oc);
    else
      p.BoxOutline(r, oc, Radius(r, cornerRadius * c.scale), outlineWidth * c.scale);
  }
}

// ---------------------------------------------------------------- Label

void Label::Tune(Tuner& t) {
  t("text", text)("fontSize", fontSize, Range{1, 1000})("color", color)("bold", bold)("wrap", wrap)("shadow", shadow)(
      "raycastTarget", raycastTarget);
  TuneTextKey(t, "textKey", textKey, text, "text");
  TuneAlign(t, "align", align);
  // Written as !(fontSize > 0) so that NaN, for which every comparison is false, is refused as
  // well.
  if (t.reading() && !(fontSize > 0)) t.Fail("fontSize", "must be > 0");
}

void Label::Paint(Painter& p, const PaintContext& c) {
  if (text.empty()) return;
  p.Text(text, c.rect, {fontSize * c.scale, Faded(color, c.alpha), align, bold, wrap, shadow});
}

// ---------------------------------------------------------------- Button

void Button::Tune(Tuner& t) {
  t("interactable", interactable)("colors", colors)("cornerRadius", cornerRadius, Range{0, 1e4})(
      "outlineColor", outlineColor)("drawBackground", drawBackground)("raycastTarget", raycastTarget);
  TuneKey(t, "hotkey", hotkey);
}

// The common end of pointer, hotkey and confirm clicks. The state is tested at this moment, so a
// button that an onRelease handler has just disabled does not click.
void Button::Click() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Raise();
}

// Sets pressed_ itself because no pointer event is involved; Paint then shows the button as down
// until ReleaseByKey or OnDisable clears it.
void Button::PressByKey() {
  pressed_ = true;
  SetDown(true);
  onPress.Raise();
}

// The state is cleared before any event is raised, and onRelease comes before onClick, the same
// order as in OnPointerUp.
void Button::ReleaseByKey(bool click) {
  pressed_ = false;
  SetDown(false);
  onRelease.Raise();
  if (click) Click();
}

void Button::Paint(Painter& p, const PaintContext& c) {
  if (!drawBackground) return;
  Rect r = c.rect;
  // A button that stops being interactable while held is drawn as disabled and at full size,
  // although pressed_ is still set.
  bool down = pressed_ && c.interactable;
  if (down) r = Inset(r, 1.5f * c.scale);
  float radius = Radius(r, cornerRadius * c.scale);
  p.Box(r, Faded(colors.Pick(c.interactable, down, hovered_), c.alpha), radius);
  // A fully transparent outlineColor turns the outline off in the pressed state too, even though
  // that state draws with the theme's accentDark.
  if (outlineColor.a > 0)
    p.BoxOutline(r, Faded(down ? CurrentTheme().accentDark : outlineColor, c.alpha), radius,
                 std::max(1.0f, 1.5f * c.scale));
}

// An empty hook for subclasses that track being held; HoldButton overrides it. It is called before
// onPress and onRelease, so their handlers see the updated state.
void Button::SetDown(bool) {}

void Button::OnPointerDown(const PointerEvent&) {
  SetDown(true);
  onPress.Raise();
}

void Button::OnPointerUp(const PointerEvent&, bool over) {
  SetDown(false);
  onRelease.Raise();
  if (over) Click();
}

// A cancelled press is released without a click, unlike OnPointerUp over the button.
void Button::OnPointerCancel() {
  SetDown(false);
  onRelease.Raise();
}

void Button::OnKeys(const InputState& in) {
  if (hotkey != Key::Count && in.Pressed(hotkey)) Click();
}

// Must stay the exact opposite of the condition in OnKeys, or a hotkey press could be reported as
// idle.
bool Button::KeysIdle(const InputState& in) const { return hotkey == Key::Count || !in.Pressed(hotkey); }

// Drops a press in progress when the widget is disabled. Neither onRelease nor onClick is raised
// on this path.
void Button::OnDisable() {
  if (pressed_) {
    pressed_ = false;
    SetDown(false);
  }
}

// Pointer and hotkey are tracked apart and combined with OR, so letting go of one while the other
// is still held keeps PointerDown true.
void HoldButton::SetDown(bool down) {
  pointerHeld_ = down;
  PointerDown = pointerHeld_ || keyHeld_;
}

// PointerDown is updated before the base class runs, so an onClick handler started by the hotkey
// already sees it as true.
void HoldButton::OnKeys(const InputState& in) {
  keyHeld_ = hotkey != Key::Count && in.Held(hotkey);
  PointerDown = pointerHeld_ || keyHeld_;
  Button::OnKeys(in);
}

// Idle only if OnKeys would change nothing: the key state matches the remembered one, PointerDown
// agrees with both sources, and no hotkey click is due. Comparing with keyHeld_ also catches the
// frame in which the key is let go.
bool HoldButton::KeysIdle(const InputState& in) const {
  bool held = hotkey != Key::Count && in.Held(hotkey);
  return held == keyHeld_ && PointerDown == (pointerHeld_ || held) && Button::KeysIdle(in);
}

// ---------------------------------------------------------------- Slider

void Slider::Tune(Tuner& t) {
  // The value is read into a local and clamped at the end, once the range and wholeNumbers have
  // been read, since Clamp depends on them. No event is raised.
  float v = value_;
  t("minValue", minValue, Range{-1e6, 1e6})("maxValue", maxValue, Range{-1e6, 1e6})("wholeNumbers", wholeNumbers)(
      "value", v, Range{-1e6, 1e6})("interactable", interactable);
  t("raycastTarget", raycastTarget);
  t("direction", direction,
    {{"leftToRight", SliderDirection::LeftToRight},
     {"rightToLeft", SliderDirection::RightToLeft},
     {"bottomToTop", SliderDirection::BottomToTop},
     {"topToBottom", SliderDirection::TopToBottom}});
  t("showHandle", showHandle)("backgroundColor", backgroundColor)("fillColor", fillColor)("handleColor", handleColor);
  if (t.reading()) value_ = Clamp(v);
}

// Accepts a range given in either order by sorting its ends first. NaN becomes the lower end; left
// alone it would differ from itself, and SetValue would notify on every call.
float Slider::Clamp(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!(v == v)) v = lo;  // NaN
  v = rf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

// Compares after clamping, so pushing against an end of the range raises nothing. The value is
// stored before the event, so handlers reading value() get the new one.
void Slider::SetValue(float v) {
  float nv = Clamp(v);
  if (nv == value_) return;
  value_ = nv;
  onValueChanged.Raise(nv);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

// Also works for a reversed range: from 10 to 0, the value 7.5 gives (7.5 - 10) / (0 - 10) = 0.25.
// An empty range gives 0 instead of dividing by zero.
float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(LerpF(minValue, maxValue, Clamp01(t))); }

void Slider::SetRange(float min, float max) {
  minValue = min;
  maxValue = max;
  // Setting the current value again clamps it into the new range: 8 in 0..10 becomes 5 after
  // SetRange(0, 5), with one event.
  SetValue(value_);
}

// Works in two sign flips: the key direction is first turned into "towards maxValue" for the
// slider's direction, then the step is negated for a reversed range. From 10 to 0 the step is 1,
// and a key towards the maxValue end takes 5 to 4.
bool Slider::StepByKey(Vec2 d) {
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  float along = horizontal ? d.x : -d.y;  // towards the right, or up
  if (along == 0) return false;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) along = -along;
  float step = wholeNumbers ? 1.0f : std::fabs(maxValue - minValue) * 0.1f;
  SetValue(value_ + (along > 0 ? step : -step) * (maxValue >= minValue ? 1.0f : -1.0f));
  // True even when the value was already at its end, so the key counts as used by the slider
  // whenever it points along it.
  return true;
}

// Turns a screen position into the fraction along the slider's direction: on a track from x = 100
// to 300, a pointer at 150 gives 0.25, or 0.75 for RightToLeft. Positions outside are clamped by
// SetNormalizedValue, so a drag may leave the widget.
void Slider::SetFromPointer(Vec2 s) {
  const Rect& r = screenRect();
  float t = 0;
  switch (direction) {
    case SliderDirection::LeftToRight:
      // Dividing by at least 1 keeps a rectangle of zero size from causing a division by zero.
      t = (s.x - r.min.x) / std::max(1.0f, r.width());
      break;
    case SliderDirection::RightToLeft:
      t = (r.max.x - s.x) / std::max(1.0f, r.width());
      break;
    case SliderDirection::BottomToTop:
      t = (r.max.y - s.y) / std::max(1.0f, r.height());
      break;
    case SliderDirection::TopToBottom:
      t = (s.y - r.min.y) / std::max(1.0f, r.height());
      break;
  }
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e.position); }
void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e.position); }
void Slider::OnPointerUp(const PointerEvent&, bool) {}

void Slider::Paint(Painter& p, const PaintContext& c) {
  const Theme& theme = CurrentTheme();
  Rect r = c.rect;
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  float thick = horizontal ? r.height() : r.width();
  Rect track = r;
  // With a handle the track is thinned to 36% of the widget and centred, so that the handle stands
  // out: 20 high gives a track of 7.2. Without one the bar fills the whole rectangle.
  if (showHandle) {
    float t = thick * 0.36f;
    if (horizontal) {
      track.min.y = r.center().y - t * 0.5f;
      track.max.y = track.min.y + t;
    } else {
      track.min.x = r.center().x - t * 0.5f;
      track.max.x = track.min.x + t;
    }
  }
  float trackThick = horizontal ? track.height() : track.width();
  p.Box(track, Faded(backgroundColor, c.alpha), trackThick * 0.5f);
  float f = normalizedValue();
  Rect fill = track;
  switch (direction) {
    case SliderDirection::LeftToRight:
      fill.max.x = track.min.x + track.width() * f;
      break;
    case SliderDirection::RightToLeft:
      fill.min.x = track.max.x - track.width() * f;
      break;
    case SliderDirection::BottomToTop:
      fill.min.y = track.max.y - track.height() * f;
      break;
    case SliderDirection::TopToBottom:
      fill.max.y = track.min.y + track.height() * f;
      break;
  }
  // Without a handle the fill keeps its full colour even when not interactable, so such a slider
  // can serve as a plain progress bar.
  Color fc = c.interactable || !showHandle ? fillColor : LerpColor(fillColor, theme.widgetDisabled, 0.6f);
  if (f > 0) p.Box(fill, Faded(fc, c.alpha), Radius(fill, trackThick * 0.5f));
  if (showHandle) {
    // The handle sits on the moving edge of the fill. That rectangle is computed even at zero,
    // when it is not drawn, so the handle still has its place at the start.
    Vec2 at = fill.center();
    switch (direction) {
      case SliderDirection::LeftToRight:
        at.x = fill.max.x;
        break;
      case SliderDirection::RightToLeft:
        at.x = fill.min.x;
        break;
      case SliderDirection::BottomToTop:
        at.y = fill.min.y;
        break;
      case SliderDirection::TopToBottom:
        at.y = fill.max.y;
        break;
    }
    float radius = thick * 0.5f * (pressed_ ? 1.1f : 1.0f);
    p.Disc(at + Vec2{0, radius * 0.12f}, radius, Faded(theme.shadow, c.alpha));
    p.Disc(at, radius, Faded(c.interactable ? handleColor : theme.textDim, c.alpha));
    p.Disc(at, radius * 0.45f, Faded(fc, c.alpha));
  }
}

// ---------------------------------------------------------------- Toggle

void Toggle::Tune(Tuner& t) {
  bool on = isOn_;
  t("isOn", on)("interactable", interactable)("label", label)("fontSize", fontSize, Range{1, 1000})("onColor", onColor)(
      "offColor", offColor);
  TuneTextKey(t, "labelKey", labelKey, label, "label");
  TuneKey(t, "hotkey", hotkey);
  if (t.reading()) isOn_ = on;
}

// Setting the state it already has raises nothing, so a handler may set the toggle to the same
// value again without looping.
void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Raise(on);
}

void Toggle::OnPointerDown(const PointerEvent&) {}
// The switch flips on release and only over the widget; sliding off before letting go leaves it
// unchanged.
void Toggle::OnPointerUp(const PointerEvent&, bool over) {
  if (over) SetIsOn(!isOn_);
}
void Toggle::OnKeys(const InputState& in) {
  if (hotkey != Key::Count && in.Pressed(hotkey)) SetIsOn(!isOn_);
}

bool Toggle::KeysIdle(const InputState& in) const { return hotkey == Key::Count || !in.Pressed(hotkey); }

void Toggle::Paint(Painter& p, const PaintContext& c) {
  const Theme& theme = CurrentTheme();
  Rect r = c.rect;
  float h = r.height();
  // The switch is laid out from the height alone: 30 high gives a switch 54 wide, a knob centred
  // 15 from either end, and a label starting at 66. The remaining width belongs to the label.
  Rect sw{r.min, {r.min.x + h * 1.8f, r.max.y}};
  Color track = isOn_ ? onColor : offColor;
  if (!c.interactable)
    track = LerpColor(track, theme.widgetDisabled, 0.6f);
  else if (hovered_ || pressed_)
    track = LerpColor(track, theme.text, 0.12f);
  p.Box(sw, Faded(track, c.alpha), h * 0.5f);
  p.BoxOutline(sw, Faded(theme.panelBorder, c.alpha), h * 0.5f, std::max(1.0f, 1.2f * c.scale));
  float knobR = h * 0.38f;
  Vec2 knob{isOn_ ? sw.max.x - h * 0.5f : sw.min.x + h * 0.5f, sw.center().y};
  p.Disc(knob + Vec2{0, knobR * 0.12f}, knobR, Faded(theme.shadow, c.alpha));
  p.Disc(knob, knobR, Faded(c.interactable ? theme.text : theme.textDim, c.alpha));
  if (!label.empty()) {
    Rect lr{{sw.max.x + h * 0.4f, r.min.y}, r.max};
    p.Text(label, lr, {fontSize * c.scale, Faded(theme.text, c.alpha), Align::Left, false, false, false});
  }
}

// ---------------------------------------------------------------- Dropdown

void Dropdown::Tune(Tuner& t) {
  int v = value_;
  t("options", options)("value", v, Range{-1e6, 1e6})("interactable", interactable)("fontSize", fontSize,
                                                                                    Range{1, 1000})("colors", colors);
  TuneTextKeys(t, "optionKeys", optionKeys, options, "options");
  // Clamped only after the options have been read, since their number sets the limit. An empty
  // list keeps index 0, and no event is raised.
  if (t.reading()) value_ = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

// Compares the indices after clamping: with three options, SetValue(9) while 2 is chosen raises
// nothing.
void Dropdown::SetValue(int index) {
  int old = value_;
  SetValueWithoutNotify(index);
  if (value_ != old) onValueChanged.Raise(value_);
}

const std::string& Dropdown::captionText() const {
  // A static string, because the function returns a reference that must outlive the call when
  // there is no option to show.
  static const std::string none;
  return value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_] : none;
}

// Opening with no options leaves the list closed. The highlight is reset either way, so callers
// that need it must read it before the call or set it after.
void Dropdown::SetExpanded(bool open) {
  expanded_ = open && !options.empty();
  hoverItem_ = -1;
  Engine& engine = scene().engine();
  if (expanded_)
    SetOverlay(engine, this);
  else if (Overlay(engine) == this)
    SetOverlay(engine, nullptr);
}

// The list hangs below the box and moves above only if it would pass the bottom of the screen and
// fits above. A box at y 300 to 340 with three options on a 400 high screen needs 120: 460 is too
// low and 300 - 120 = 180 fits, so the entries run from 180 to 300.
Rect Dropdown::ItemRect(int i) const {
  const Rect& r = screenRect();
  float h = r.height();
  float listH = h * static_cast<float>(options.size());
  bool above = r.max.y + listH > static_cast<float>(Screen::height()) && r.min.y - listH >= 0;
  float top = above ? r.min.y - listH : r.max.y;
  return {{r.min.x, top + h * static_cast<float>(i)}, {r.max.x, top + h * static_cast<float>(i + 1)}};
}

bool Dropdown::HitsOverlay(Vec2 s) const {
  if (!expanded_) return false;
  // The closed box counts as part of the overlay; pressing it reaches no entry in OverlayPress and
  // just closes the list.
  if (screenRect().Contains(s)) return true;
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (ItemRect(i).Contains(s)) return true;
  return false;
}

void Dropdown::OverlayPress(Vec2 s) {
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (ItemRect(i).Contains(s)) {
      // Closed before the value is set, so an onValueChanged handler finds the list shut and may
      // open another one.
      SetExpanded(false);
      SetValue(i);
      return;
    }
  SetExpanded(false);
}

void Dropdown::OpenByKey() {
  SetExpanded(true);
  // Must follow SetExpanded, which resets the highlight to -1.
  if (expanded_) hoverItem_ = value_;
}

void Dropdown::MoveHighlight(int by) {
  if (!expanded_ || options.empty()) return;
  // With no highlight yet, movement starts from the chosen entry.
  int from = hoverItem_ >= 0 ? hoverItem_ : value_;
  hoverItem_ = std::clamp(from + by, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::PickHighlighted() {
  // The index is saved first because SetExpanded(false) clears hoverItem_.
  int i = hoverItem_ >= 0 ? hoverItem_ : value_;
  SetExpanded(false);
  SetValue(i);
}

void Dropdown::OnPointerDown(const PointerEvent&) {}
void Dropdown::OnPointerUp(const PointerEvent&, bool over) {
  if (over) SetExpanded(!expanded_);
}

// Closing also releases the overlay, which would otherwise still point to a disabled widget.
void Dropdown::OnDisable() {
  if (expanded_) SetExpanded(false);
}

void Dropdown::Paint(Painter& p, const PaintContext& c) {
  const Theme& theme = CurrentTheme();
  // PaintOverlay gets no PaintContext, so the fade and scale of the last Paint are kept for it.
  alpha_ = c.alpha;
  scale_ = c.scale;
  Rect r = c.rect;
  float radius = Radius(r, 8 * c.scale);
  p.Box(r, Faded(colors.Pick(c.interactable, pressed_ || expanded_, hovered_), c.alpha), radius);
  p.BoxOutline(r, Faded(expanded_ ? theme.accent : theme.panelBorder, c.alpha), radius, std::max(1.0f, 1.5f * c.scale));
  float pad = 12 * c.scale;
  // The right end, as wide as the box is high, is left free for the arrow.
  Rect text{{r.min.x + pad, r.min.y}, {r.max.x - r.height(), r.max.y}};
  p.Text(captionText(), text, {fontSize * c.scale, Faded(theme.text, c.alpha), Align::Left, false, false, false});
  Vec2 m{r.max.x - r.height() * 0.5f, r.center().y};
  float a = r.height() * 0.14f;
  if (expanded_)
    p.Triangle(m + Vec2{-a, a * 0.6f}, m + Vec2{a, a * 0.6f}, m + Vec2{0, -a * 0.6f}, Faded(theme.text, c.alpha));
  else
    p.Triangle(m + Vec2{-a, -a * 0.6f}, m + Vec2{a, -a * 0.6f}, m + Vec2{0, a * 0.6f}, Faded(theme.text, c.alpha));
}

void Dropdown::PaintOverlay(Painter& p) {
  const Theme& theme = CurrentTheme();
  if (!expanded_ || options.empty()) return;
  Rect first = ItemRect(0), last = ItemRect(static_cast<int>(options.size()) - 1);
  Rect all{first.min, last.max};
  float radius = 8 * scale_;
  p.Box({all.min + Vec2{0, 4 * scale_}, all.max + Vec2{0, 4 * scale_}}, Faded(theme.shadow, alpha_), radius);
  p.Box(all, Faded(theme.panel.WithAlpha(1), alpha_), radius);
  Vec2 pointer = Input::Current().pointerScreen;
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    Rect ir = ItemRect(i);
    // The key highlight and the pointer are independent here, so two entries can be lit at once.
    bool hover = i == hoverItem_ || (Input::Current().pointerPresent && ir.Contains(pointer));
    if (hover) p.Box(Inset(ir, 2 * scale_), Faded(theme.widgetHover, alpha_), radius * 0.6f);
    if (i == value_)
      p.Box({{ir.min.x + 4 * scale_, ir.min.y + ir.height() * 0.3f},
             {ir.min.x + 8 * scale_, ir.max.y - ir.height() * 0.3f}},
            Faded(theme.accent, alpha_), 2 * scale_);
    float pad = 14 * scale_;
    p.Text(
        options[i], {{ir.min.x + pad, ir.min.y}, {ir.max.x - pad, ir.max.y}},
        {fontSize * scale_, Faded(i == value_ ? theme.accent : theme.text, alpha_), Align::Left, false, false, false});
  }
  p.BoxOutline(all, Faded(theme.panelBorder, alpha_), radius, std::max(1.0f, 1.5f * scale_));
}

// ---------------------------------------------------------------- InputField

void InputField::Tune(Tuner& t) {
  std::string s = text_;
  t("text", s)("placeholder", placeholder)("characterLimit", characterLimit, Range{0, 100000})(
      "interactable", interactable)("fontSize", fontSize, Range{1, 1000});
  TuneTextKey(t, "placeholderKey", placeholderKey, placeholder, "placeholder");
  t("contentType", contentType,
    {{"standard", ContentType::Standard},
     {"integerNumber", ContentType::IntegerNumber},
     {"decimalNumber", ContentType::DecimalNumber},
     {"digits", ContentType::Digits}});
  // Stored as given and without an event. Accepts and characterLimit apply only to text that comes
  // through Type.
  if (t.reading()) text_ = s;
}

void InputField::SetText(const std::string& s) {
  if (s == text_) return;
  text_ = s;
  onValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(const std::string& s) { text_ = s; }

// Tests one code point against the text typed so far, which is why a sign is accepted only as the
// first character and a point only once. New text goes at the end, so an empty text_ means the
// first position.
bool InputField::Accepts(uint32_t cp) const {
  bool digit = cp >= '0' && cp <= '9';
  switch (contentType) {
    case ContentType::Standard:
      return cp >= 0x20 && cp != 0x7f;
    case ContentType::IntegerNumber:
      return digit || (cp == '-' && text_.empty());
    case ContentType::DecimalNumber:
      return digit || (cp == '-' && text_.empty()) || (cp == '.' && text_.find('.') == std::string::npos);
    case ContentType::Digits:
      return digit || (cp == '+' && text_.empty());
  }
  return false;
}

// Each accepted character is appended before the next is tested, so the rules hold within one
// call: "1,5.2" in an empty decimal field gives "1.52". The event is raised once for the whole
// string, and not at all if nothing was accepted.
void InputField::Type(std::string_view utf8) {
  bool changed = false;
  for (uint32_t cp : DecodeUtf8(utf8)) {
    // A comma is taken as the decimal point, for keyboards and locales that use it.
    if (contentType == ContentType::DecimalNumber && cp == ',') cp = '.';
    // A full field ends the loop, while an unacceptable character is merely skipped. The limit
    // counts characters, so "é" uses up one.
    if (characterLimit > 0 && static_cast<int>(Utf8Length(text_)) >= characterLimit) break;
    if (!Accepts(cp)) continue;
    AppendUtf8(text_, cp);
    changed = true;
  }
  if (changed) onValueChanged.Raise(text_);
}

// Walks back over the continuation bytes to the lead byte, so one whole character is erased and
// text_ remains valid UTF-8.
void InputField::Backspace() {
  if (text_.empty()) return;
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xc0) == 0x80) --i;
  text_.erase(i);
  onValueChanged.Raise(text_);
}

void InputField::OnFocus(bool focused) {
  // Ignoring a repeated state keeps onEndEdit to one call for each loss of focus.
  if (focused_ == focused) return;
  focused_ = focused;
  InputExtra::WantText(focused);
  if (!focused) onEndEdit.Raise(text_);
}

void InputField::OnKeys(const InputState&) {
  if (!focused_) return;
  const InputExtra::Frame& f = InputExtra::Current();
  // Typed text goes in before the backspaces, and submit comes last, so the final text already
  // includes everything from this frame.
  if (!f.typed.empty()) Type(f.typed);
  for (int i = 0; i < f.backspaces; ++i) Backspace();
  if (f.submit) SetFocus(scene().engine(), nullptr);
}

bool InputField::KeysIdle(const InputState&) const {
  const InputExtra::Frame& f = InputExtra::Current();
  return !focused_ || (f.typed.empty() && f.backspaces <= 0 && !f.submit);
}

void InputField::OnDisable() {
  Engine& engine = scene().engine();
  // Focus is given up while focused_ is still set; cleared earlier, OnFocus(false) would return at
  // once and skip both WantText and onEndEdit.
  if (FocusedWidget(engine) == this) SetFocus(engine, nullptr);
  focused_ = false;
}

void InputField::Paint(Painter& p, const PaintContext& c) {
  const Theme& theme = CurrentTheme();
  Rect r = c.rect;
  float radius = Radius(r, 8 * c.scale);
  p.Box(r, Faded(c.interactable ? theme.track : theme.widgetDisabled, c.alpha), radius);
  p.BoxOutline(r, Faded(focused_ ? theme.accent : (hovered_ ? theme.widgetHover : theme.panelBorder), c.alpha), radius,
               std::max(1.0f, (focused_ ? 2.0f : 1.5f) * c.scale));
  float pad = 12 * c.scale;
  Rect inner{{r.min.x + pad, r.min.y}, {r.max.x - pad, r.max.y}};
  float px = fontSize * c.scale;
  // Long text starts left of the field, so drawing is clipped to it until the matching PopClip at
  // the end.
  p.PushClip(r);
  float textW = 0;
  if (text_.empty()) {
    if (!focused_ && !placeholder.empty())
      p.Text(placeholder, inner, {px, Faded(theme.textDim, c.alpha), Align::Left, false, false, false});
  } else {
    textW = p.MeasureText(text_, px, false).x;
    Rect tr = inner;
    // With an inner area from 100 to 200 and text 150 wide, drawing starts at 50 and the last
    // character ends at 200.
    if (textW > inner.width()) tr.min.x = inner.max.x - textW;  // keep the end in view
    p.Text(text_, {tr.min, {tr.min.x + textW + 1, tr.max.y}},
           {px, Faded(theme.text, c.alpha), Align::Left, false, false, false});
    // Limited to the inner width because the cursor is placed from it and would otherwise leave
    // the field.
    textW = std::min(textW, inner.width());
  }
  // The cursor is shown for 0.6 s of each second, on unscaled time, so it doesn't depend on the
  // game's time scale.
  if (focused_ && std::fmod(Time::unscaledTime(), 1.0) < 0.6) {
    float x = inner.min.x + textW + 1;
    p.Box({{x, r.center().y - px * 0.55f}, {x + std::max(1.5f, 2 * c.scale), r.center().y + px * 0.55f}},
          Faded(theme.accent, c.alpha), 0);
  }
  p.PopClip();
}

// ---------------------------------------------------------------- texts by key

namespace {
void Refresh(const Name& key, std::string& text) {
  if (key.empty()) return;
  // A key without a text leaves the present string in place instead of blanking it.
  if (const std::string* found = texts_hook::Find(key)) text = *found;
}
}  // namespace

// Walks the tree depth first and writes the strings directly, so no change events are raised and
// the values, such as a dropdown's chosen index, stay the same.
void RefreshTextKeys(GameObject& root) {
  for (const auto& c : root.components()) {
    if (auto* l = dynamic_cast<Label*>(c.get())) Refresh(l->textKey, l->text);
    if (auto* tg = dynamic_cast<Toggle*>(c.get())) Refresh(tg->labelKey, tg->label);
    if (auto* f = dynamic_cast<InputField*>(c.get())) Refresh(f->placeholderKey, f->placeholder);
    if (auto* d = dynamic_cast<Dropdown*>(c.get()))
      for (size_t i = 0; i < d->optionKeys.size() && i < d->options.size(); ++i)
        if (const std::string* found = texts_hook::Find(d->optionKeys[i])) d->options[i] = *found;
  }
  for (GameObject* child : root.children()) RefreshTextKeys(*child);
}

}  // namespace rf::gui
