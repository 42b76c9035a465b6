#pragma once
// A memoricall's picture, drawn by code: each of the memoricalls has a
// little picture of its own (a first-aid kit, a cracked camera, a broken
// egg, ...) made of a few simple shapes, the same on screens
// (MemoricallIconView) and in the world (MemoricallPicture). Any other name
// is drawn as a relic (a ring with a gem in it) whose colours follow from
// the name, so every memoricall keeps its look on the holder in the arena,
// the get button, the panels and the slot cells.
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// One shape of a picture, in the picture's own units: the picture fills the
// square from -0.5 to 0.5 on both axes, y pointing up.
struct IconShape {
  SpriteShape shape = SpriteShape::Box;  // Box, Circle (an ellipse if wide), Ring, Polygon or Star
  Vec2 at;                               // its centre
  Vec2 size;                             // whole width and height (a ring: its outer diameter, size.x)
  float rotation = 0;                    // degrees, counter-clockwise
  Color color;
  int corners = 0;     // Polygon: its sides; Star: its tips
  float inner = 0.5f;  // Ring: the hole's share of the radius; Star: the inner radius's share
};

// The shapes of the picture named `iconName` (upper or lower case), back to
// front; empty when the name has no picture of its own (drawn as a relic).
std::span<const IconShape> IconShapesOf(std::string_view iconName);
// The names that have a picture of their own, in lower case.
std::vector<std::string_view> PicturedIconNames();

// The picture on a screen, fitted into the widget's rect ("" : nothing drawn).
class MemoricallIconView : public gui::Widget {
  RF_COMPONENT(MemoricallIconView)
 public:
  std::string memoricallIcon;
  MemoricallIconView() { raycastTarget = false; }
  void Tune(Tuner& t) override;
  void Paint(gui::Painter& p, const gui::PaintContext& c) override;

 private:
  void PaintRelic(gui::Painter& p, const gui::PaintContext& c) const;
  std::vector<Vec2> outline_;  // scratch, kept between paints
};

// The picture in the world, made on SetIcon: one sprite child per shape
// ("Icon Shape 0", ...), or for a name without a picture the relic's three
// (halo, ring, gem), coloured from the name. Children of the other kind, or
// left over from a bigger picture, are hidden.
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
  void BuildRelic();
  void BuildShapes(std::span<const IconShape> shapes);
  // Hides the children named `prefix` + index from `from` on.
  void HideChildren(const char* prefix, size_t from);
  SpriteRenderer& ChildSprite(const std::string& name);
  bool built_ = false;
};

}  // namespace rf
