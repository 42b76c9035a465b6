// The memoricalls' pictures: each of the memoricalls has one of its own,
// drawn on a screen unlike every other and unlike the relic that any other
// name gets, within its rect; in the world the same shapes are sprites, and
// a holder that changes its picture shows only the new one.
#include "loadout/memoricall_icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene.h"

namespace rf {
namespace {

// The names of the memoricalls' pictures (the lower-case ids).
const std::vector<std::string_view> kNames = {
    "aid_kit",       "dried_flower",    "eraser",        "flower_crown", "friends_pencil", "mud_coin",
    "paper_boat",    "pumice_necklace", "shovel",        "water_bucket", "wooden_gun",     "burnt_doll",
    "friends_diary", "water_bottle",    "broken_camera", "broken_egg",   "broken_mirror",  "mushroom",
    "old_ball",      "paint_can",       "pine_fruit",    "scarecrow",    "village_soil"};

// A painter that fills pixels of a small image (the pixel centres inside a
// shape take its colour, later shapes over earlier ones) and remembers how
// far out anything was drawn.
class PixelPainter final : public gui::Painter {
 public:
  static constexpr int kSide = 48;
  // Stored row by row: pixel (x, y) is at y * kSide + x.
  std::array<Color, kSide * kSide> pixels;
  PixelPainter() { pixels.fill(Color{0, 0, 0, 0}); }
  // Starts inside out so that the first point sets both corners. If no point is recorded it stays
  // that way and would pass the bounds checks, so those mean something only together with recorded
  // points.
  Rect reach{{1e9f, 1e9f}, {-1e9f, -1e9f}};

  void Box(const Rect& r, Color fill, float) override {
    Fill(fill, [&](Vec2 p) { return r.Contains(p); });
  }
  void BoxOutline(const Rect&, Color, float, float) override {}
  void Disc(Vec2 c, float radius, Color col) override {
    Reach(c - Vec2{radius, radius});
    Reach(c + Vec2{radius, radius});
    Fill(col, [&](Vec2 p) { return Distance(p, c) <= radius; });
  }
  void Ring(Vec2 c, float radius, float width, Color col) override {
    Reach(c - Vec2{radius, radius});
    Reach(c + Vec2{radius, radius});
    // The band lies inward from the radius: radius 10 and width 2 cover distances 8 to 10.
    Fill(col, [&](Vec2 p) { return Distance(p, c) <= radius && Distance(p, c) >= radius - width; });
  }
  void Pie(Vec2, float, float, float, Color) override {}
  void Triangle(Vec2 a, Vec2 b, Vec2 c, Color col) override {
    for (Vec2 v : {a, b, c}) Reach(v);
    // The cross product, whose sign tells on which side of the line from p to q the point r lies.
    auto side = [](Vec2 p, Vec2 q, Vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    Fill(col, [&](Vec2 p) {
      float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
      // Both signs are accepted so that corners may be given in either turning direction; zero
      // puts the edges inside.
      return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    });
  }
  void Picture(std::string_view, const Rect&, const Rect&, Color) override {}
  void Text(std::string_view, const Rect&, const gui::TextStyle&) override {}
  Vec2 MeasureText(std::string_view, float, bool) override { return {}; }
  void PushClip(const Rect&) override {}
  void PopClip() override {}

  int Painted() const {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](const Color& c) { return c.a > 0; }));
  }
  int DifferingFrom(const PixelPainter& o) const {
    int n = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
      const Color &a = pixels[i], &b = o.pixels[i];
      // Sums the differences of the four channels, so slight shifts are ignored: 0.04 in each of
      // three channels gives 0.12 and does not count, 0.06 gives 0.18 and does.
      if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a) > 0.15f) ++n;
    }
    return n;
  }

 private:
  void Reach(Vec2 p) {
    reach.min = {std::min(reach.min.x, p.x), std::min(reach.min.y, p.y)};
    reach.max = {std::max(reach.max.x, p.x), std::max(reach.max.y, p.y)};
  }
  template <class Inside>
  void Fill(Color col, Inside inside) {
    // Without this a fully transparent shape would wipe out what was painted before it, since
    // pixels are replaced and not blended.
    if (col.a <= 0) return;
    // Tests pixel centres, hence the 0.5: pixel 0 is judged at 0.5 and pixel 47 at 47.5.
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        if (inside(Vec2{x + 0.5f, y + 0.5f})) pixels[y * kSide + x] = col;
  }
};

// The picture named `name` as a 48-pixel icon.
PixelPainter Draw(std::string_view name) {
  MemoricallIconView view;
  view.memoricallIcon = std::string(name);
  gui::PaintContext c;
  // As large as the pixel grid, so one unit of the drawing is one pixel.
  c.rect = Rect{{0, 0}, {PixelPainter::kSide, PixelPainter::kSide}};
  PixelPainter p;
  view.Paint(p, c);
  return p;
}

