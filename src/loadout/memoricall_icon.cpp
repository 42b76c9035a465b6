#include "loadout/memoricall_icon.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "common/memoricall.h"
#include "platform/scene.h"
#include "platform/sprite_outline.h"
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

// ---- The shapes the pictures are made of (centre x, y; width, height; ...).
constexpr IconShape B(float x, float y, float w, float h, float rot, uint32_t rgb) {
  return {SpriteShape::Box, {x, y}, {w, h}, rot, Color::Hex(rgb)};
}
constexpr IconShape E(float x, float y, float w, float h, float rot, uint32_t rgb, float alpha = 1) {
  return {SpriteShape::Circle, {x, y}, {w, h}, rot, Color::Hex(rgb, alpha)};
}
constexpr IconShape R(float x, float y, float diameter, float hole, uint32_t rgb) {
  return {SpriteShape::Ring, {x, y}, {diameter, diameter}, 0, Color::Hex(rgb), 0, hole};
}
constexpr IconShape P(float x, float y, float w, float h, float rot, int sides, uint32_t rgb) {
  return {SpriteShape::Polygon, {x, y}, {w, h}, rot, Color::Hex(rgb), sides};
}
constexpr IconShape S(float x, float y, float w, float h, float rot, int tips, float inner, uint32_t rgb) {
  return {SpriteShape::Star, {x, y}, {w, h}, rot, Color::Hex(rgb), tips, inner};
}

// A white case with its handle and a red cross.
constexpr IconShape kAidKit[] = {B(0, 0.3f, 0.3f, 0.12f, 0, 0x9aa0ad), B(0, -0.03f, 0.8f, 0.6f, 0, 0xf2efe6),
                                 B(0, -0.03f, 0.14f, 0.4f, 0, 0xe23b3b), B(0, -0.03f, 0.4f, 0.14f, 0, 0xe23b3b)};
// A faded flower on a dry stem.
constexpr IconShape kDriedFlower[] = {
    B(0.02f, -0.2f, 0.06f, 0.55f, -8, 0x7d6b3a), E(0.12f, -0.22f, 0.22f, 0.09f, 35, 0x8c7f45),
    S(-0.02f, 0.14f, 0.5f, 0.5f, 10, 6, 0.55f, 0xc98f6b), E(-0.02f, 0.14f, 0.16f, 0.16f, 0, 0x6e4a2e)};
// A pink eraser in its blue sleeve, and its crumbs.
constexpr IconShape kEraser[] = {B(0, 0, 0.78f, 0.36f, 25, 0xf08aa6), B(0.154f, 0.072f, 0.36f, 0.4f, 25, 0x3f6fd8),
                                 E(-0.3f, -0.28f, 0.08f, 0.08f, 0, 0xf08aa6),
                                 E(-0.18f, -0.34f, 0.05f, 0.05f, 0, 0xf08aa6)};
// A green wreath with five flowers on it.
constexpr IconShape kFlowerCrown[] = {R(0, -0.02f, 0.74f, 0.78f, 0x5c9e4a),
                                      S(-0.33f, -0.02f, 0.2f, 0.2f, 0, 5, 0.5f, 0xf28ab8),
                                      S(-0.233f, 0.213f, 0.2f, 0.2f, 0, 5, 0.5f, 0xffd25e),
                                      S(0, 0.31f, 0.22f, 0.22f, 0, 5, 0.5f, 0xf4f1ff),
                                      S(0.233f, 0.213f, 0.2f, 0.2f, 0, 5, 0.5f, 0xffd25e),
                                      S(0.33f, -0.02f, 0.2f, 0.2f, 0, 5, 0.5f, 0xf28ab8)};
// A yellow pencil lying across: its sharpened tip, the metal band, the eraser.
constexpr IconShape kFriendsPencil[] = {
    B(0.05f, 0.05f, 0.62f, 0.16f, 45, 0xf2c232), P(-0.204f, -0.204f, 0.2f, 0.2f, 135, 3, 0xe8c9a0),
    P(-0.247f, -0.247f, 0.08f, 0.08f, 135, 3, 0x3a3a44), B(0.304f, 0.304f, 0.1f, 0.16f, 45, 0xf08aa6),
    B(0.269f, 0.269f, 0.05f, 0.17f, 45, 0xb8bcc8)};
