#pragma once
// The basic widgets: images (with fill amount for bars), text labels,
// buttons (and the hold-to-press button), sliders, toggles, drop-down
// lists and text fields. See gui.h for the tree, pointers and fading groups.
#include <string>
#include <vector>

#include "platform/gui.h"
#include "platform/name.h"
#include "platform/theme.h"

namespace rf::gui {

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial };
enum class ImageShape : uint8_t { Box, Circle };

// A coloured box or disc, or a named picture (content/sprites/<stem>.png).
class Image : public Widget {
  RF_COMPONENT(Image)
 public:
  Color color = CurrentTheme().panel;
  std::string sprite;
  ImageShape shape = ImageShape::Box;
  float cornerRadius = 8;  // canvas units
  Color outlineColor{1, 1, 1, 0};
  float outlineWidth = 0;
  // Bars: the part shown. Horizontal fills from the left (from the right
  // with fillReverse), Vertical from the bottom (top), Radial clockwise from
  // the top (counter-clockwise).
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  bool fillReverse = false;

  void Tune(Tuner& t) override;
  void Paint(Painter& p, const PaintContext& c) override;
};

class Label : public Widget {
  RF_COMPONENT(Label)
 public:
  Label() { raycastTarget = false; }
  std::string text;     // UTF-8
  Name textKey;         // when set, `text` is this key's text in the language in use (platform/text_lookup.h)
  float fontSize = 24;  // canvas units
  Color color = CurrentTheme().text;
  Align align = Align::Center;
  bool bold = false;
  bool wrap = false;
  bool shadow = false;

  void Tune(Tuner& t) override;
  void Paint(Painter& p, const PaintContext& c) override;
};

// Colours of a widget by its state.
struct StateColors {
  Color normal = CurrentTheme().widget;
  Color highlighted = CurrentTheme().widgetHover;
  Color pressed = CurrentTheme().widgetPressed;
  Color disabled = CurrentTheme().widgetDisabled;
  void Tune(Tuner& t);
  Color Pick(bool interactable, bool pressed, bool hovered) const;
};

// Reads a key role by name ("Confirm", "Dash", ...; "" for none).
void TuneKey(Tuner& t, const char* field, Key& key);

class Button : public Widget {
  RF_COMPONENT(Button)
 public:
  bool interactable = true;
  StateColors colors;
  float cornerRadius = 10;
  Color outlineColor = CurrentTheme().panelBorder;
  bool drawBackground = true;
  // A key that clicks the button (Key::Count: none).
  Key hotkey = Key::Count;

  Event<> onClick;    // released over the button after pressing it, or the hotkey
  Event<> onPress;    // a pointer went down on it
  Event<> onRelease;  // that pointer went up (anywhere) or was taken away

  void Tune(Tuner& t) override;
  // Clicks as if pressed and released (does nothing while not interactable).
  void Click();
  // Confirm on the focused button: down as a pointer press, then up (with a click when told).
  void PressByKey();
  void ReleaseByKey(bool click);

  bool interactableSelf() const override { return interactable; }
  bool TakesKeyFocus() const override { return true; }
  bool HandlesPointer() const override { return true; }
  bool PassesDragToScroll() const override { return true; }
  void Paint(Painter& p, const PaintContext& c) override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;
  void OnPointerCancel() override;
  void OnKeys(const InputState& in) override;
  bool KeysIdle(const InputState& in) const override;
  void OnDisable() override;

 protected:
  virtual void SetDown(bool down);
};

// A button that is "on" while held: `PointerDown` is true from the press
// until the release (or while its hotkey is held).
class HoldButton : public Button {
  RF_COMPONENT(HoldButton)
 public:
  bool PointerDown = false;
  bool PassesDragToScroll() const override { return false; }
  void OnKeys(const InputState& in) override;
  bool KeysIdle(const InputState& in) const override;

 protected:
  void SetDown(bool down) override;

 private:
  bool pointerHeld_ = false, keyHeld_ = false;
};

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Widget {
  RF_COMPONENT(Slider)
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  bool interactable = true;
  bool showHandle = true;
  Color backgroundColor = CurrentTheme().track;
  Color fillColor = CurrentTheme().accent;
  Color handleColor = CurrentTheme().text;

  Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); raises
  // onValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  // New range; the value is clamped into it (and notified when that changes it).
  void SetRange(float min, float max);
  // A key in screen direction `d` (y down) along the slider moves the value
  // one step (a tenth of the range, 1 with wholeNumbers) that way; false
  // for a direction across it.
  bool StepByKey(Vec2 d);

  void Tune(Tuner& t) override;
  bool interactableSelf() const override { return interactable; }
  bool TakesKeyFocus() const override { return true; }
  bool HandlesPointer() const override { return true; }
  void Paint(Painter& p, const PaintContext& c) override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;
  void OnPointerCancel() override { pressed_ = false; }

 private:
  float Clamp(float v) const;
  void SetFromPointer(Vec2 screen);
  float value_ = 0;
};

