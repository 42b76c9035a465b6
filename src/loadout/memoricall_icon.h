#pragma once
// A memoricall's picture, drawn by code until memoricalls get pictures of
// their own: a relic (a ring with a gem in it) whose colours follow from the
// memoricall's `memoricallIcon` name, so each memoricall keeps its look on
// the holder in the arena, the get button, the panels and the slot cells.
#include <string>
#include <string_view>

#include "platform/gui.h"
#include "platform/object.h"
#include "platform/render_data.h"

namespace rf {

class Memoricall;

// The name a memoricall's picture is drawn from: its memoricallIcon, or its
// id while content gives it no icon (so each still looks its own).
const std::string& IconOf(const Memoricall& memo);

// The relic's two colours for an icon name (the same name, the same colours).
struct RelicColors {
  Color ring, gem;
};
RelicColors RelicColorsOf(std::string_view iconName);

// The relic on a screen, fitted into the widget's rect ("" : nothing drawn).
class MemoricallIconView : public gui::Widget {
  RF_COMPONENT(MemoricallIconView)
 public:
  std::string memoricallIcon;
  MemoricallIconView() { raycastTarget = false; }
  void Tune(Tuner& t) override;
  void Paint(gui::Painter& p, const gui::PaintContext& c) override;
};

// The relic in the world: three sprite children (halo, ring, gem) made on
// SetIcon, coloured from the icon name.
class MemoricallPicture : public Component {
  RF_COMPONENT(MemoricallPicture)
 public:
  std::string memoricallIcon;
  float scale = 0.5f;
  std::string sortingLayerName = "Pickups";
  void Tune(Tuner& t) override;
  void Awake() override;
  void SetIcon(std::string_view name);

 private:
  void Build();
  bool built_ = false;
};

}  // namespace rf
