#pragma once
// Keyboard and gamepad focus for the widget toolkit. A FocusScope marks a
// screen (a panel and everything under it) whose widgets the arrows, the
// d-pad and the left stick move between, with Tab and Shift+Tab going
// through them in order; Confirm (Enter, the gamepad's A) clicks the focused
// widget. Only the frontmost shown scope takes these keys, so in play the
// same keys still move the player. The focused widget wears a focus mark.
#include <string>

#include "platform/object.h"

namespace rf {
class Tuner;
}

namespace rf::gui {

class FocusScope : public Component {
  RF_COMPONENT(FocusScope)
 public:
  // The widget focused when the scope is shown: an object's name below the scope ("" : the first one).
  std::string defaultSelected;
  // Among the scopes shown, the highest takes the keys (ties: the one shown last).
  int priority = 0;
  void Tune(Tuner& t) override;
};

}  // namespace rf::gui
