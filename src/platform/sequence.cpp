/*
 * Records in a sequence's promise what it is waiting for, and leaves resuming it to the scheduler.
 * Each timed wait turns its duration into an absolute clock value or frame number when it begins,
 * so nothing has to be counted down.
 */
#include "platform/sequence.h"

#include "platform/time.h"

namespace rf {
namespace {
SequenceWait& WaitOf(Sequence::Handle h) { return h.promise().wait; }
void Begin(SequenceWait& w, SequenceWait::Kind kind) {
  // Starting from a fresh wait drops the previous one's predicate, child and deadline.
  w = SequenceWait{};
  w.kind = kind;
  w.setFrame = Time::frameCount();
}
}  // namespace

bool Sequence::await_suspend(std::coroutine_handle<promise_type> parent) {
  Handle child = h_;
  child.promise().parent = parent;
  child.resume();  // the child's first step runs at once
  // A child that finished in its first step needs no wait: returning false lets the parent run on
  // immediately, in the same frame.
  if (child.promise().done) return false;
  Begin(WaitOf(parent), SequenceWait::Kind::Child);
  WaitOf(parent).child = child;
  return true;
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
  Begin(WaitOf(h), SequenceWait::Kind::Seconds);
  WaitOf(h).until = Time::time() + seconds;
}

void WaitRealSeconds::await_suspend(Sequence::Handle h) const {
  Begin(WaitOf(h), SequenceWait::Kind::RealSeconds);
  WaitOf(h).until = Time::unscaledTime() + seconds;
}

void WaitFrames::await_suspend(Sequence::Handle h) const {
  Begin(WaitOf(h), SequenceWait::Kind::Frames);
  WaitOf(h).frame = Time::frameCount() + frames;
}

void Deadline::Restart(float seconds) {
  until_ = Time::time() + seconds;
  setFrame_ = Time::frameCount();
}

void Deadline::Awaiter::await_suspend(Sequence::Handle h) const {
  Begin(WaitOf(h), SequenceWait::Kind::Deadline);
  WaitOf(h).deadline = deadline;
  ++deadline->waiters_;
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
  Begin(WaitOf(h), SequenceWait::Kind::Until);
  WaitOf(h).predicate = predicate;
}

}  // namespace rf