// A coin of dried mud with a worn star and a splash.
constexpr IconShape kMudCoin[] = {E(0, 0, 0.8f, 0.8f, 0, 0x8a6a3e), R(0, 0, 0.8f, 0.85f, 0x5e4526),
                                  S(0, 0, 0.36f, 0.36f, 0, 5, 0.45f, 0xc9a15a),
                                  E(0.22f, -0.2f, 0.2f, 0.14f, 20, 0x5e4526)};
// A folded paper boat on a line of water.
constexpr IconShape kPaperBoat[] = {
    P(0, 0.1f, 0.42f, 0.46f, 0, 3, 0xdde5f3),   B(0, 0.05f, 0.02f, 0.3f, 0, 0xb9c2d6),
    B(0, -0.16f, 0.5f, 0.14f, 0, 0xeef2fa),     B(-0.27f, -0.13f, 0.2f, 0.1f, -35, 0xeef2fa),
    B(0.27f, -0.13f, 0.2f, 0.1f, 35, 0xeef2fa), B(0, -0.31f, 0.8f, 0.06f, 0, 0x4fa3e0)};
// A cord of pale beads and a porous stone.
constexpr IconShape kPumiceNecklace[] = {
    R(0, 0.08f, 0.72f, 0.93f, 0x8b6f4e),          E(-0.338f, -0.043f, 0.1f, 0.1f, 0, 0xd8d4cc),
    E(-0.255f, -0.175f, 0.1f, 0.1f, 0, 0xd8d4cc), E(-0.123f, -0.258f, 0.1f, 0.1f, 0, 0xd8d4cc),
    E(0.123f, -0.258f, 0.1f, 0.1f, 0, 0xd8d4cc),  E(0.255f, -0.175f, 0.1f, 0.1f, 0, 0xd8d4cc),
    E(0.338f, -0.043f, 0.1f, 0.1f, 0, 0xd8d4cc),  P(0, -0.3f, 0.26f, 0.22f, 0, 7, 0xbdb6aa),
    E(-0.04f, -0.28f, 0.04f, 0.04f, 0, 0x8e877c), E(0.05f, -0.33f, 0.035f, 0.035f, 0, 0x8e877c)};
// A wooden handle with its grip, a pointed metal blade.
constexpr IconShape kShovel[] = {B(0, 0.14f, 0.08f, 0.5f, 0, 0x9a6b3f), B(0, 0.41f, 0.24f, 0.07f, 0, 0x9a6b3f),
                                 B(0, -0.16f, 0.3f, 0.2f, 0, 0xa9b3c1), P(0, -0.3f, 0.346f, 0.16f, 180, 3, 0xa9b3c1),
                                 B(0, -0.04f, 0.12f, 0.08f, 0, 0x6f7785)};
// A tin bucket with its handle, full of water, a drop running off.
constexpr IconShape kWaterBucket[] = {
    R(0, 0.08f, 0.6f, 0.9f, 0x8a93a3),       B(0, -0.12f, 0.56f, 0.48f, 0, 0x6f8fb4),
    B(0, 0.1f, 0.6f, 0.05f, 0, 0x51698a),    E(0, 0.125f, 0.5f, 0.1f, 0, 0x4fc3ff),
    B(0, -0.34f, 0.52f, 0.05f, 0, 0x51698a), E(0.34f, -0.05f, 0.07f, 0.1f, 0, 0x4fc3ff)};
// A toy gun carved from wood.
constexpr IconShape kWoodenGun[] = {
    B(-0.16f, -0.1f, 0.14f, 0.32f, -15, 0x8d5a2b), B(0.08f, 0.1f, 0.7f, 0.14f, 0, 0xb07a45),
    R(-0.02f, -0.04f, 0.16f, 0.7f, 0x6b4220),      B(0.42f, 0.1f, 0.05f, 0.16f, 0, 0x6b4220),
    B(0.1f, 0.12f, 0.5f, 0.02f, 0, 0x8d5a2b),      B(0.36f, 0.19f, 0.04f, 0.05f, 0, 0x6b4220)};
