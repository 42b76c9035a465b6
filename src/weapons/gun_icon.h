#pragma once
// A gun's picture, drawn by code: a few coloured parts (boxes, discs,
// capsules, triangles) in a unit frame about the gun's grip, read from the
// content asset "Gun Icons" (content/gun_icons.json) by the name a gun
// template gives as its `weaponIcon`:
//
//   { "Icons": [ { "name": "SMG", "parts": [
//       { "shape": "box", "position": [0.1, 0], "size": [0.8, 0.22], "color": "#9fb4d8", "cornerRadius": 0.04 },
//       ... ] } ] }
//
// The same description draws the gun in the hand (GunPicture on the gun's
// "Sprite" child), on a gun holder lying in the arena (GunPicture), and on
// every screen that shows a gun (GunIconView: the HUD, the gun shop, the
// holder's get button).
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/render_data.h"
#include "platform/slab.h"

namespace rf {

struct GunIconPart {
  SpriteShape shape = SpriteShape::Box;  // box, circle, capsule or polygon (triangle with sides 3)
  Vec2 position;                         // centre, in the icon's unit frame (x forward, y up)
  Vec2 size{1, 1};
  float rotation = 0;  // degrees
  Color color;
  float cornerRadius = 0;
  int sides = 3;
  void Tune(Tuner& t);
};

struct GunIcon {
  std::string name;
  std::vector<GunIconPart> parts;
  void Tune(Tuner& t);
};

namespace GunIcons {
// The icon of this name, or null when content has none (callers draw a plain
// placeholder). Loads "Gun Icons" on first use.
const GunIcon* Find(std::string_view name);
// Checks the asset (names unique, shapes known, sizes in range); throws
// ContentError naming the file and the entry.
void Validate();
}  // namespace GunIcons

// The gun's picture on a screen, fitted into the widget's rect.
class GunIconView : public gui::Widget {
  RF_COMPONENT(GunIconView)
 public:
  std::string weaponIcon;  // the name in "Gun Icons"
  Color tint{1, 1, 1, 1};  // multiplies every part (a locked gun is drawn dark)
  GunIconView() { raycastTarget = false; }
  void Tune(Tuner& t) override;
  void Paint(gui::Painter& p, const gui::PaintContext& c) override;
};

// The gun's picture in the world: on Awake (and on every SetIcon) it makes
// one child per part, each with a SpriteRenderer, scaled by `scale`.
class GunPicture : public Component {
  RF_COMPONENT(GunPicture)
 public:
  std::string weaponIcon;
  float scale = 1;
  std::string sortingLayerName = "Player";
  int sortingOrder = 1;
  void Tune(Tuner& t) override;
  void Awake() override;
  // Mirrors the parts when the first one is flipped (the player aiming left).
  void LateUpdate() override;
  // Shows another gun (a holder learns its gun after it was made).
  void SetIcon(std::string_view name);

 private:
  void Build();
  const GunIcon* icon_ = nullptr;
  // From the slab, like the objects they point at: a holder that builds its
  // picture mid-stage takes no memory from the heap.
  std::vector<Ref<GameObject>, slab::Allocator<Ref<GameObject>>> parts_;
  std::vector<Ref<SpriteRenderer>, slab::Allocator<Ref<SpriteRenderer>>> renderers_;
  bool mirrored_ = false;
};

}  // namespace rf
