/*
 * Paints one of four animated scenes inside the widget's rectangle. Update only advances clock_,
 * and Paint picks the painter by theme. The painters work out each shape from the clock, the
 * item's index and constants, so no state is kept per ember, flake or ring. Later shapes cover
 * earlier ones, which makes the order of the calls part of the picture. Each colour's alpha is
 * scaled by the context's alpha, so the scene fades as a whole.
 */
#include "ui/chapter_theme_view.h"

#include <algorithm>
#include <cmath>

#include "common/palette.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {

namespace {
constexpr int kEmbers = 14;
constexpr int kFlakes = 22;
constexpr int kRings = 5;

// A fixed scatter in 0..1 for item i (the same every frame and every run).
float Scatter(int i, float salt) {
  // Each salt gives a different sequence, so an ember's speed, start, place and size vary
  // independently.
  float v = std::sin(static_cast<float>(i) * 12.9898f + salt * 78.233f) * 43758.547f;
  // Floor rounds down for negatives too, so -2.3 gives -2.3 + 3 = 0.7 and the result stays in
  // range.
  return v - std::floor(v);
}

// Turns fractions of r into a point, y running down from the top: in a 200 by 100 rect at (10,
// 20), (0.5, 0.62) is (110, 82).
Vec2 At(const Rect& r, float x, float y) { return {r.min.x + x * r.width(), r.min.y + y * r.height()}; }
}  // namespace

void ChapterThemeView::Tune(Tuner& t) {
  t("theme", theme);
  // Checked only when reading; for any other name set from code, Paint falls back to the coast.
  if (t.reading() && theme != "coast" && theme != "hollow" && theme != "spire" && theme != "endless")
    t.Fail("theme", "is \"" + theme + "\"; a theme is one of coast, hollow, spire, endless");
}

void ChapterThemeView::Update() { clock_ += Time::unscaledDeltaTime(); }

void ChapterThemeView::Paint(gui::Painter& p, const gui::PaintContext& c) {
  const Rect& r = c.rect;
  if (r.width() <= 0 || r.height() <= 0) return;
  if (theme == "hollow")
    PaintHollow(p, r, c.alpha);
  else if (theme == "spire")
    PaintSpire(p, r, c.alpha);
  else if (theme == "endless")
    PaintEndless(p, r, c.alpha);
  else
    PaintCoast(p, r, c.alpha);
}

void ChapterThemeView::PaintCoast(gui::Painter& p, const Rect& r, float a) const {
  float h = r.height();
  Vec2 sun = At(r, 0.5f, 0.62f);
  p.Disc(sun, h * 0.34f, palette::kEnemyAlt.WithAlpha(0.10f * a));
  p.Disc(sun, h * 0.22f, palette::kEnemyAlt.WithAlpha(0.55f * a));
  p.Disc(sun, h * 0.16f, palette::kCrystal.WithAlpha(0.8f * a));
  // The sea covers the sun's lower half; bands of light ripple on it.
  p.Box({At(r, 0.02f, 0.66f), At(r, 0.98f, 0.98f)}, palette::kBackgroundEdge.WithAlpha(0.95f * a), h * 0.04f);
  for (int i = 0; i < 4; ++i) {
    float y = 0.7f + 0.07f * static_cast<float>(i);
    // The bands get shorter going down, from about 0.16 to 0.07 half width; the ripple of 0.02 is
    // smaller than that, so none turns inside out.
    float half = 0.16f - 0.03f * static_cast<float>(i) + 0.02f * std::sin(clock_ * 1.3f + static_cast<float>(i));
    p.Box({At(r, 0.5f - half, y), At(r, 0.5f + half, y + 0.012f)}, palette::kEnemyAlt.WithAlpha(0.45f * a), 2);
  }
  for (int i = 0; i < kEmbers; ++i) {
    // Rise runs from 0 to 1 and starts over, taking 10 to 20 seconds. Alpha falls to 0 as it nears
    // 1, which hides the jump back to the shore.
    float rise = std::fmod(clock_ * (0.05f + 0.05f * Scatter(i, 1)) + Scatter(i, 2), 1.0f);
    Vec2 e = At(r, 0.1f + 0.8f * Scatter(i, 3) + 0.02f * std::sin(clock_ + static_cast<float>(i)), 0.68f - 0.6f * rise);
    p.Disc(e, h * (0.008f + 0.01f * Scatter(i, 4)), palette::kCrystal.WithAlpha((1 - rise) * 0.9f * a));
  }
}