TEST(MemoricallIcon, EveryMemoricallHasAPictureOfItsOwnUnlikeAnyOtherAndUnlikeTheRelic) {
  // Both lists are sorted, so only the set of names matters and not the order of either. A picture
  // added without a name in kNames fails here.
  std::vector<std::string_view> pictured = PicturedIconNames();
  std::sort(pictured.begin(), pictured.end());
  std::vector<std::string_view> expected = kNames;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(pictured, expected);

  // 48 * 48 = 2304 pixels, so the thresholds below are 192 for a twelfth and 230 for a tenth, by
  // integer division.
  constexpr int kArea = PixelPainter::kSide * PixelPainter::kSide;
  std::vector<PixelPainter> drawn;
  for (std::string_view name : kNames) {
    SCOPED_TRACE(std::string(name));
    drawn.push_back(Draw(name));
    const PixelPainter& p = drawn.back();
    EXPECT_GT(p.Painted(), kArea / 12) << "big enough to read";
    // Half a pixel of overhang is allowed on each side.
    EXPECT_GE(p.reach.min.x, -0.5f);
    EXPECT_GE(p.reach.min.y, -0.5f);
    EXPECT_LE(p.reach.max.x, PixelPainter::kSide + 0.5f) << "inside its rect";
    EXPECT_LE(p.reach.max.y, PixelPainter::kSide + 0.5f) << "inside its rect";
    // The relic is what a name without a picture gets: the same name drawn as one.
    PixelPainter relic;
    MemoricallIconView asRelic;
    // The suffix makes a name that has no picture, which forces the fallback drawing.
    asRelic.memoricallIcon = std::string(name) + "-relic";
    gui::PaintContext c;
    c.rect = Rect{{0, 0}, {PixelPainter::kSide, PixelPainter::kSide}};
    asRelic.Paint(relic, c);
    EXPECT_GT(p.DifferingFrom(relic), kArea / 10) << "not the relic";
    std::string upper(name);
    // Turns aid_kit back into AID_KIT; not one pixel may differ noticeably between the two.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(Draw(upper).DifferingFrom(p), 0) << "the id itself (no icon given) draws the same";
  }
  // Each pair is compared once: 23 names give 23 * 22 / 2 = 253 comparisons.
  for (size_t i = 0; i < drawn.size(); ++i)
    for (size_t j = i + 1; j < drawn.size(); ++j)
      EXPECT_GT(drawn[i].DifferingFrom(drawn[j]), kArea / 12) << kNames[i] << " looks like " << kNames[j];
}

TEST(MemoricallIcon, OtherNamesAreDrawnAsTheRelicInTheirOwnColours) {
  // An empty shape list is what marks a name as having no picture of its own.
  EXPECT_TRUE(IconShapesOf("hearth_key").empty());
  PixelPainter a = Draw("hearth_key"), b = Draw("ash_lantern");
  EXPECT_GT(a.Painted(), 0);
  EXPECT_GT(a.DifferingFrom(b), 0) << "each name its colours";
  EXPECT_EQ(Draw("").Painted(), 0) << "no name: nothing";
}

TEST(MemoricallIcon, InTheWorldEachShapeIsASpriteAndAChangedPictureShowsOnlyItself) {
  Engine engine(1);
  Scene& scene = engine.activeScene();
  auto* picture = scene.CreateObject("Picture")->AddComponent<MemoricallPicture>();
  GameObject& o = picture->gameObject();
  // A shape left over from an earlier picture may still exist as an inactive child, so being found
  // is not enough.
  auto shown = [&](const std::string& name) {
    GameObject* child = o.Find(name);
    return child && child->activeSelf();
  };
  // Counts upwards from 0 and stops at the first shape not shown, so a gap in the numbering gives
  // a count too low and fails.
  auto shownShapes = [&] {
    int n = 0;
    while (shown("Icon Shape " + std::to_string(n))) ++n;
    return n;
  };
  picture->SetIcon("broken_egg");
  std::span<const IconShape> egg = IconShapesOf("broken_egg");
  // Asserted, as the loop uses each child it finds without checking for null.
  ASSERT_EQ(shownShapes(), static_cast<int>(egg.size()));
  for (size_t i = 0; i < egg.size(); ++i) {
    auto* sprite = o.Find("Icon Shape " + std::to_string(i))->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->shape, egg[i].shape) << i;
    EXPECT_EQ(sprite->color, egg[i].color) << i;
    // The index in the list is the sorting order, so later shapes cover earlier ones, as they do
    // on a screen.
    EXPECT_EQ(sprite->sortingOrder, static_cast<int>(i)) << "back to front";
    EXPECT_EQ(sprite->sortingLayerName, "Pickups");
  }
  picture->SetIcon("aid_kit");
  EXPECT_EQ(shownShapes(), static_cast<int>(IconShapesOf("aid_kit").size())) << "the egg's extra shapes are hidden";
  // Looks at the first index past the new picture's last shape, where a leftover would show.
  EXPECT_FALSE(shown("Icon Shape " + std::to_string(IconShapesOf("aid_kit").size())));
  EXPECT_FALSE(shown("Relic Gem"));
  // From shapes to the relic and then back to shapes, since each way has its own parts to hide.
  picture->SetIcon("hearth_key");
  EXPECT_EQ(shownShapes(), 0);
  EXPECT_TRUE(shown("Relic Halo") && shown("Relic Ring") && shown("Relic Gem"));
  picture->SetIcon("mushroom");
  EXPECT_FALSE(shown("Relic Halo") || shown("Relic Ring") || shown("Relic Gem"));
  EXPECT_EQ(shownShapes(), static_cast<int>(IconShapesOf("mushroom").size()));
}

}  // namespace
}  // namespace rf
