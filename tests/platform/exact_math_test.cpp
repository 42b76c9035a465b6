// The simulation's own trigonometry: within one unit in the last place of
// the C library over many angles, the C library's answers for zeros,
// infinities and NaN, and the same bits as ever for a table of inputs (what
// another CPU must give too).
#include "platform/exact_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "platform/random.h"

namespace rf {
namespace {

// Distance of two floats in units in the last place (across zero too).
int64_t Ulps(float a, float b) {
  auto key = [](float f) {
    int32_t i = std::bit_cast<int32_t>(f);
    return static_cast<int64_t>(i < 0 ? std::numeric_limits<int32_t>::min() - i : i);
  };
  return std::llabs(key(a) - key(b));
}

TEST(ExactMath, WithinOneUlpOfTheCLibrary) {
  Rng rng(11);
  int64_t worstSin = 0, worstCos = 0, worstAtan2 = 0;
  // Angles the game turns (degrees as radians, timers times speeds) and
  // a few far out; directions of all lengths, some nearly on an axis.
  const float spans[] = {3.5f, 7.0f, 400.0f, 20000.0f};
  for (int i = 0; i < 400000; ++i) {
    float x = rng.Range(-1.0f, 1.0f) * spans[i % 4];
    float s, c;
    exact::SinCos(x, s, c);
    worstSin = std::max(worstSin, Ulps(s, std::sin(x)));
    worstCos = std::max(worstCos, Ulps(c, std::cos(x)));
    EXPECT_EQ(std::bit_cast<uint32_t>(exact::Sin(x)), std::bit_cast<uint32_t>(s));
    float y = rng.Range(-100.0f, 100.0f) * (i % 5 == 0 ? 1e-6f : 1.0f);
    float z = rng.Range(-100.0f, 100.0f) * (i % 7 == 0 ? 1e-6f : 1.0f);
    worstAtan2 = std::max(worstAtan2, Ulps(exact::Atan2(y, z), std::atan2(y, z)));
  }
  std::cout << "largest difference to the C library in ulps: sin " << worstSin << ", cos " << worstCos << ", atan2 "
            << worstAtan2 << "\n";
  EXPECT_LE(worstSin, 1);
  EXPECT_LE(worstCos, 1);
  EXPECT_LE(worstAtan2, 1);
}

TEST(ExactMath, SpecialValuesAsTheCLibrary) {
  const float inf = std::numeric_limits<float>::infinity();
  const float values[] = {0.0f, -0.0f, inf, -inf, 1.0f, -1.0f, 3.0f};
  for (float y : values)
    for (float x : values)
      EXPECT_EQ(std::bit_cast<uint32_t>(exact::Atan2(y, x)), std::bit_cast<uint32_t>(std::atan2(y, x)))
          << "atan2(" << y << ", " << x << ")";
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::isnan(exact::Atan2(nan, 1.0f)));
  EXPECT_TRUE(std::isnan(exact::Atan2(1.0f, nan)));
  for (float x : {inf, -inf, nan}) {
    EXPECT_TRUE(std::isnan(exact::Sin(x)));
    EXPECT_TRUE(std::isnan(exact::Cos(x)));
  }
  EXPECT_EQ(std::bit_cast<uint32_t>(exact::Sin(-0.0f)), std::bit_cast<uint32_t>(-0.0f));
  EXPECT_EQ(exact::Cos(0.0f), 1.0f);
}

TEST(ExactMath, SameBitsForATableOfInputs) {
  struct TurnCase {
    float x, sin, cos;
  };
  const TurnCase turns[] = {
      {0x1p-1f, 0x1.eaee88p-2f, 0x1.c1528p-1f},         {0x1p+0f, 0x1.aed548p-1f, 0x1.14a28p-1f},
      {0x1.4p+1f, 0x1.326afp-1f, -0x1.9a2f7ep-1f},      {-0x1.8p+1f, -0x1.210386p-3f, -0x1.fae04cp-1f},
      {0x1.9p+6f, -0x1.03425cp-1f, 0x1.b981dcp-1f},     {0x1.81cd6cp+13f, -0x1.68961p-1f, 0x1.6b7c4p-1f},
      {0x1.921fb6p-1f, 0x1.6a09e6p-1f, 0x1.6a09e6p-1f},
  };
  for (const TurnCase& t : turns) {
    float s, c;
    exact::SinCos(t.x, s, c);
    EXPECT_EQ(std::bit_cast<uint32_t>(s), std::bit_cast<uint32_t>(t.sin)) << "sin " << t.x;
    EXPECT_EQ(std::bit_cast<uint32_t>(c), std::bit_cast<uint32_t>(t.cos)) << "cos " << t.x;
  }
  struct AimCase {
    float y, x, angle;
  };
  const AimCase aims[] = {
      {0x1p+0f, 0x1p+1f, 0x1.dac67p-2f},
      {-0x1.8p+1f, -0x1p-1f, -0x1.bc66e4p+0f},
      {0x1.99999ap-4f, -0x1.cp+2f, 0x1.904bap+1f},
      {0x1.0c6f7ap-21f, 0x1p+0f, 0x1.0c6f7ap-21f},
      {-0x1.f4p+9f, 0x1.0624dep-10f, -0x1.921fa4p+0f},
  };
  for (const AimCase& a : aims)
    EXPECT_EQ(std::bit_cast<uint32_t>(exact::Atan2(a.y, a.x)), std::bit_cast<uint32_t>(a.angle))
        << "atan2 " << a.y << " " << a.x;
}

}  // namespace
}  // namespace rf
