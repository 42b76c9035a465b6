#pragma once
// Keyboard and gamepad focus for the widget toolkit. A FocusScope marks a
// screen (a panel and everything under it) whose widgets the arrows, the
// d-pad and the left stick move between, with Tab and Shift+Tab going
// through them in order; Confirm (Enter, the gamepad's A) clicks the focused
// widget. Only the frontmost shown scope takes these keys, so in play the
// same keys still move the player. The focused widget wears a focus mark.
//
// The frontmost scope: among the scopes whose object is active, whose
// canvas is on and that no fading group hides (alpha 0) or locks
// (interactable or blocksRaycasts off), the one with the highest `priority`;
// of equals, the one shown last. Its widgets are the buttons, toggles,
// sliders, drop-down lists and text fields below it that can be used now
// (not below another scope of their own).
//
// What the keys do there:
//   - MoveUp/Down/Left/Right (and the left stick, repeating while held):
//     focus to the nearest widget that way; on a slider, the keys along it
//     move its value by a tenth of its range (1 with wholeNumbers); in an
//     open drop-down list, up and down go through its entries;
//   - FocusNext/FocusPrevious (Tab, Shift+Tab, the shoulder buttons): the
//     next or previous widget in tree order, wrapping;
//   - Confirm: a button is pressed while the key is down and clicks on its
//     release; a toggle flips; a drop-down list opens, or takes the
//     highlighted entry; a text field takes the text focus;
//   - Back closes an open drop-down list (screens handle it otherwise; ask
//     KeyUsed before acting on a key the toolkit may have taken).
// A scope being shown focuses `defaultSelected`; a scope in front again
// after another hid focuses what it had. A focused widget that is hidden or
// locked hands the focus to the nearest one left.
#include <string>

#include "platform/input.h"
#include "platform/object.h"
#include "platform/vec2.h"

namespace rf {
class Engine;
class Tuner;
}  // namespace rf

namespace rf::gui {

class Painter;
class Widget;

class FocusScope : public Component {
  RF_COMPONENT(FocusScope)
 public:
  // The widget focused when the scope is shown: an object's name below the scope ("" : the first one).
  std::string defaultSelected;
  // Among the scopes shown, the highest takes the keys (ties: the one shown last).
  int priority = 0;
  void Tune(Tuner& t) override;
  // Checks that `defaultSelected` names an object below the scope (ContentError otherwise).
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // The widget that `defaultSelected` names (or the first one), or null.
  Widget* DefaultWidget() const;

 private:
  friend struct Focus;
  unsigned shownAt_ = 0;  // when it last became shown (a count of such events)
  bool shown_ = false;
  Ref<Widget> last_;          // what had the focus here when another scope came in front
  unsigned lastShownAt_ = 0;  // shownAt_ then: a scope shown again since starts afresh
};

// The widget with the key focus (the frontmost scope's), or null.
Widget* KeyFocus(Engine& engine);
// Gives the key focus to `w` (null: none). A widget outside the frontmost
// scope, or one that cannot be used, loses it again at the next dispatch.
void SetKeyFocus(Engine& engine, Widget* w);
// The scope that takes the keys now, or null.
FocusScope* FrontScope(Engine& engine);
// Whether the focus mark shows (the player used keys or a gamepad since the
// mouse or a finger last moved).
bool FocusMarkShown(Engine& engine);
// Whether the toolkit used `key` in this frame's dispatch (it moved the
// focus, or Back closed a drop-down list): a screen leaves such a key alone.
bool KeyUsed(Engine& engine, Key key);

// Toolkit side: the frame's key focus handling (DispatchInput calls it).
void DispatchFocus(Engine& engine, const InputState& in);
// Toolkit side: a pointer went down on `w` (a widget of the front scope takes the key focus).
void FocusPointerDown(Engine& engine, Widget* w);
// Toolkit side: the focus mark of `w`, painted after it and its children.
void PaintFocusMark(Painter& p, const Widget& w, float alpha);

}  // namespace rf::gui
