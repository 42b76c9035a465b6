#pragma once
// A change that a memoricall makes to some float stats through their owner's
// change operations and later takes back.
//
// Adding p % of a stat's initial value and then taking p % away again can
// leave a float off in its last bit, and over a run such slips pile up.
// Taking the change back through a HeldChange instead puts each stat back to
// exactly what it was before the change, plus whatever other changes
// (upgrades, talents, an overload) did to it in between; with nothing in
// between the stat comes back bit for bit.
//
// The stats are named again at each step (pointers into their owner), so a
// HeldChange never keeps a pointer into a scene object.
#include <array>
#include <cstddef>

namespace rf {

template <size_t N>
class HeldChange {
 public:
  using Stats = std::array<float*, N>;

  bool held() const { return held_; }

  // Runs `change` (which moves the stats), noting each stat before and after.
  template <class Change>
  void Make(const Stats& stats, Change&& change) {
    for (size_t i = 0; i < N; ++i) before_[i] = *stats[i];
    change();
    for (size_t i = 0; i < N; ++i) after_[i] = *stats[i];
    held_ = true;
  }

  // Takes the change back; nothing when none is held.
  void TakeBack(const Stats& stats) {
    if (!held_) return;
    for (size_t i = 0; i < N; ++i) *stats[i] = before_[i] + (*stats[i] - after_[i]);
    held_ = false;
  }

  // Lets go of a change without touching the stats (their run is over).
  void Forget() { held_ = false; }

 private:
  std::array<float, N> before_{}, after_{};
  bool held_ = false;
};

}  // namespace rf
