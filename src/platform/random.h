#pragma once
// Seeded random draws. One generator per run makes a run replayable: the
// same seed and the same inputs give the same draws in the same order.
//
// Rules the game relies on: integer draws exclude their upper bound
// (Range(0, 100) is one of 0..99), float draws include both bounds.
//
// Two draws are never two operands of one expression nor two arguments of
// one call (f(Range(..), Range(..)), Range(..) * Range(..)): C++ leaves
// their order to the compiler, so the same seed would give another run on
// another compiler or CPU. Each draw goes into a variable of its own, in
// the order they are meant to be drawn.
#include <cstdint>
#include <vector>

#include "platform/vec2.h"

namespace rf {

class Rng {
 public:
  explicit Rng(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  uint32_t NextU32();
  // [lo, hi) for hi > lo; lo when hi <= lo.
  int Range(int lo, int hi);
  // [lo, hi], both bounds included; order of the bounds does not matter.
  float Range(float lo, float hi);
  // [0, 1] inclusive.
  float Value();
  // A point inside the unit disc, uniformly spread.
  Vec2 InsideUnitCircle();
  // Picks an index of `weights` with probability weight / sum (weights <= 0 never win);
  // -1 for an empty or all-zero list.
  int WeightedIndex(const std::vector<float>& weights);

  // A value that stands for the generator's state, for run hashes.
  uint64_t StateHash() const { return state_ ^ (inc_ << 1); }

 private:
  uint64_t seed_ = 1, state_ = 0, inc_ = 0;
};

// The generator of the running game (set by the engine). Game code draws
// through these so every draw comes from the run's own seeded stream.
namespace Random {
Rng& Current();
void SetCurrent(Rng* rng);
inline int Range(int lo, int hi) { return Current().Range(lo, hi); }
inline float Range(float lo, float hi) { return Current().Range(lo, hi); }
inline float Value() { return Current().Value(); }
inline Vec2 InsideUnitCircle() { return Current().InsideUnitCircle(); }
}  // namespace Random

// The draws of what only shows or sounds (the drift of a damage number, the
// camera's shake, which song or sound clip plays). Seeded from the run's seed
// but a stream of its own, never hashed: whether such effects are on, and how
// many of them there are, never moves the run's own stream. Simulation code
// never draws from here.
namespace ShowRandom {
Rng& Current();
void SetCurrent(Rng* rng);
// The seed of the stream that goes with a run seeded `runSeed`.
uint64_t SeedFor(uint64_t runSeed);
inline int Range(int lo, int hi) { return Current().Range(lo, hi); }
inline float Range(float lo, float hi) { return Current().Range(lo, hi); }
inline Vec2 InsideUnitCircle() { return Current().InsideUnitCircle(); }
}  // namespace ShowRandom

// 2D Perlin noise in 0..1 (0.5 at integer lattice points).
float PerlinNoise(float x, float y);

}  // namespace rf
