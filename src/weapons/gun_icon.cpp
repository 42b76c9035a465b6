#include "weapons/gun_icon.h"

#include "platform/tuning.h"

namespace rf {

// Placeholder bodies: the icons' content and drawing are filled in with the
// gun family.
void GunIconPart::Tune(Tuner& t) { (void)t; }
void GunIcon::Tune(Tuner& t) { t("name", name); }

namespace GunIcons {
const GunIcon* Find(std::string_view) { return nullptr; }
void Validate() {}
}  // namespace GunIcons

void GunIconView::Tune(Tuner& t) {
  t("weaponIcon", weaponIcon);
}

void GunIconView::Paint(gui::Painter& p, const gui::PaintContext& c) {
  Rect r = c.rect;
  p.Box(r, tint.WithAlpha(tint.a * c.alpha * 0.5f), r.height() * 0.2f);
}

void GunPicture::Tune(Tuner& t) {
  t("weaponIcon", weaponIcon)("scale", scale, Range{0.01f, 100})("sortingLayerName", sortingLayerName)(
      "sortingOrder", sortingOrder, Range{-1000, 1000});
}
void GunPicture::Awake() {}
void GunPicture::SetIcon(std::string_view name) { weaponIcon = std::string(name); }

}  // namespace rf
