/*
 * Turns a 64-bit seed into a repeatable stream of draws, and computes noise that uses no draws at
 * all. Rng's draws all come down to NextU32, so the number and order of calls decide what follows,
 * and some methods use a varying number. Random and ShowRandom each hold a non-owning pointer to a
 * generator and use a fixed-seed one while it is null.
 */
#include "platform/random.h"

#include <cmath>

namespace rf {

// PCG32 (O'Neill): small, fast and the same on every platform, unlike the
// standard library's distributions.
void Rng::Seed(uint64_t seed) {
  seed_ = seed;
  state_ = 0;
  // The increment has to be odd for the state to run through its full period.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  // The shift above loses the seed's top bit; mixing the whole seed in here keeps apart two seeds
  // that differ only there.
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextU32();
}

uint32_t Rng::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined for this type, into 0 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Rng::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first, since hi - lo can exceed an int. For span 6, 2^32 % 6 is 4, so the top four
  // values are redrawn and each remainder is equally likely.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Rejection keeps the draw unbiased.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do r = NextU32();
  while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Rng::Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come up.
  return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Rng::Range(float lo, float hi) {
  float v = lo + (hi - lo) * Value();
  float mn = lo < hi ? lo : hi, mx = lo < hi ? hi : lo;
  return Clamp(v, mn, mx);
}

Vec2 Rng::InsideUnitCircle() {
  for (;;) {
    // Braces evaluate left to right, so x is drawn before y on every compiler. About a fifth of
    // the points miss the disc and cost another pair of draws.
    Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

int Rng::WeightedIndex(const std::vector<float>& weights) {
  float total = 0;
  for (float w : weights)
    if (w > 0) total += w;
  if (total <= 0) return -1;
  // Weights {2, 0, 3} give total 5: a roll of 1.9 picks index 0, a roll of 2 picks index 2. A roll
  // of exactly 5 is below no sum, so the last positive index is returned after the loop.
  float roll = Range(0.0f, total);
  float acc = 0;
  int last = -1;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0) continue;
    acc += weights[i];
    last = static_cast<int>(i);
    if (roll < acc) return last;
  }
  return last;
}

namespace Random {
namespace {
Rng fallback(1);
Rng* current = nullptr;
}  // namespace
Rng& Current() { return current ? *current : fallback; }
void SetCurrent(Rng* rng) { current = rng; }
}  // namespace Random

namespace ShowRandom {
namespace {
Rng fallback(SeedFor(1));
Rng* current = nullptr;
}  // namespace
Rng& Current() { return current ? *current : fallback; }
void SetCurrent(Rng* rng) { current = rng; }
// Any fixed change of the seed gives a stream unrelated to the run's.
uint64_t SeedFor(uint64_t runSeed) { return runSeed ^ 0x9e3779b97f4a7c15ULL; }
}  // namespace ShowRandom

namespace {
// Ken Perlin's reference permutation.
const int kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask also wraps negative cells (-1 becomes 255), so the noise repeats every 256 units.
int P(int i) { return kPerm[i & 255]; }
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x;
    case 5:
      return -x;
    case 6:
      return y;
    default:
      return -y;
  }
}
}  // namespace

float PerlinNoise(float x, float y) {
  float fx = std::floor(x), fy = std::floor(y);
  int xi = static_cast<int>(fx), yi = static_cast<int>(fy);
  float xf = x - fx, yf = y - fy;
  float u = Fade(xf), v = Fade(yf);
  // Neighbouring cells hash a shared corner to the same value, so the noise is continuous across
  // their edge.
  int aa = P(P(xi) + yi), ab = P(P(xi) + yi + 1), ba = P(P(xi + 1) + yi), bb = P(P(xi + 1) + yi + 1);
  float x1 = LerpF(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
  float x2 = LerpF(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
  float n = LerpF(x1, x2, v);  // about -1..1
  return Clamp01((n + 1.0f) * 0.5f);
}

}  // namespace rf