// An on/off switch with an optional label to its right.
class Toggle : public Widget {
  RF_COMPONENT(Toggle)
 public:
  bool interactable = true;
  std::string label;
  Name labelKey;  // when set, `label` is this key's text
  float fontSize = 22;
  Color onColor = CurrentTheme().accent;
  Color offColor = CurrentTheme().widget;
  Key hotkey = Key::Count;

  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  void Tune(Tuner& t) override;
  bool interactableSelf() const override { return interactable; }
  bool TakesKeyFocus() const override { return true; }
  bool HandlesPointer() const override { return true; }
  bool PassesDragToScroll() const override { return true; }
  void Paint(Painter& p, const PaintContext& c) override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;
  void OnPointerCancel() override { pressed_ = false; }
  void OnKeys(const InputState& in) override;
  bool KeysIdle(const InputState& in) const override;

 private:
  bool isOn_ = false;
};

// A closed box showing the chosen option; a click opens the list over
// everything else, a click on an entry chooses it, a click elsewhere closes it.
class Dropdown : public Widget {
  RF_COMPONENT(Dropdown)
 public:
  std::vector<std::string> options;
  std::vector<std::string> optionKeys;  // when set, `options` are these keys' texts
  bool interactable = true;
  float fontSize = 22;
  StateColors colors;

  Event<int> onValueChanged;

  int value() const { return value_; }
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  bool expanded() const { return expanded_; }
  void SetExpanded(bool open);
  const std::string& captionText() const;
  // Screen rectangle of entry `i` of the open list.
  Rect ItemRect(int i) const;
  // Keys: open the list with the chosen entry highlighted, move the
  // highlight (stopping at the ends), take the highlighted entry.
  void OpenByKey();
  void MoveHighlight(int by);
  void PickHighlighted();
  int highlighted() const { return hoverItem_; }

  void Tune(Tuner& t) override;
  bool interactableSelf() const override { return interactable; }
  bool TakesKeyFocus() const override { return true; }
  bool HandlesPointer() const override { return true; }
  void Paint(Painter& p, const PaintContext& c) override;
  void PaintOverlay(Painter& p) override;
  bool HitsOverlay(Vec2 screen) const override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e, bool over) override;
  void OnPointerCancel() override { pressed_ = false; }
  void OnDisable() override;
  // The dispatcher hands it pointer presses while the list is open.
  void OverlayPress(Vec2 screen);

 private:
  int value_ = 0;
  bool expanded_ = false;
  int hoverItem_ = -1;
  float alpha_ = 1, scale_ = 1;
};

enum class ContentType : uint8_t { Standard, IntegerNumber, DecimalNumber, Digits };

// A one-line text field: click to type, Enter or a click elsewhere ends.
class InputField : public Widget {
  RF_COMPONENT(InputField)
 public:
  std::string placeholder;
  Name placeholderKey;     // when set, `placeholder` is this key's text
  int characterLimit = 0;  // characters (not bytes); 0: no limit
  ContentType contentType = ContentType::Standard;
  bool interactable = true;
  float fontSize = 22;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& s);
  void SetTextWithoutNotify(const std::string& s);
  bool isFocused() const { return focused_; }
  // Types text as if from the keyboard (filtered by the content type and limit).
  void Type(std::string_view utf8);
  void Backspace();

  void Tune(Tuner& t) override;
  bool interactableSelf() const override { return interactable; }
  bool HandlesPointer() const override { return true; }
  bool PassesDragToScroll() const override { return true; }
  bool TakesFocus() const override { return true; }
  bool TakesKeyFocus() const override { return true; }
  void OnFocus(bool focused) override;
  void OnKeys(const InputState& in) override;
  bool KeysIdle(const InputState& in) const override;
  void Paint(Painter& p, const PaintContext& c) override;
  void OnDisable() override;

 private:
  bool Accepts(uint32_t codepoint) const;
  std::string text_;
  bool focused_ = false;
};

// Shows the texts of the language in use again in every keyed label,
// toggle, drop-down list and text field below `root` (for screens that
// outlive a change of language).
void RefreshTextKeys(GameObject& root);

// UTF-8 helpers shared by the text widgets and the renderer.
std::vector<uint32_t> DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, uint32_t codepoint);
size_t Utf8Length(std::string_view s);

}  // namespace rf::gui
