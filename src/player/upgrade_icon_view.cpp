/*
 * Paints an icon in layers: a backing disc, a thin rim, then the named shape on top. All sizes
 * derive from the smaller side of the widget's rectangle, so the picture scales with the widget
 * and stays centred. Colours are multiplied by the context's alpha, so the whole icon fades
 * together.
 */
#include "player/upgrade_icon_view.h"

#include <algorithm>
#include <cmath>

#include "platform/gui_builder.h"

namespace rf {

namespace {
// Multiplying keeps the colour's own transparency: alpha 0.5 drawn at 0.5 gives 0.25.
Color Faded(Color c, float alpha) { return c.WithAlpha(c.a * alpha); }

// Corner k of a regular shape with `n` corners, the first at the top.
Vec2 Corner(Vec2 center, float radius, int k, int n, float turn = 0) {
  // Y grows downward here, so -90 degrees points up and corners run clockwise: with n = 4, corner
  // 1 is on the right.
  float a = (-90.0f + turn + 360.0f * static_cast<float>(k) / static_cast<float>(n)) * kDeg2Rad;
  return center + Vec2{std::cos(a), std::sin(a)} * radius;
}
}  // namespace

void UpgradeIconView::Paint(gui::Painter& p, const gui::PaintContext& c) {
  Vec2 center = c.rect.center();
  float r = std::min(c.rect.width(), c.rect.height()) * 0.5f;
  if (r <= 0) return;
  Color back = Faded(icon.back, c.alpha), col = Faded(icon.color, c.alpha);
  p.Disc(center, r, back);
  // The rim is at least one unit thick: a radius of 50 gives 3, while a radius of 10 would give
  // only 0.6.
  p.Ring(center, r, std::max(1.0f, r * 0.06f), Faded(icon.color.WithAlpha(0.45f), c.alpha));
  float s = r * 0.62f;  // the shape's radius
  const std::string& shape = icon.shape;
  // Tuning accepts 0 points, but a closed shape needs three corners and Corner divides by n.
  int n = std::max(3, icon.points);
  if (shape == "ring") {
    p.Ring(center, s, s * 0.35f, col);
  } else if (shape == "star") {
    float inner = s * 0.45f;
    for (int k = 0; k < n; ++k) {
      Vec2 tip = Corner(center, s, k, n), next = Corner(center, s, k + 1, n);
      // Inner corners lie halfway between tips, hence the doubled count. With five points the
      // first tip is at -90 degrees, the notch at -54 and the next tip at -18.
      Vec2 mid = Corner(center, inner, 2 * k + 1, 2 * n);
      p.Triangle(center, tip, mid, col);
      p.Triangle(center, mid, next, col);
    }
  } else if (shape == "polygon") {
    for (int k = 0; k < n; ++k) p.Triangle(center, Corner(center, s, k, n), Corner(center, s, k + 1, n), col);
  } else if (shape == "cross") {
    float w = s * 0.34f;
    p.Box({{center.x - w, center.y - s}, {center.x + w, center.y + s}}, col, w * 0.4f);
    p.Box({{center.x - s, center.y - w}, {center.x + s, center.y + w}}, col, w * 0.4f);
  } else if (shape == "arrow") {
    // An upward arrow: a head and a shaft.
    p.Triangle({center.x, center.y - s}, {center.x + s * 0.8f, center.y}, {center.x - s * 0.8f, center.y}, col);
    // The shaft starts one unit above the base of the head, so the two overlap without a seam.
    p.Box({{center.x - s * 0.3f, center.y - 1}, {center.x + s * 0.3f, center.y + s}}, col, s * 0.1f);
  } else if (shape == "bolt") {
    p.Triangle({center.x + s * 0.25f, center.y - s}, {center.x - s * 0.55f, center.y + s * 0.15f},
               {center.x + s * 0.05f, center.y + s * 0.05f}, col);
    // The first triangle turned half a circle about the centre: every offset has its sign
    // reversed.
    p.Triangle({center.x - s * 0.25f, center.y + s}, {center.x + s * 0.55f, center.y - s * 0.15f},
               {center.x - s * 0.05f, center.y - s * 0.05f}, col);
  } else {
    // Also the fallback: "circle" and any unknown shape name end up here.
    p.Disc(center, s, col);
  }
}

}  // namespace rf
