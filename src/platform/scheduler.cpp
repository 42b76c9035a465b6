// Delayed calls and timed sequences of every ScriptOwner (scheduler.h,
// sequence.h), run by the engine once a frame: the due calls after Update,
// then the sequences whose waits are over.
//
// Requirements
//   * A call runs in the first pass whose scaled time has reached its due
//     time, in order of due time, then of creation. Calls made while a pass
//     runs wait for the next pass, even when already due.
//   * A repeating call is due again one interval after its last due time
//     (not after now), and takes a fresh place behind the calls made before.
//   * A sequence's first step runs inside StartSequence; each later step in
//     the sequence pass, in order of starting. A wait never ends in the frame
//     it began; a sequence waiting on a child resumes in the pass in which
//     the child finishes.
//   * Nothing runs for an owner that is gone, nor for a call cancelled or a
//     sequence stopped, even earlier in the same pass. A stopped sequence
//     leaves its deadline's waiters at once (an owner that goes takes its
//     deadlines along).
//   * A frame is never destroyed while it runs: a sequence that stops
//     itself, or is stopped from inside a call or a step, goes when the
//     pass is over.
//   * Starting, stopping, cancelling and asking cost what that owner has;
//     a pass costs what is due, not what waits.
//
// Assumptions
//   * One scheduler per engine (Current), used from the game's one thread.
//   * The clocks never go back, and the frame number grows by one a frame.
//   * An owner's life token says whether it still exists; an owner that goes
//     releases its entries here (ScriptOwner's destructor).
//
// Algorithm
//   * Calls: a min-heap on (due, order). A pass first takes everything due
//     off the heap, then runs it; a repeat is pushed back before it runs, so
//     it may cancel itself.
//   * Sequences: a list in order of starting. After each step the entry
//     notes the innermost wait (down the chain of children) with its
//     figures, so the pass can pass over a wait that is not over without
//     touching the frame; only a wait that may be over is stepped, which
//     walks down the chain and resumes the innermost coroutine that is
//     ready. Frames and deadlines lie all over the heap: the pass asks for
//     those a few entries on early. Stopped entries stay in the list until
//     half of it is stopped, then the list is compacted.
//   * depth_ counts the passes and steps running; a frame to destroy waits
//     in doomed_ until it is back to 0 (Sweep).
//
// Data: heap_ (Due), sequences_ (Pending: node, handle and the noted wait),
// free lists of call and sequence nodes for reuse, doomed_; each owner lists
// its own call and sequence nodes (ScriptOwner).
#include "platform/scheduler.h"

#include <algorithm>

#include "platform/script_owner.h"

