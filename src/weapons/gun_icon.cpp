#include "weapons/gun_icon.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "platform/content.h"
#include "platform/scene.h"
#include "platform/sprite_outline.h"
#include "platform/theme.h"
#include "platform/tuning.h"

namespace rf {

namespace {
constexpr const char* kAsset = "Gun Icons";

// The whole asset: every gun's picture.
struct GunIconSet {
  std::vector<GunIcon> Icons;
  void Tune(Tuner& t) { t("Icons", Icons); }
};

std::unique_ptr<GunIconSet>& Loaded() {
  static std::unique_ptr<GunIconSet> set;
  return set;
}

void CheckSet(const GunIconSet& set, const std::string& where) {
  std::string problems;
  std::set<std::string> names;
  for (size_t i = 0; i < set.Icons.size(); ++i) {
    const GunIcon& icon = set.Icons[i];
    std::string at = where + ": Icons[" + std::to_string(i) + "]";
    if (icon.name.empty())
      problems += at + ".name: an icon needs a name\n";
    else if (!names.insert(icon.name).second)
      problems += at + ".name: \"" + icon.name + "\" is used twice\n";
    if (icon.parts.empty()) problems += at + ".parts: an icon needs at least one part\n";
  }
  if (!problems.empty()) {
    problems.pop_back();
    throw ContentError(problems);
  }
}

const GunIconSet& Set() {
  auto& set = Loaded();
  if (!set) {
    auto fresh = std::make_unique<GunIconSet>();
    Content::LoadInto(kAsset, *fresh);
    CheckSet(*fresh, Content::PathOf(kAsset));
    set = std::move(fresh);
  }
  return *set;
}

// The outline of a part in the icon's unit frame (x forward, y up), turned
// and placed; the renderer's own shapes, so the hand and the screens agree.
void PartOutline(const GunIconPart& part, std::vector<Vec2>& out) {
  out.clear();
  SpriteOutlineShape s;
  s.shape = part.shape;
  s.half = part.size * 0.5f;
  s.cornerRadius = part.cornerRadius;
  s.sides = part.sides;
  SpriteOutline(s, 24, out);
  const float rad = part.rotation * kPi / 180.0f;
  const float c = std::cos(rad), sn = std::sin(rad);
  for (Vec2& p : out) p = part.position + Vec2{p.x * c - p.y * sn, p.x * sn + p.y * c};
}

// A scratch list of points, kept for its capacity: painting allocates nothing.
std::vector<Vec2>& Scratch() {
  static std::vector<Vec2> pts;
  return pts;
}

Rect Bounds(const GunIcon& icon) {
  std::vector<Vec2>& pts = Scratch();
  Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (const GunIconPart& part : icon.parts) {
    PartOutline(part, pts);
    for (Vec2 p : pts) {
      r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
      r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
  }
  return r;
}
}  // namespace

void GunIconPart::Tune(Tuner& t) {
  t("shape", shape,
    {{"box", SpriteShape::Box},
     {"circle", SpriteShape::Circle},
     {"capsule", SpriteShape::Capsule},
     {"polygon", SpriteShape::Polygon},
     {"triangle", SpriteShape::Polygon}});
  t("position", position, Range{-2, 2})("size", size, Range{0.001, 4})("rotation", rotation, Range{-360, 360});
  t("color", color)("cornerRadius", cornerRadius, Range{0, 1})("sides", sides, Range{3, 16});
  // A colour may be a role of the game's palette ("player", "crystal", ...),
  // lightened or darkened by "shade" (1 keeps it).
  if (!t.reading()) return;
  if (t.Has("paletteColor")) {
    std::string role;
    t("paletteColor", role);
    Color named;
    if (NamedColors::Find(role, named))
      color = named.WithAlpha(named.a * color.a);
    else
      t.Fail("paletteColor", "unknown palette colour \"" + role + "\"");
  }
  if (t.Has("shade")) {
    float shade = 1;
    t("shade", shade, Range{0, 3});
    color = {std::min(1.0f, color.r * shade), std::min(1.0f, color.g * shade), std::min(1.0f, color.b * shade),
             color.a};
  }
}

void GunIcon::Tune(Tuner& t) { t("name", name)("parts", parts); }

namespace GunIcons {
const GunIcon* Find(std::string_view name) {
  for (const GunIcon& icon : Set().Icons)
    if (icon.name == name) return &icon;
  return nullptr;
}
void Validate() { (void)Set(); }
}  // namespace GunIcons

// ---- On a screen.

void GunIconView::Tune(Tuner& t) {
  t("weaponIcon", weaponIcon);
  t("tint", tint);
}

void GunIconView::Paint(gui::Painter& p, const gui::PaintContext& c) {
  const Rect r = c.rect;
  const Color shade = tint.WithAlpha(tint.a * c.alpha);
  const GunIcon* icon = GunIcons::Find(weaponIcon);
  if (!icon) {
    p.Box(r, shade.WithAlpha(shade.a * 0.5f), r.height() * 0.2f);
    return;
  }
  // Fit the picture's bounds into the rect (a little margin), keeping its shape.
  const Rect b = Bounds(*icon);
  const float w = std::max(b.width(), 1e-3f), h = std::max(b.height(), 1e-3f);
  const float k = std::min(r.width() * 0.9f / w, r.height() * 0.9f / h);
  const Vec2 mid = b.center(), at = r.center();
  auto toScreen = [&](Vec2 v) { return Vec2{at.x + (v.x - mid.x) * k, at.y - (v.y - mid.y) * k}; };
  std::vector<Vec2>& pts = Scratch();
  for (const GunIconPart& part : icon->parts) {
    PartOutline(part, pts);
    if (pts.size() < 3) continue;
    const Color col{part.color.r * shade.r, part.color.g * shade.g, part.color.b * shade.b, part.color.a * shade.a};
    // Every shape is convex: a fan from its centre fills it.
    Vec2 centre{};
    for (Vec2 q : pts) centre = centre + q;
    centre = centre * (1.0f / static_cast<float>(pts.size()));
    const Vec2 o = toScreen(centre);
    for (size_t i = 0; i < pts.size(); ++i) p.Triangle(o, toScreen(pts[i]), toScreen(pts[(i + 1) % pts.size()]), col);
  }
}

// ---- In the world.

void GunPicture::Tune(Tuner& t) {
  t("weaponIcon", weaponIcon)("scale", scale, Range{0.01f, 100})("sortingLayerName", sortingLayerName)(
      "sortingOrder", sortingOrder, Range{-1000, 1000});
}

void GunPicture::Awake() { Build(); }

void GunPicture::SetIcon(std::string_view name) {
  weaponIcon = std::string(name);
  Build();
}

void GunPicture::Build() {
  for (auto& part : parts_)
    if (part) Destroy(part.get());
  parts_.clear();
  renderers_.clear();
  mirrored_ = false;
  icon_ = GunIcons::Find(weaponIcon);
  if (!icon_) return;
  const GunIcon* icon = icon_;
  parts_.reserve(icon->parts.size());
  renderers_.reserve(icon->parts.size());
  for (const GunIconPart& part : icon->parts) {
    GameObject* o = scene().CreateObject("GunPart", &gameObject());
    // Only a picture: nothing of it is part of the simulation.
    o->SetShowOnly(true);
    o->SetLocalPosition(part.position * scale);
    o->SetLocalRotation(part.rotation);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->shape = part.shape;
    r->size = part.size * scale;
    r->color = part.color;
    r->cornerRadius = part.cornerRadius * scale;
    r->sides = part.sides;
    r->sortingLayerName = sortingLayerName;
    r->sortingOrder = sortingOrder;
    parts_.push_back(RefTo(o));
    renderers_.push_back(RefTo(r));
  }
}

// The player mirrors the gun's first picture when it aims to the left (its
// flipY); the other parts follow, reflected about the gun's axis.
void GunPicture::LateUpdate() {
  if (renderers_.empty() || !renderers_[0]) return;
  const bool flip = renderers_[0]->flipY;
  if (flip == mirrored_) return;
  mirrored_ = flip;
  const GunIcon* icon = icon_;
  if (!icon) return;
  for (size_t i = 0; i < parts_.size() && i < icon->parts.size(); ++i) {
    if (!parts_[i] || !renderers_[i]) continue;
    const GunIconPart& part = icon->parts[i];
    Vec2 at = part.position * scale;
    parts_[i]->SetLocalPosition(flip ? Vec2{at.x, -at.y} : at);
    parts_[i]->SetLocalRotation(flip ? -part.rotation : part.rotation);
    renderers_[i]->flipY = flip;
  }
}

}  // namespace rf
