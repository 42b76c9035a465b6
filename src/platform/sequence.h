#pragma once
// Timed sequences as C++20 coroutines.
//
//   Sequence Blink() {
//     for (;;) { Flash(); co_await WaitSeconds(0.2f); }
//   }
//   StartSequence("Blink", Blink());
//
// The first step (up to the first co_await) runs inside StartSequence. Each
// later step runs in the frame's sequence pass, after Update and before
// LateUpdate. Waits: WaitSeconds (game time: frozen at time scale 0),
// WaitRealSeconds (real time), WaitFrames(n) (n frames; 1 = next frame),
// WaitUntil(predicate), a Deadline (a game-time wait whose end can be moved
// while it runs), and co_await of another Sequence (runs it as a child and
// resumes when it has finished). A sequence is stopped, its frame
// destroyed, when its owner stops it, starts another copy under the same
// name, is destroyed, or (for components) has its object deactivated.
#include <coroutine>
#include <cstddef>
#include <functional>
#include <limits>
#include <utility>

#include "platform/slab.h"

namespace rf {

class Deadline;

struct SequenceWait {
  enum class Kind { None, Seconds, RealSeconds, Frames, Until, Child, Deadline };
  Kind kind = Kind::None;
  double until = 0;        // scaled or real clock value to reach
  long long setFrame = 0;  // frame in which the wait began; no wait ends in that frame
  long long frame = 0;     // frame number to reach
  std::function<bool()> predicate;
  std::coroutine_handle<> child;  // for Child waits
  Deadline* deadline = nullptr;   // for Deadline waits
};

class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    std::coroutine_handle<> parent;  // set when awaited as a child
    bool done = false;
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { throw; }
    // Frames come from slabs by size: a hit flash per hit makes many.
    static void* operator new(std::size_t n) { return slab::AllocateSized(n); }
    static void operator delete(void* p, std::size_t n) { slab::FreeSized(p, n); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // co_await on a Sequence from inside another one: runs it as a child.
  bool await_ready() const noexcept { return !h_; }
  bool await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() noexcept {}

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Awaitables. They only record what the sequence waits for; the scheduler
// decides when to resume.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitFrames {
  int frames = 1;
  bool await_ready() const noexcept { return frames <= 0; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
inline WaitFrames NextFrame() { return WaitFrames{1}; }
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// A game-time wait whose end can be moved while a sequence waits on it:
// Restart(s) makes it end as a WaitSeconds{s} begun now would, and
// `co_await deadline.Wait()` waits for the end as it stands when the
// sequence pass looks; after Clear it has no end until the next Restart.
// waiting() tells whether a sequence waits on it now: one that was stopped
// no longer does. A hit that re-arms a flash moves its end this way instead
// of stopping the flash and starting a new one. The deadline must outlive
// the wait: keep it in the sequence's owner.
class Deadline {
 public:
  Deadline() = default;
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

  void Restart(float seconds);
  // No end until the next Restart.
  void Clear() { until_ = std::numeric_limits<double>::infinity(); }
  // The wait is over at scaled time `now` in frame `frame`.
  bool Over(double now, long long frame) const { return frame > setFrame_ && now >= until_; }
  bool waiting() const { return waiters_ > 0; }

  struct Awaiter {
    Deadline* deadline;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
  };
  Awaiter Wait() { return Awaiter{this}; }

 private:
  friend class Scheduler;
  double until_ = 0;        // scaled clock value to reach
  long long setFrame_ = 0;  // frame of the last Restart; no wait ends in it
  int waiters_ = 0;         // sequences waiting on it (the scheduler counts them off)
};

}  // namespace rf
