#pragma once
// A yes / no confirmation as the parts below the menus use it: the rest
// shop asks before it spends or banks. The menus' confirmation panel
// (ui/ui_effects.h AcceptionPanel) implements it; the caller finds it on
// the panel's object and shows and hides the panel itself.
#include <functional>

namespace rf {

class IAcceptionPanel {
 public:
  virtual ~IAcceptionPanel() = default;
  // Accept runs `onAccept`, cancel runs `onCancel` (each may be empty).
  virtual void Acception(std::function<void()> onAccept, std::function<void()> onCancel) = 0;
};

}  // namespace rf
