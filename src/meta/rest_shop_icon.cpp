/*
 * Draws the offers' pictures from discs, rings, boxes and triangles, without image files. Paint
 * sets up a Pen on the widget's middle, looks iconName up in kPictures and calls the matching draw
 * function, or Crystal when none matches. The draw functions use units of half the widget's
 * shorter side, and the Pen turns them into painter positions and applies the fade. Shapes are
 * painted in call order, so later ones cover earlier ones.
 */
#include "meta/rest_shop_icon.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/palette.h"
#include "platform/tuning.h"

namespace rf {

namespace {
using palette::kAlly;
using palette::kCrystal;
using palette::kEnemy;
using palette::kHeal;
using palette::kPlayer;

// What each picture needs: the middle of the widget, a unit (the picture's
// half size) and the fade.
struct Pen {
  // Held by reference, so a Pen must not outlive the Paint call that made it.
  gui::Painter& p;
  Vec2 at;
  float r;
  float alpha;
  // The three opacities multiply: an opaque colour with a = 0.5 under a fade of 0.5 comes out at
  // 0.25.
  Color C(Color c, float a = 1) const { return c.WithAlpha(c.a * a * alpha); }
  // With the middle at (50, 50) and r = 20, P(0.5, -0.5) is (60, 40). Negative y is up.
  Vec2 P(float x, float y) const { return at + Vec2{x * r, y * r}; }
  void Box(float x0, float y0, float x1, float y1, Color c, float corner = 0.1f) const {
    p.Box(Rect{P(x0, y0), P(x1, y1)}, C(c), corner * r);
  }
};

// A round drone body with two rotors over it, its eye in `eye`.
void DroneBody(const Pen& d, Color shell, Color eye) {
  d.p.Disc(d.P(-0.55f, -0.55f), d.r * 0.22f, d.C(shell, 0.55f));
  d.p.Disc(d.P(0.55f, -0.55f), d.r * 0.22f, d.C(shell, 0.55f));
  d.p.Disc(d.at, d.r * 0.5f, d.C(shell));
  d.p.Ring(d.at, d.r * 0.5f, d.r * 0.08f, d.C(palette::kText, 0.6f));
  d.p.Disc(d.at, d.r * 0.2f, d.C(eye));
}

void Heal(const Pen& d) {
  d.p.Disc(d.at, d.r * 0.85f, d.C(kHeal, 0.2f));
  d.Box(-0.2f, -0.62f, 0.2f, 0.62f, kHeal);
  d.Box(-0.62f, -0.2f, 0.62f, 0.2f, kHeal);
}

void AttackerDrone(const Pen& d) {
  // Drawn before the body, which has radius 0.5 and so hides the barrel's upper end.
  d.Box(-0.08f, 0.3f, 0.08f, 0.85f, palette::kShot);  // the barrel under it
  DroneBody(d, kPlayer, kEnemy);
}

void GunHolder(const Pen& d) {
  d.p.Ring(d.at, d.r * 0.85f, d.r * 0.06f, d.C(kCrystal, 0.5f));
  d.Box(-0.6f, -0.25f, 0.55f, 0.05f, kPlayer);   // the body of the gun
  d.Box(0.55f, -0.2f, 0.8f, -0.02f, kPlayer);    // its muzzle
  d.Box(-0.45f, 0.05f, -0.2f, 0.5f, kPlayer);    // its grip
  d.Box(-0.05f, 0.05f, 0.05f, 0.25f, kCrystal);  // its trigger
}

void HealerDrone(const Pen& d) {
  DroneBody(d, kAlly, kHeal);
  // The cross comes after the body, whose eye would otherwise cover it.
  d.Box(-0.07f, -0.2f, 0.07f, 0.2f, palette::kText);
  d.Box(-0.2f, -0.07f, 0.2f, 0.07f, palette::kText);
}

void MemoricallHolder(const Pen& d) {
  d.p.Disc(d.at, d.r * 0.85f, d.C(palette::kBoss, 0.22f));
  d.p.Ring(d.at, d.r * 0.62f, d.r * 0.14f, d.C(palette::kBoss));
  d.p.Triangle(d.P(0, -0.35f), d.P(0.25f, 0), d.P(-0.25f, 0), d.C(kCrystal));
  d.p.Triangle(d.P(0, 0.35f), d.P(-0.25f, 0), d.P(0.25f, 0), d.C(kCrystal, 0.75f));
}

void LauncherDrone(const Pen& d) {
  DroneBody(d, palette::kEnemyAlt, kCrystal);
  // Two small rockets under its wings.
  for (float x : {-0.62f, 0.62f}) {
    // For x = -0.62 the rocket spans -0.70 to -0.54, and its nose starts where the box ends, at
    // 0.2.
    d.Box(x - 0.08f, 0.2f, x + 0.08f, 0.7f, palette::kText);
    d.p.Triangle(d.P(x, 0.05f), d.P(x + 0.1f, 0.2f), d.P(x - 0.1f, 0.2f), d.C(kEnemy));
  }
}

void UpgradeCards(const Pen& d) {
  // Three cards fanned out, the front one with a star.
  const std::array<float, 3> shifts = {-0.3f, 0, 0.3f};
  const std::array<Color, 3> colors = {palette::kExperience, kPlayer, kCrystal};
  for (size_t i = 0; i < shifts.size(); ++i) {
    // The middle card sits 0.15 higher. Cards are 0.6 wide and 0.3 apart, so each covers half of
    // the one before it.
    float x = shifts[i], y = (i == 1 ? -0.1f : 0.05f);
    d.Box(x - 0.3f, y - 0.45f, x + 0.3f, y + 0.45f, colors[i], 0.12f);
    d.p.BoxOutline(Rect{d.P(x - 0.3f, y - 0.45f), d.P(x + 0.3f, y + 0.45f)}, d.C(palette::kTextDark), d.r * 0.12f,
                   d.r * 0.05f);
  }
  // The star is two opposed triangles centred on x = 0.3, the last card's shift; moving that card
  // means moving these too.
  d.p.Triangle(d.P(0.3f, -0.25f), d.P(0.45f, 0.15f), d.P(0.15f, 0.15f), d.C(palette::kText));
  d.p.Triangle(d.P(0.3f, 0.28f), d.P(0.15f, -0.1f), d.P(0.45f, -0.1f), d.C(palette::kText));
}

void DefenderDrone(const Pen& d) {
  // A shield arc over a blue drone.
  d.p.Pie(d.at, d.r * 0.9f, 200, 140, d.C(kPlayer, 0.35f));
  // Painted over the pie, so only the part of the shield beyond the body's radius stays clear of
  // it.
  DroneBody(d, palette::kAccentDark, kPlayer);
}

void Crystal(const Pen& d) {
  d.p.Triangle(d.P(0, -0.7f), d.P(0.45f, 0), d.P(-0.45f, 0), d.C(kCrystal));
  d.p.Triangle(d.P(0, 0.7f), d.P(-0.45f, 0), d.P(0.45f, 0), d.C(kCrystal, 0.7f));
}

struct Picture {
  std::string_view name;
  void (*draw)(const Pen&);
};
// Both IsRestShopIcon and Paint search this table, so a new picture needs just one entry; names
// must match exactly.
constexpr Picture kPictures[] = {{"heal", Heal},
                                 {"attacker_drone", AttackerDrone},
                                 {"gun_holder", GunHolder},
                                 {"healer_drone", HealerDrone},
                                 {"memoricall_holder", MemoricallHolder},
                                 {"launcher_drone", LauncherDrone},
                                 {"upgrade_cards", UpgradeCards},
                                 {"defender_drone", DefenderDrone}};
}  // namespace

bool IsRestShopIcon(const std::string& iconName) {
  return std::any_of(std::begin(kPictures), std::end(kPictures), [&](const Picture& p) { return p.name == iconName; });
}

void RestShopIconView::Tune(Tuner& t) { t("iconName", iconName); }

void RestShopIconView::Paint(gui::Painter& p, const gui::PaintContext& c) {
  // The shorter side keeps the picture undistorted: an 80 by 40 widget gives r = 20.
  Pen pen{p, c.rect.center(), std::min(c.rect.width(), c.rect.height()) * 0.5f, c.alpha};
  for (const Picture& picture : kPictures)
    if (picture.name == iconName) {
      picture.draw(pen);
      return;
    }
  Crystal(pen);
}

}  // namespace rf