void ChapterThemeView::PaintHollow(gui::Painter& p, const Rect& r, float a) const {
  float h = r.height();
  Color ash = palette::kTextDim, dark = palette::kBackgroundEdge;
  p.Box({At(r, 0.02f, 0.78f), At(r, 0.98f, 0.98f)}, ash.WithAlpha(0.25f * a), h * 0.04f);
  // Three bare trees: a trunk and a few branches each.
  const float xs[] = {0.25f, 0.52f, 0.78f}, tall[] = {0.55f, 0.68f, 0.5f};
  for (int t = 0; t < 3; ++t) {
    float x = xs[t], top = 0.8f - tall[t], w = 0.018f;
    p.Box({At(r, x - w, top), At(r, x + w, 0.8f)}, dark.WithAlpha(a), 3);
    for (int b = 0; b < 3; ++b) {
      // Adding the tree's index flips the sides from one tree to the next, so neighbours don't
      // look alike.
      float y = top + 0.1f + 0.12f * static_cast<float>(b), side = (b + t) % 2 ? 1.0f : -1.0f;
      Vec2 root = At(r, x, y), tip = At(r, x + side * 0.09f, y - 0.1f);
      p.Triangle(root + Vec2{0, -h * 0.012f}, root + Vec2{0, h * 0.012f}, tip, dark.WithAlpha(a));
    }
  }
  for (int i = 0; i < kFlakes; ++i) {
    // Flakes keep their alpha all the way and start over at 0.8, just below the ground's upper
    // edge at 0.78.
    float fall = std::fmod(clock_ * (0.03f + 0.04f * Scatter(i, 5)) + Scatter(i, 6), 1.0f);
    Vec2 f = At(r, Scatter(i, 7) + 0.03f * std::sin(clock_ * 0.8f + static_cast<float>(i)), 0.05f + 0.75f * fall);
    p.Disc(f, h * 0.007f, ash.WithAlpha(0.7f * a));
  }
  p.Disc(At(r, 0.5f, 0.3f), h * 0.09f, palette::kEnemy.WithAlpha(0.12f * a));  // a dull red moon through the ash
}

void ChapterThemeView::PaintSpire(gui::Painter& p, const Rect& r, float a) const {
  Color glass = palette::kPlayer, light = palette::kText;
  // Stacked shards, narrowing to the top.
  for (int k = 0; k < 5; ++k) {
    // Each shard is 0.19 tall but stands only 0.15 above the last, so neighbours overlap by 0.04;
    // the top one ends at 0.06.
    float y0 = 0.85f - 0.15f * static_cast<float>(k), y1 = y0 - 0.19f;
    float half = 0.16f - 0.028f * static_cast<float>(k);
    Color fill = glass.WithAlpha((0.18f + 0.08f * static_cast<float>(k % 2)) * a);
    p.Triangle(At(r, 0.5f - half, y0), At(r, 0.5f + half, y0), At(r, 0.5f, y1), fill);
  }
  // A pulse of light climbs the spire and starts again.
  float climb = std::fmod(clock_ * 0.35f, 1.0f);
  p.Disc(At(r, 0.5f, 0.85f - 0.78f * climb), r.height() * 0.03f, light.WithAlpha((1 - climb) * 0.9f * a));
  for (int i = 0; i < 8; ++i) {
    // Eight steps of 0.785 make about one full turn, so the small shards are spread evenly round a
    // flat ellipse.
    float turn = clock_ * 0.4f + static_cast<float>(i) * 0.785f;
    Vec2 s = At(r, 0.5f + 0.3f * std::cos(turn), 0.5f + 0.12f * std::sin(turn));
    float q = r.height() * 0.018f;
    p.Triangle(s + Vec2{0, -q * 1.6f}, s + Vec2{q, 0}, s + Vec2{-q, 0}, glass.WithAlpha(0.6f * a));
  }
}

void ChapterThemeView::PaintEndless(gui::Painter& p, const Rect& r, float a) const {
  Vec2 centre = r.center();
  float reach = std::min(r.width(), r.height()) * 0.48f;
  for (int i = 0; i < kRings; ++i) {
    // The rings start a fifth of a cycle apart: each takes 4 seconds to widen, so a new one leaves
    // the centre every 0.8 seconds as the oldest fades out.
    float grow = std::fmod(clock_ * 0.25f + static_cast<float>(i) / kRings, 1.0f);
    p.Ring(centre, reach * grow, std::max(1.0f, reach * 0.03f), palette::kBoss.WithAlpha((1 - grow) * 0.8f * a));
  }
  p.Disc(centre, reach * 0.08f, palette::kDanger.WithAlpha(0.8f * a));
}

}  // namespace rf
