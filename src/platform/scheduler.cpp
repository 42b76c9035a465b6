#include "platform/scheduler.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/script_owner.h"
#include "platform/time.h"

namespace rf {
namespace {
Scheduler fallbackScheduler;
Scheduler* currentScheduler = nullptr;
}  // namespace

Scheduler& Scheduler::Current() { return currentScheduler ? *currentScheduler : fallbackScheduler; }
void Scheduler::SetCurrent(Scheduler* s) { currentScheduler = s; }

void Scheduler::AddCall(ScriptOwner* owner, std::string name, double due, double interval,
                        std::function<void()> fn) {
  calls_.push_back(Call{owner, owner->life(), std::move(name), due, interval,
                        nextOrder_++, std::move(fn)});
}

void Scheduler::CancelCalls(const ScriptOwner* owner, std::string_view name, bool allNames) {
  for (auto& c : calls_)
    if (c.owner == owner && (allNames || c.name == name)) c.cancelled = true;
  Collect();
}

bool Scheduler::HasCall(const ScriptOwner* owner, std::string_view name, bool anyName) const {
  for (auto& c : calls_)
    if (!c.cancelled && c.owner == owner && c.life.alive() && (anyName || c.name == name)) return true;
  return false;
}

void Scheduler::StartSequence(ScriptOwner* owner, std::string name, Sequence::Handle h) {
  sequences_.push_back(Seq{owner, owner->life(), std::move(name), h});
  ++depth_;  // the first step may stop sequences, even this one
  h.resume();
  --depth_;
  Collect();
}

void Scheduler::StopSequences(const ScriptOwner* owner, std::string_view name, bool allNames) {
  for (auto& s : sequences_)
    if (s.owner == owner && (allNames || s.name == name)) s.stopped = true;
  Collect();
}

bool Scheduler::HasSequence(const ScriptOwner* owner, std::string_view name) const {
  for (auto& s : sequences_)
    if (!s.stopped && s.owner == owner && s.name == name && s.life.alive() && !s.handle.promise().done)
      return true;
  return false;
}

void Scheduler::RunDueCalls(double now) {
  ++depth_;
  unsigned long long orderLimit = nextOrder_;  // calls made during this pass wait for the next
  std::vector<std::pair<double, unsigned long long>> due;
  for (auto& c : calls_)
    if (!c.cancelled && c.order < orderLimit && c.due <= now) due.emplace_back(c.due, c.order);
  std::sort(due.begin(), due.end());
  for (auto& [when, order] : due) {
    auto it = std::find_if(calls_.begin(), calls_.end(), [o = order](const Call& c) { return c.order == o; });
    if (it == calls_.end() || it->cancelled || !it->life.alive()) continue;
    std::function<void()> fn = it->fn;
    if (it->interval > 0) {
      // Re-arm under a fresh order so the repeat keeps its place behind new calls.
      it->due += it->interval;
      it->order = nextOrder_++;
    } else {
      it->cancelled = true;
    }
    fn();
  }
  --depth_;
  Collect();
}

bool Scheduler::Step(Sequence::Handle h, double scaledNow, double realNow, long long frame) {
  auto& p = h.promise();
  if (p.done) return true;
  SequenceWait& w = p.wait;
  if (w.kind != SequenceWait::Kind::None && w.kind != SequenceWait::Kind::Child && frame <= w.setFrame)
    return false;
  bool ready = false;
  switch (w.kind) {
    case SequenceWait::Kind::None: ready = true; break;
    case SequenceWait::Kind::Seconds: ready = scaledNow >= w.until; break;
    case SequenceWait::Kind::RealSeconds: ready = realNow >= w.until; break;
    case SequenceWait::Kind::Frames: ready = frame >= w.frame; break;
    case SequenceWait::Kind::Until: ready = !w.predicate || w.predicate(); break;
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
    // Index, not reference: a step may start new sequences and grow the vector.
    if (sequences_[i].stopped) continue;
    if (!sequences_[i].life.alive()) { sequences_[i].stopped = true; continue; }
    Sequence::Handle h = sequences_[i].handle;
    if (Step(h, scaledNow, realNow, frame)) sequences_[i].stopped = true;
  }
  --depth_;
  Collect();
}

void Scheduler::DestroyChain(Sequence::Handle h) {
  // Destroying the outer frame destroys the child's owning temporary too.
  if (h) h.destroy();
}

void Scheduler::Collect() {
  if (depth_ > 0) return;
  std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.life.alive(); });
  // Take the dead ones out before destroying: a frame's destructors may stop other sequences.
  std::vector<Sequence::Handle> dead;
  std::erase_if(sequences_, [&](const Seq& s) {
    if (s.stopped || !s.life.alive() || s.handle.promise().done) {
      dead.push_back(s.handle);
      return true;
    }
    return false;
  });
  ++depth_;
  for (auto h : dead) DestroyChain(h);
  --depth_;
}

void Scheduler::Clear() {
  for (auto& c : calls_) c.cancelled = true;
  for (auto& s : sequences_) s.stopped = true;
  int saved = depth_;
  depth_ = 0;
  Collect();
  depth_ = saved;
}

}  // namespace rf