// A rag doll, charred, with one button eye and embers round it.
constexpr IconShape kBurntDoll[] = {
    P(0, -0.16f, 0.46f, 0.5f, 0, 3, 0x5a3a2a),  E(-0.06f, -0.22f, 0.14f, 0.1f, 0, 0x2b211c),
    B(0, 0.02f, 0.46f, 0.08f, -10, 0xc7a27c),   E(0, 0.22f, 0.26f, 0.26f, 0, 0xd9b48f),
    E(0.07f, 0.27f, 0.12f, 0.1f, 0, 0x2b211c),  E(-0.05f, 0.22f, 0.05f, 0.05f, 0, 0x141414),
    E(0.2f, -0.22f, 0.05f, 0.05f, 0, 0xff9f43), E(-0.24f, -0.3f, 0.04f, 0.04f, 0, 0xffd25e)};
// A blue book with a strap and a star on its cover.
constexpr IconShape kFriendsDiary[] = {B(0.03f, -0.03f, 0.6f, 0.76f, 0, 0xf1e9d2),
                                       B(-0.01f, 0, 0.6f, 0.76f, 0, 0x3f5fa8), B(-0.27f, 0, 0.07f, 0.76f, 0, 0x2d4580),
                                       B(0.12f, 0, 0.42f, 0.09f, 0, 0x8a5a35),
                                       S(-0.02f, 0.18f, 0.2f, 0.2f, 0, 5, 0.5f, 0xffd25e)};
// A tin bottle, half full of water, with its cap.
constexpr IconShape kWaterBottle[] = {B(0, -0.1f, 0.38f, 0.62f, 0, 0x9fb4c6), B(0, -0.2f, 0.3f, 0.36f, 0, 0x4fc3ff),
                                      B(0, 0.26f, 0.16f, 0.14f, 0, 0x9fb4c6), B(0, 0.36f, 0.2f, 0.08f, 0, 0x4a5a6e),
                                      B(-0.11f, -0.08f, 0.04f, 0.44f, 0, 0xdfe9f2)};
// A dark camera whose lens is cracked across.
constexpr IconShape kBrokenCamera[] = {
    B(-0.18f, 0.24f, 0.22f, 0.1f, 0, 0x3b4150),    B(0, -0.05f, 0.8f, 0.5f, 0, 0x3b4150),
    R(0.04f, -0.05f, 0.38f, 0.7f, 0x9aa3b5),       E(0.04f, -0.05f, 0.27f, 0.27f, 0, 0x1a2a44),
    B(0.04f, -0.05f, 0.34f, 0.025f, 35, 0xeaf0ff), B(0.09f, -0.02f, 0.18f, 0.02f, -40, 0xeaf0ff),
    B(0.26f, 0.12f, 0.12f, 0.07f, 0, 0xfff3b0)};
// An egg broken open: the jagged lower shell with its yolk, the top lifted off.
constexpr IconShape kBrokenEgg[] = {
    E(0, -0.25f, 0.5f, 0.3f, 0, 0xf3ead8),      B(0, -0.17f, 0.5f, 0.16f, 0, 0xf3ead8),
    E(0, -0.09f, 0.26f, 0.12f, 0, 0xffc233),    P(-0.17f, -0.045f, 0.2f, 0.18f, 0, 3, 0xf3ead8),
    P(0, -0.045f, 0.2f, 0.18f, 0, 3, 0xf3ead8), P(0.17f, -0.045f, 0.2f, 0.18f, 0, 3, 0xf3ead8),
    E(0.1f, 0.28f, 0.42f, 0.26f, 25, 0xf3ead8), P(0.06f, 0.16f, 0.14f, 0.12f, 205, 3, 0xf3ead8)};
// An oval hand mirror, its glass cracked and a shard missing.
constexpr IconShape kBrokenMirror[] = {
    B(0, -0.38f, 0.1f, 0.2f, 0, 0xc9a25e),       E(0, 0.04f, 0.62f, 0.74f, 0, 0xc9a25e),
    E(0, 0.04f, 0.5f, 0.62f, 0, 0x9fd6f0),       P(-0.12f, 0.2f, 0.14f, 0.14f, 20, 3, 0x2a3550),
    B(0.02f, 0.06f, 0.42f, 0.02f, 60, 0xffffff), B(-0.04f, 0.02f, 0.36f, 0.02f, -30, 0xffffff),
    B(0.06f, -0.06f, 0.22f, 0.02f, 15, 0xffffff)};
