#pragma once
// The picture of a run upgrade's icon, drawn from its shape (ring, star,
// polygon, cross, arrow, bolt or disc) over a disc: on the level-up cards
// and wherever an upgrade is shown.
#include "platform/gui.h"
#include "player/upgrade.h"

namespace rf {

// A card's procedural picture: the icon's shape over a disc.
class UpgradeIconView : public gui::Widget {
  RF_COMPONENT(UpgradeIconView)
 public:
  UpgradeIcon icon;
  UpgradeIconView() { raycastTarget = false; }
  void Paint(gui::Painter& p, const gui::PaintContext& c) override;
};

}  // namespace rf
