#pragma once
// Runs delayed calls and timed sequences for every ScriptOwner. One per
// engine; entries refer to their owner through its life token, so an owner
// that is gone never has anything run for it.
#include <functional>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/sequence.h"

namespace rf {

class ScriptOwner;

class Scheduler {
 public:
  static Scheduler& Current();
  static void SetCurrent(Scheduler* s);

  void AddCall(ScriptOwner* owner, std::string name, double due, double interval, std::function<void()> fn);
  void CancelCalls(const ScriptOwner* owner, std::string_view name, bool allNames);
  bool HasCall(const ScriptOwner* owner, std::string_view name, bool anyName) const;

  // Registers the sequence and runs its first step.
  void StartSequence(ScriptOwner* owner, std::string name, Sequence::Handle h);
  void StopSequences(const ScriptOwner* owner, std::string_view name, bool allNames);
  bool HasSequence(const ScriptOwner* owner, std::string_view name) const;

  // Calls every delayed call that is due at scaled time `now`, in order of
  // due time then of creation.
  void RunDueCalls(double now);
  // Resumes every sequence whose wait is over.
  void ResumeSequences(double scaledNow, double realNow, long long frame);
  // Drops every entry (engine shutdown).
  void Clear();
  ~Scheduler() { Clear(); }

  size_t callCount() const { return calls_.size(); }
  size_t sequenceCount() const { return sequences_.size(); }

 private:
  struct Call {
    const ScriptOwner* owner;
    LifeRef life;
    std::string name;
    double due, interval;
    unsigned long long order;
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct Seq {
    const ScriptOwner* owner;
    LifeRef life;
    std::string name;
    Sequence::Handle handle;
    bool stopped = false;
  };
  // Resumes the innermost waiting coroutine of `h` if its wait is over;
  // returns true when `h` has finished.
  bool Step(Sequence::Handle h, double scaledNow, double realNow, long long frame);
  static void DestroyChain(Sequence::Handle h);

  void Collect();

  std::vector<Call> calls_;
  std::vector<Seq> sequences_;
  unsigned long long nextOrder_ = 0;
  int depth_ = 0;  // > 0 while calls or sequences are running
};

}  // namespace rf