namespace rf {
namespace {
Scheduler fallbackScheduler;
Scheduler* currentScheduler = nullptr;
}  // namespace

Scheduler& Scheduler::Current() { return currentScheduler ? *currentScheduler : fallbackScheduler; }
void Scheduler::SetCurrent(Scheduler* s) { currentScheduler = s; }

namespace {
template <class List, class N>
void Unlist(List& list, N* n) {
  for (size_t i = list.size(); i-- > 0;)
    if (list[i] == n) {
      list[i] = list.back();
      list.pop_back();
      return;
    }
}
// A node from the free list, or a new one when the list is empty.
template <class N>
N* TakeNode(std::vector<N*>& free) {
  if (free.empty()) return new N();
  N* n = free.back();
  free.pop_back();
  return n;
}
constexpr size_t kLookAhead = 8;
inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}
// Heap order: the earliest due first, then the oldest.
struct Later {
  template <class D>
  bool operator()(const D& a, const D& b) const {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
};
}  // namespace

Scheduler::~Scheduler() {
  Clear();
  for (auto* n : freeCalls_) delete n;
  for (auto* n : freeSeqs_) delete n;
}

void Scheduler::Push(sched::CallNode* n) {
  heap_.push_back(Due{n->due, n->order, n});
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void Scheduler::AddCall(ScriptOwner* owner, std::string name, double due, double interval, std::function<void()> fn) {
  Add(owner, name, due, interval, std::move(fn), false);
}

void Scheduler::AddOperationCall(ScriptOwner* owner, std::string_view name, double due, double interval) {
  Add(owner, name, due, interval, {}, true);
}

void Scheduler::Add(ScriptOwner* owner, std::string_view name, double due, double interval, std::function<void()> fn,
                    bool operation) {
  sched::CallNode* n = TakeNode(freeCalls_);
  n->sched = this;
  n->owner = owner;
  n->life = owner->life();
  n->name.assign(name.data(), name.size());  // into the room an earlier call left
  n->due = due;
  n->interval = interval;
  n->order = nextOrder_++;
  n->fn = std::move(fn);
  n->operation = operation;
  n->cancelled = false;
  owner->scripts().calls.push_back(n);
  ++liveCalls_;
  Push(n);
}

void Scheduler::EndCall(sched::CallNode* n) {
  if (n->cancelled) return;
  n->cancelled = true;
  --liveCalls_;
  if (n->owner) Unlist(n->owner->scripts_->calls, n);
  n->owner = nullptr;
}

void Scheduler::CancelCalls(ScriptOwner* owner, std::string_view name, bool allNames) {
  if (!owner->scripts_) return;
  auto& list = owner->scripts_->calls;
  for (size_t i = list.size(); i-- > 0;)
    if (i < list.size() && (allNames || list[i]->name == name)) list[i]->sched->EndCall(list[i]);
}

bool Scheduler::HasCall(const ScriptOwner* owner, std::string_view name, bool anyName) const {
  if (!owner->scripts_) return false;
  for (auto* c : owner->scripts_->calls)
    if (!c->cancelled && c->life.alive() && (anyName || c->name == name)) return true;
  return false;
}

void Scheduler::StartSequence(ScriptOwner* owner, std::string name, Sequence::Handle h) {
  sched::SeqNode* n = TakeNode(freeSeqs_);
  n->sched = this;
  n->owner = owner;
  n->life = owner->life();
  n->name.assign(name.data(), name.size());  // into the room an earlier call left
  n->handle = h;
  n->stopped = false;
  n->slot = sequences_.size();
  sequences_.push_back(Pending{n, h});
  owner->sequences_.push_back(n);
  ++liveSeqs_;
  ++depth_;  // the first step may stop sequences, even this one
  h.resume();
  --depth_;
  if (h.promise().done)
    EndSequence(n);
  else if (!n->stopped)
    NoteWait(n->slot);
  Sweep();
}

SequenceWait* Scheduler::InnermostWait(Sequence::Handle h) {
  SequenceWait* w = &h.promise().wait;
  while (w->kind == SequenceWait::Kind::Child) w = &Sequence::Handle::from_address(w->child.address()).promise().wait;
  return w;
}

void Scheduler::NoteWait(size_t slot) {
  Pending& p = sequences_[slot];
  const SequenceWait* w = InnermostWait(p.handle);
  p.kind = w->kind;
  p.setFrame = w->setFrame;
  p.frame = w->frame;
  p.until = w->until;
  p.deadline = w->deadline;
}

// Mirrors Step's tests of the innermost wait; a predicate (or no wait) is
// always left to Step.
bool Scheduler::MayBeOver(const Pending& p, double scaledNow, double realNow, long long frame) {
  switch (p.kind) {
    case SequenceWait::Kind::Seconds:
      return frame > p.setFrame && scaledNow >= p.until;
    case SequenceWait::Kind::RealSeconds:
      return frame > p.setFrame && realNow >= p.until;
    case SequenceWait::Kind::Frames:
      return frame > p.setFrame && frame >= p.frame;
    case SequenceWait::Kind::Deadline:
      return frame > p.setFrame && p.deadline->Over(scaledNow, frame);
    default:
      return true;
  }
}

void Scheduler::LeaveDeadline(Sequence::Handle h) {
  SequenceWait* w = InnermostWait(h);
  if (w->kind != SequenceWait::Kind::Deadline) return;
  --w->deadline->waiters_;
  w->kind = SequenceWait::Kind::None;
}

void Scheduler::EndSequence(sched::SeqNode* n, bool ownerGoing) {
  if (n->stopped) return;
  n->stopped = true;
  sequences_[n->slot].live = false;
  --liveSeqs_;
  ++stoppedSeqs_;
  if (n->owner) Unlist(n->owner->sequences_, n);
  n->owner = nullptr;
  n->life = LifeRef();  // let go of the owner's token now, while it is at hand
  Sequence::Handle h = n->handle;
  n->handle = {};
  if (!h) return;
  // A stopped sequence waits no more, though its frame may stay until the
  // pass is over. An owner that is going takes its deadlines with it.
  if (!ownerGoing) LeaveDeadline(h);
  // Destroying the outer frame destroys the child's owning temporary too.
  // A frame that is running (it stopped itself) goes when the pass is over.
  doomed_.push_back(h);
  if (depth_ == 0) Sweep();
}

void Scheduler::StopSequences(ScriptOwner* owner, std::string_view name, bool allNames) {
  auto& list = owner->sequences_;
  for (size_t i = list.size(); i-- > 0;)
    if (i < list.size() && (allNames || list[i]->name == name)) list[i]->sched->EndSequence(list[i]);
}

bool Scheduler::HasSequence(const ScriptOwner* owner, std::string_view name) const {
  for (auto* s : owner->sequences_)
    if (!s->stopped && s->name == name && s->life.alive() && s->handle && !s->handle.promise().done) return true;
  return false;
}

void Scheduler::Release(ScriptOwner* owner) {
  while (owner->scripts_ && !owner->scripts_->calls.empty()) {
    sched::CallNode* n = owner->scripts_->calls.back();
    n->sched->EndCall(n);
  }
  auto& sequences = owner->sequences_;
  while (!sequences.empty()) {
    sched::SeqNode* n = sequences.back();
    n->sched->EndSequence(n, true);
  }
}

void Scheduler::RunDueCalls(double now) {
  // Everything due now, in order; calls made while these run wait for the next pass.
  std::vector<sched::CallNode*>& ready = ready_;
  const size_t first = ready.size();
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    sched::CallNode* n = heap_.back().node;
    heap_.pop_back();
    if (n->cancelled) {
      n->fn = {};
      freeCalls_.push_back(n);
      continue;
    }
    ready.push_back(n);
  }
  const size_t last = ready.size();
  if (last == first) return;
  ++depth_;
  for (size_t i = first; i < last; ++i) {
    sched::CallNode* n = ready[i];
    if (n->cancelled || !n->life.alive()) {
      EndCall(n);
      n->fn = {};
      freeCalls_.push_back(n);
      continue;
    }
    if (n->interval > 0) {
      // Re-armed under a fresh order, so the repeat keeps its place behind new calls.
      n->due += n->interval;
      n->order = nextOrder_++;
      Push(n);
      if (n->operation) {
        n->owner->CallOperation(n->name);  // the node stays on the heap, its name with it
      } else {
        std::function<void()> fn = n->fn;  // the call may cancel itself
        fn();
      }
    } else if (n->operation) {
      ScriptOwner* owner = n->owner;
      EndCall(n);
      owner->CallOperation(n->name);
      freeCalls_.push_back(n);  // only now: the call reads the node's name
    } else {
      std::function<void()> fn = std::move(n->fn);
      n->fn = {};
      EndCall(n);
      freeCalls_.push_back(n);
      fn();
    }
  }
  ready.resize(first);
  --depth_;
  Sweep();
}

bool Scheduler::Step(Sequence::Handle h, double scaledNow, double realNow, long long frame) {
  auto& p = h.promise();
  if (p.done) return true;
  SequenceWait& w = p.wait;
  if (w.kind != SequenceWait::Kind::None && w.kind != SequenceWait::Kind::Child && frame <= w.setFrame) return false;
  bool ready = false;
  switch (w.kind) {
    case SequenceWait::Kind::None:
      ready = true;
      break;
    case SequenceWait::Kind::Seconds:
      ready = scaledNow >= w.until;
      break;
    case SequenceWait::Kind::RealSeconds:
      ready = realNow >= w.until;
      break;
    case SequenceWait::Kind::Frames:
      ready = frame >= w.frame;
      break;
    case SequenceWait::Kind::Until:
      ready = !w.predicate || w.predicate();
      break;
    case SequenceWait::Kind::Deadline:
      ready = w.deadline->Over(scaledNow, frame);
      if (ready) --w.deadline->waiters_;
      break;
    case SequenceWait::Kind::Child: {
      auto child = Sequence::Handle::from_address(w.child.address());
      ready = Step(child, scaledNow, realNow, frame);
      break;
    }
  }
  if (!ready) return false;
  w = SequenceWait{};
  h.resume();
  return p.done;
}

void Scheduler::ResumeSequences(double scaledNow, double realNow, long long frame) {
  ++depth_;
  size_t count = sequences_.size();
  for (size_t i = 0; i < count; ++i) {
    // Deadlines live in their owners and frames anywhere on the heap: the
    // deadline of the entry a few on, and the frame of the nearer one if it
    // is due, are asked for early, so that the cache misses overlap.
    if (i + kLookAhead < count) {
      const Pending& far = sequences_[i + kLookAhead];
      if (far.live && far.kind == SequenceWait::Kind::Deadline) Prefetch(far.deadline);
    }
    if (i + kLookAhead / 2 < count) {
      const Pending& near = sequences_[i + kLookAhead / 2];
      if (near.live && MayBeOver(near, scaledNow, realNow, frame)) {
        Prefetch(&near.handle.promise().wait);  // the promise spans two cache lines
        Prefetch(&near.handle.promise().done);
      }
    }
    // Index, not reference: a step may start new sequences and grow the vector.
    if (!sequences_[i].live || !MayBeOver(sequences_[i], scaledNow, realNow, frame)) continue;
    // A live entry's owner is alive: an owner ends its sequences as it goes.
    if (Step(sequences_[i].handle, scaledNow, realNow, frame))
      EndSequence(sequences_[i].node);
    else if (sequences_[i].live)
      NoteWait(i);
  }
  --depth_;
  Sweep();
  // Stopped entries leave the list once half of it is dead; the entries
  // behind a gap move up and their sequences learn their new place.
  if (depth_ == 0 && stoppedSeqs_ > 0 && stoppedSeqs_ * 2 >= sequences_.size()) {
    size_t kept = 0;
    for (size_t i = 0; i < sequences_.size(); ++i) {
      Pending& p = sequences_[i];
      if (!p.live) {
        p.node->name.clear();
        freeSeqs_.push_back(p.node);
        continue;
      }
      if (kept != i) {
        sequences_[kept] = p;
        p.node->slot = kept;
      }
      ++kept;
    }
    sequences_.erase(sequences_.begin() + static_cast<std::ptrdiff_t>(kept), sequences_.end());
    stoppedSeqs_ = 0;
  }
}

void Scheduler::Sweep() {
  if (depth_ > 0) return;
  ++depth_;  // a frame's destructors may stop other sequences: they wait in the list
  while (!doomed_.empty()) {
    Sequence::Handle h = doomed_.back();
    doomed_.pop_back();
    h.destroy();
  }
  --depth_;
}

void Scheduler::Clear() {
  int saved = depth_;
  depth_ = 0;
  while (!heap_.empty()) {
    sched::CallNode* n = heap_.back().node;
    heap_.pop_back();
    EndCall(n);
    n->fn = {};
    freeCalls_.push_back(n);
  }
  // Sequences started by frames destroyed here are ended too.
  for (size_t i = 0; i < sequences_.size(); ++i)
    if (sequences_[i].live) {
      sched::SeqNode* n = sequences_[i].node;
      EndSequence(n, !n->life.alive());
    }
  for (Pending& p : sequences_) {
    p.node->name.clear();
    freeSeqs_.push_back(p.node);
  }
  sequences_.clear();
  stoppedSeqs_ = 0;
  depth_ = saved;
}

}  // namespace rf
