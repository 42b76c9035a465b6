#pragma once
// The pictures of the rest shop's offers, drawn by code: each icon name
// ("heal", "attacker_drone", "gun_holder", "healer_drone",
// "memoricall_holder", "launcher_drone", "upgrade_cards",
// "defender_drone") has a little picture of its own in the game's
// palette; an unknown name draws a plain crystal.
#include <string>

#include "platform/gui.h"
#include "platform/object.h"

namespace rf {

class RestShopIconView : public gui::Widget {
  RF_COMPONENT(RestShopIconView)
 public:
  std::string iconName;
  RestShopIconView() { raycastTarget = false; }
  void Tune(Tuner& t) override;
  void Paint(gui::Painter& p, const gui::PaintContext& c) override;
};

// Whether `iconName` is one of the pictures above.
bool IsRestShopIcon(const std::string& iconName);

}  // namespace rf
