#pragma once
// The game stopped by a screen while it shows (a dialogue, tutorial pages,
// the opening cut-scene). Each screen owns a TimeHold: the first hold taken
// keeps the time scale it found and sets 0; when the last one is let go the
// kept scale comes back. Letting go twice, or a hold that was never taken,
// does nothing, so a screen hands the time back exactly once: when its
// finish action runs (let go first, so that a screen chained from that
// action takes a hold of its own), or when it is destroyed with its scene
// (Drop).
namespace rf {

class TimeHold {
 public:
  TimeHold() = default;
  TimeHold(const TimeHold&) = delete;
  TimeHold& operator=(const TimeHold&) = delete;
  ~TimeHold() { Drop(); }

  void Take();
  // The screen is done: the kept scale comes back (with the last hold).
  void Release();
  // The screen went with its scene: the finish action that would have
  // started the game again never runs, so the game runs again (at the kept
  // scale, or 1 when the caller had stopped the game for the screen).
  void Drop();
  bool held() const { return held_; }
  // Holds taken now, by every screen.
  static int Count() { return count_; }

 private:
  void LetGo(bool dropped);
  bool held_ = false;
  static inline int count_ = 0;
  static inline float kept_ = 1;  // the time scale found by the first hold
};

}  // namespace rf