// A red-capped mushroom with white spots.
constexpr IconShape kMushroom[] = {B(0, -0.2f, 0.2f, 0.34f, 0, 0xefe6d2), E(0, 0.08f, 0.76f, 0.46f, 0, 0xd8383a),
                                   E(-0.16f, 0.14f, 0.12f, 0.1f, 0, 0xfafafa), E(0.12f, 0.2f, 0.1f, 0.08f, 0, 0xfafafa),
                                   E(0.22f, 0.04f, 0.08f, 0.07f, 0, 0xfafafa)};
// A worn ball with a pale band and scuffs, on its shadow.
constexpr IconShape kOldBall[] = {E(0, -0.42f, 0.5f, 0.08f, 0, 0x000000, 0.3f), E(0, 0, 0.76f, 0.76f, 0, 0xd96c3c),
                                  B(0, 0, 0.74f, 0.12f, 20, 0xf0e0c0), E(-0.14f, 0.2f, 0.12f, 0.1f, 0, 0xa84a28),
                                  E(0.18f, -0.18f, 0.1f, 0.08f, 0, 0xa84a28)};
// A tin of paint with an orange label, paint on its rim and a drip.
constexpr IconShape kPaintCan[] = {
    R(0, 0.18f, 0.5f, 0.9f, 0x8a93a3),          B(0, -0.1f, 0.5f, 0.5f, 0, 0xb8bec9),
    B(0, -0.12f, 0.5f, 0.22f, 0, 0xff9f43),     E(0, 0.15f, 0.5f, 0.12f, 0, 0xd8dde5),
    E(0, 0.15f, 0.4f, 0.08f, 0, 0x4fd6ff),      B(0.14f, 0.04f, 0.06f, 0.18f, 0, 0x4fd6ff),
    E(0.14f, -0.05f, 0.08f, 0.08f, 0, 0x4fd6ff)};
// A brown pine cone of diamond scales with green needles on top.
constexpr IconShape kPineFruit[] = {
    E(0, -0.06f, 0.5f, 0.74f, 0, 0x8a5a2b),         P(-0.08f, 0.14f, 0.14f, 0.12f, 0, 4, 0x5e3a1a),
    P(0.08f, 0.14f, 0.14f, 0.12f, 0, 4, 0x5e3a1a),  P(-0.15f, 0.02f, 0.14f, 0.12f, 0, 4, 0x5e3a1a),
    P(0, 0.02f, 0.14f, 0.12f, 0, 4, 0x5e3a1a),      P(0.15f, 0.02f, 0.14f, 0.12f, 0, 4, 0x5e3a1a),
    P(-0.08f, -0.1f, 0.14f, 0.12f, 0, 4, 0x5e3a1a), P(0.08f, -0.1f, 0.14f, 0.12f, 0, 4, 0x5e3a1a),
    P(0, -0.22f, 0.14f, 0.12f, 0, 4, 0x5e3a1a),     S(0, 0.36f, 0.28f, 0.22f, 0, 5, 0.35f, 0x4f9a3e)};
// A scarecrow: a post and cross-bar, a red shirt, a straw head under a hat.
constexpr IconShape kScarecrow[] = {B(0, -0.1f, 0.07f, 0.7f, 0, 0x8a5a2b),
                                    B(0, 0.06f, 0.72f, 0.07f, 0, 0x8a5a2b),
                                    B(0, -0.02f, 0.3f, 0.3f, 0, 0xb0443a),
                                    S(-0.38f, 0.06f, 0.12f, 0.12f, 0, 5, 0.5f, 0xe8c45a),
                                    S(0.38f, 0.06f, 0.12f, 0.12f, 0, 5, 0.5f, 0xe8c45a),
                                    E(0, 0.24f, 0.2f, 0.2f, 0, 0xe8c45a),
                                    B(0, 0.33f, 0.32f, 0.04f, 0, 0x5a3a2a),
                                    B(0, 0.39f, 0.16f, 0.1f, 0, 0x5a3a2a)};
