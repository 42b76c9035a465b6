// Random draws: the bounds of integer and float ranges, one stream per seed,
// weighted choices that follow their weights, and Perlin noise in [0, 1].
#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace rf {
namespace {

TEST(RandomDraws, IntegerExcludesUpperBoundFloatIncludesBoth) {
  Rng r(42);
  std::map<int, int> seen;
  // With 5000 draws over four values each one is practically certain to turn up, so seen holds 0
  // to 3 and nothing else.
  for (int i = 0; i < 5000; ++i) seen[r.Range(0, 4)]++;
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.count(4), 0u);
  // An empty range gives back its lower bound.
  EXPECT_EQ(r.Range(3, 3), 3);
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = r.Range(0.0f, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  for (int i = 0; i < 1000; ++i) EXPECT_LE(r.InsideUnitCircle().Length(), 1.0f);
}

TEST(RandomDraws, SameSeedSameStreamAndWeightedChoiceFollowsWeights) {
  Rng a(9), b(9), c(10);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    // One differing draw is enough; two seeds may agree on single values.
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);
  Rng w(3);
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) counts[w.WeightedIndex({30, 30, 40})]++;
  // The weights sum to 100, so index 0 is due 0.3 of the draws. Over 30000 draws the spread is
  // about 0.003, far inside the tolerance of 0.02.
  EXPECT_NEAR(counts[0] / 30000.0, 0.3, 0.02);
  EXPECT_NEAR(counts[2] / 30000.0, 0.4, 0.02);
  // Callers must check for -1 before using the result as an index.
  EXPECT_EQ(w.WeightedIndex({}), -1);
  EXPECT_EQ(w.WeightedIndex({0, 0}), -1);
}

TEST(Perlin, StaysInZeroToOneAndIsSmooth) {
  for (float x = -5; x < 5; x += 0.37f)
    for (float y = -5; y < 5; y += 0.41f) {
      float v = PerlinNoise(x, y);
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
      EXPECT_NEAR(v, PerlinNoise(x + 0.001f, y), 0.01f);
    }
  // Gradient noise is zero at whole coordinates, which lands mid-range.
  EXPECT_FLOAT_EQ(PerlinNoise(2, 3), 0.5f);
}

}  // namespace
}  // namespace rf
