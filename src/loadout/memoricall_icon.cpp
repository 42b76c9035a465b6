#include "loadout/memoricall_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/memoricall.h"
#include "platform/scene.h"
#include "platform/tuning.h"

namespace rf {

namespace {
// A bright colour from a hue in [0, 1).
Color FromHue(float h) {
  float r = 0.5f + 0.5f * std::cos(6.2831853f * (h + 0.0f));
  float g = 0.5f + 0.5f * std::cos(6.2831853f * (h + 0.33f));
  float b = 0.5f + 0.5f * std::cos(6.2831853f * (h + 0.67f));
  return Color{0.35f + 0.65f * r, 0.35f + 0.65f * g, 0.35f + 0.65f * b, 1};
}
}  // namespace

const std::string& IconOf(const Memoricall& memo) {
  return memo.memoricallIcon.empty() ? memo.MemoricallId : memo.memoricallIcon;
}

RelicColors RelicColorsOf(std::string_view iconName) {
  uint32_t h = 2166136261u;  // FNV-1a over the name: stable across runs and builds
  for (unsigned char c : iconName) h = (h ^ c) * 16777619u;
  float hue = static_cast<float>(h % 1000) / 1000.0f;
  return {FromHue(hue), FromHue(hue + 0.5f > 1 ? hue - 0.5f : hue + 0.5f)};
}

void MemoricallIconView::Tune(Tuner& t) { t("memoricallIcon", memoricallIcon); }

void MemoricallIconView::Paint(gui::Painter& p, const gui::PaintContext& c) {
  if (memoricallIcon.empty()) return;
  RelicColors col = RelicColorsOf(memoricallIcon);
  Vec2 at = c.rect.center();
  float r = std::min(c.rect.width(), c.rect.height()) * 0.42f;
  p.Disc(at, r, col.ring.WithAlpha(0.25f * c.alpha));
  p.Ring(at, r * 0.8f, r * 0.22f, col.ring.WithAlpha(c.alpha));
  p.Triangle(at + Vec2{0, -r * 0.5f}, at + Vec2{r * 0.42f, 0}, at + Vec2{-r * 0.42f, 0}, col.gem.WithAlpha(c.alpha));
  p.Triangle(at + Vec2{0, r * 0.5f}, at + Vec2{-r * 0.42f, 0}, at + Vec2{r * 0.42f, 0},
             col.gem.WithAlpha(0.75f * c.alpha));
}

void MemoricallPicture::Tune(Tuner& t) {
  t("memoricallIcon", memoricallIcon)("scale", scale, Range{0.01f, 100})("sortingLayerName", sortingLayerName);
}

void MemoricallPicture::Awake() {
  if (!memoricallIcon.empty()) Build();
}

void MemoricallPicture::SetIcon(std::string_view name) {
  memoricallIcon = std::string(name);
  Build();
}

void MemoricallPicture::Build() {
  RelicColors col = RelicColorsOf(memoricallIcon);
  struct Part {
    const char* name;
    SpriteShape shape;
    float size;
    Color color;
    int order;
  };
  const Part parts[] = {{"Relic Halo", SpriteShape::Circle, 1.3f, col.ring.WithAlpha(0.25f), 0},
                        {"Relic Ring", SpriteShape::Ring, 1.0f, col.ring, 1},
                        {"Relic Gem", SpriteShape::Polygon, 0.55f, col.gem, 2}};
  for (const Part& part : parts) {
    GameObject* o = built_ ? gameObject().Find(part.name) : nullptr;
    if (!o) o = scene().CreateObject(part.name, &gameObject());
    auto* r = o->GetComponent<SpriteRenderer>();
    if (!r) r = o->AddComponent<SpriteRenderer>();
    r->shape = part.shape;
    r->sides = 4;
    r->innerRatio = 0.7f;
    r->size = Vec2{part.size, part.size} * scale;
    r->color = part.color;
    r->sortingLayerName = sortingLayerName;
    r->sortingOrder = part.order;
  }
  built_ = true;
}

}  // namespace rf