// A mound of dark soil with a sprout of two leaves.
constexpr IconShape kVillageSoil[] = {
    B(0, 0.02f, 0.05f, 0.3f, 0, 0x5ea84a),       E(0, -0.22f, 0.8f, 0.36f, 0, 0x6b4a2e),
    E(-0.2f, -0.2f, 0.1f, 0.07f, 0, 0x4a321e),   E(0.18f, -0.26f, 0.09f, 0.06f, 0, 0x4a321e),
    E(-0.1f, 0.16f, 0.22f, 0.1f, -25, 0x6fc25a), E(0.1f, 0.2f, 0.22f, 0.1f, 25, 0x6fc25a)};

struct Picture {
  std::string_view name;
  std::span<const IconShape> shapes;
};
constexpr Picture kPictures[] = {{"aid_kit", kAidKit},
                                 {"dried_flower", kDriedFlower},
                                 {"eraser", kEraser},
                                 {"flower_crown", kFlowerCrown},
                                 {"friends_pencil", kFriendsPencil},
                                 {"mud_coin", kMudCoin},
                                 {"paper_boat", kPaperBoat},
                                 {"pumice_necklace", kPumiceNecklace},
                                 {"shovel", kShovel},
                                 {"water_bucket", kWaterBucket},
                                 {"wooden_gun", kWoodenGun},
                                 {"burnt_doll", kBurntDoll},
                                 {"friends_diary", kFriendsDiary},
                                 {"water_bottle", kWaterBottle},
                                 {"broken_camera", kBrokenCamera},
                                 {"broken_egg", kBrokenEgg},
                                 {"broken_mirror", kBrokenMirror},
                                 {"mushroom", kMushroom},
                                 {"old_ball", kOldBall},
                                 {"paint_can", kPaintCan},
                                 {"pine_fruit", kPineFruit},
                                 {"scarecrow", kScarecrow},
                                 {"village_soil", kVillageSoil}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Points of a shape's outline per whole round on screen and in the world.
constexpr int kOutlineSegments = 28;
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

std::span<const IconShape> IconShapesOf(std::string_view iconName) {
  for (const Picture& p : kPictures)
    if (SameIgnoringCase(p.name, iconName)) return p.shapes;
  return {};
}

std::vector<std::string_view> PicturedIconNames() {
  std::vector<std::string_view> names;
  for (const Picture& p : kPictures) names.push_back(p.name);
  return names;
}

// ---- On screens.

void MemoricallIconView::Tune(Tuner& t) { t("memoricallIcon", memoricallIcon); }

void MemoricallIconView::Paint(gui::Painter& p, const gui::PaintContext& c) {
  if (memoricallIcon.empty()) return;
  std::span<const IconShape> shapes = IconShapesOf(memoricallIcon);
  if (shapes.empty()) {
    PaintRelic(p, c);
    return;
  }
  Vec2 mid = c.rect.center();
  float side = std::min(c.rect.width(), c.rect.height()) * 0.9f;
  // The picture's units to pixels: y flips, since the screen's y points down.
  auto toScreen = [&](Vec2 v) { return mid + Vec2{v.x, -v.y} * side; };
  for (const IconShape& s : shapes) {
    Color col = s.color.WithAlpha(s.color.a * c.alpha);
    if (s.shape == SpriteShape::Ring) {
      float radius = s.size.x * 0.5f * side;
      p.Ring(toScreen(s.at), radius, radius * (1 - s.inner), col);
      continue;
    }
    outline_.clear();
    SpriteOutline({s.shape, s.size * 0.5f, 0, s.corners, s.corners, s.inner}, kOutlineSegments, outline_);
    if (outline_.size() < 3) continue;
    Vec2 centre = toScreen(s.at);
    for (Vec2& v : outline_) v = toScreen(s.at + v.Rotated(s.rotation));
    // Every shape is a star round its centre (a star's dents too): a fan fills it.
    for (size_t i = 0; i < outline_.size(); ++i)
      p.Triangle(centre, outline_[i], outline_[(i + 1) % outline_.size()], col);
  }
}

void MemoricallIconView::PaintRelic(gui::Painter& p, const gui::PaintContext& c) const {
  RelicColors col = RelicColorsOf(memoricallIcon);
  Vec2 at = c.rect.center();
  float r = std::min(c.rect.width(), c.rect.height()) * 0.42f;
  p.Disc(at, r, col.ring.WithAlpha(0.25f * c.alpha));
  p.Ring(at, r * 0.8f, r * 0.22f, col.ring.WithAlpha(c.alpha));
  p.Triangle(at + Vec2{0, -r * 0.5f}, at + Vec2{r * 0.42f, 0}, at + Vec2{-r * 0.42f, 0}, col.gem.WithAlpha(c.alpha));
  p.Triangle(at + Vec2{0, r * 0.5f}, at + Vec2{-r * 0.42f, 0}, at + Vec2{r * 0.42f, 0},
             col.gem.WithAlpha(0.75f * c.alpha));
}

// ---- In the world.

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

namespace {
constexpr const char* kRelicPieces[] = {"Relic Halo", "Relic Ring", "Relic Gem"};
constexpr const char* kShapeChild = "Icon Shape ";
}  // namespace

void MemoricallPicture::Build() {
  std::span<const IconShape> shapes = IconShapesOf(memoricallIcon);
  if (shapes.empty()) {
    BuildRelic();
    HideChildren(kShapeChild, 0);
  } else {
    BuildShapes(shapes);
    HideChildren(kShapeChild, shapes.size());
    if (built_)
      for (const char* name : kRelicPieces)
        if (GameObject* o = gameObject().Find(name)) o->SetActive(false);
  }
  built_ = true;
}

SpriteRenderer& MemoricallPicture::ChildSprite(const std::string& name) {
  GameObject* o = built_ ? gameObject().Find(name) : nullptr;
  if (!o) o = scene().CreateObject(name, &gameObject());
  o->SetActive(true);
  auto* r = o->GetComponent<SpriteRenderer>();
  if (!r) r = o->AddComponent<SpriteRenderer>();
  r->sortingLayerName = sortingLayerName;
  return *r;
}

void MemoricallPicture::BuildRelic() {
  RelicColors col = RelicColorsOf(memoricallIcon);
  struct Piece {
    SpriteShape shape;
    float size;
    Color color;
  };
  const Piece pieces[] = {{SpriteShape::Circle, 1.3f, col.ring.WithAlpha(0.25f)},
                          {SpriteShape::Ring, 1.0f, col.ring},
                          {SpriteShape::Polygon, 0.55f, col.gem}};
  for (int i = 0; i < 3; ++i) {
    SpriteRenderer& r = ChildSprite(kRelicPieces[i]);
    r.gameObject().SetLocalPosition({0, 0});
    r.gameObject().SetLocalRotation(0);
    r.shape = pieces[i].shape;
    r.sides = 4;
    r.innerRatio = 0.7f;
    r.size = Vec2{pieces[i].size, pieces[i].size} * scale;
    r.color = pieces[i].color;
    r.sortingOrder = i;
  }
}

void MemoricallPicture::BuildShapes(std::span<const IconShape> shapes) {
  // The picture's unit square is about as wide as the relic's halo.
  float side = 1.4f * scale;
  for (size_t i = 0; i < shapes.size(); ++i) {
    const IconShape& s = shapes[i];
    SpriteRenderer& r = ChildSprite(kShapeChild + std::to_string(i));
    r.gameObject().SetLocalPosition(s.at * side);
    r.gameObject().SetLocalRotation(s.rotation);
    r.shape = s.shape;
    r.size = s.size * side;
    r.color = s.color;
    r.sides = s.corners;
    r.points = s.corners;
    r.innerRatio = s.inner;
    r.cornerRadius = 0;
    r.sortingOrder = static_cast<int>(i);
  }
}

void MemoricallPicture::HideChildren(const char* prefix, size_t from) {
  if (!built_) return;
  for (size_t i = from;; ++i) {
    GameObject* o = gameObject().Find(prefix + std::to_string(i));
    if (!o) return;
    o->SetActive(false);
  }
}

}  // namespace rf
