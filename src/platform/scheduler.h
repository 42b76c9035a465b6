#pragma once
// Runs delayed calls and timed sequences for every ScriptOwner. One per
// engine; entries refer to their owner through its life token, so an owner
// that is gone never has anything run for it.
//
// Cost: each owner lists its own entries, so starting, stopping, cancelling
// and asking about them costs what that owner has, not what the scene has;
// due calls come off a heap. A frame's passes touch only what is due: the
// sequence pass reads what each sequence waits for from its own list and
// passes over the waits that are not over without touching the sequence.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/sequence.h"

namespace rf {

class ScriptOwner;
class Scheduler;

namespace sched {
// Nodes come from slabs: a new one, when the free list has run dry, takes a
// block of a slab rather than going to the heap each time.
struct CallNode {
  RF_SLAB_ALLOCATED(CallNode)
  Scheduler* sched = nullptr;
  ScriptOwner* owner = nullptr;  // null once the owner let go of it
  LifeRef life;
  std::string name;
  double due = 0, interval = 0;
  unsigned long long order = 0;
  std::function<void()> fn;
  bool operation = false;  // calls the owner's operation `name` (ScriptOwner::Invoke), not fn
  bool cancelled = false;
};
struct SeqNode {
  RF_SLAB_ALLOCATED(SeqNode)
  Scheduler* sched = nullptr;
  ScriptOwner* owner = nullptr;
  LifeRef life;
  std::string name;
  Sequence::Handle handle;
  bool stopped = false;
  size_t slot = 0;  // place in the scheduler's list of sequences
};
}  // namespace sched

class Scheduler {
 public:
  static Scheduler& Current();
  static void SetCurrent(Scheduler* s);

  // Room for a stage's crowd of pending calls (each new enemy schedules
  // its own), so the frame that first holds more of them grows nothing.
  Scheduler() {
    heap_.reserve(kDueRoom);
    ready_.reserve(kDueRoom);
    freeCalls_.reserve(kDueRoom);
  }
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void AddCall(ScriptOwner* owner, std::string name, double due, double interval, std::function<void()> fn);
  // A call of the owner's operation `name` (looked up when it runs), with
  // nothing to allocate for a function; the name is copied into a node kept
  // from earlier calls, so a warm call allocates nothing however long its name.
  void AddOperationCall(ScriptOwner* owner, std::string_view name, double due, double interval);
  void CancelCalls(ScriptOwner* owner, std::string_view name, bool allNames);
  bool HasCall(const ScriptOwner* owner, std::string_view name, bool anyName) const;

  // Registers the sequence and runs its first step.
  void StartSequence(ScriptOwner* owner, std::string name, Sequence::Handle h);
  void StopSequences(ScriptOwner* owner, std::string_view name, bool allNames);
  bool HasSequence(const ScriptOwner* owner, std::string_view name) const;

  // Calls every delayed call that is due at scaled time `now`, in order of
  // due time then of creation. Calls made during the pass wait for the next.
  void RunDueCalls(double now);
  // Resumes every sequence whose wait is over, in order of starting.
  void ResumeSequences(double scaledNow, double realNow, long long frame);
  // Drops every entry (engine shutdown).
  void Clear();
  ~Scheduler();

  // Live entries: calls not yet due or cancelled, sequences not finished or stopped.
  size_t callCount() const { return liveCalls_; }
  size_t sequenceCount() const { return liveSeqs_; }

 private:
  friend class ScriptOwner;
  struct Due {
    double due;
    unsigned long long order;
    sched::CallNode* node;
  };
  // Resumes the innermost waiting coroutine of `h` if its wait is over;
  // returns true when `h` has finished.
  bool Step(Sequence::Handle h, double scaledNow, double realNow, long long frame);
  void Add(ScriptOwner* owner, std::string_view name, double due, double interval, std::function<void()> fn,
           bool operation);
  void Push(sched::CallNode* n);
  // Ends an entry: off its owner's list; a sequence's frame is destroyed now
  // or, while a pass runs, at its end.
  void EndCall(sched::CallNode* n);
  void EndSequence(sched::SeqNode* n, bool ownerGoing = false);
  // The wait `h` is in: its own, or that of the child it waits on, down the chain.
  static SequenceWait* InnermostWait(Sequence::Handle h);
  // The innermost wait of `h`, if on a Deadline, is left.
  static void LeaveDeadline(Sequence::Handle h);
  void Sweep();
  // The owner goes: its entries end and forget it.
  void Release(ScriptOwner* owner);

  // A sequence in the pass list and the wait its last step left it in
  // (the innermost one, when it waits on a child).
  struct Pending {
    sched::SeqNode* node;
    Sequence::Handle handle;
    bool live = true;  // false once stopped; the entry stays until the list is compacted
    SequenceWait::Kind kind = SequenceWait::Kind::None;
    long long setFrame = 0, frame = 0;
    double until = 0;
    const Deadline* deadline = nullptr;
  };
  // Notes the wait that the live sequence of entry `slot` is in now.
  void NoteWait(size_t slot);
  // False when the noted wait is certainly not over; otherwise Step decides.
  static bool MayBeOver(const Pending& p, double scaledNow, double realNow, long long frame);

  static constexpr size_t kDueRoom = 512;
  std::vector<Due> heap_;                // min-heap on (due, order)
  std::vector<sched::CallNode*> ready_;  // the calls of the passes under way, one stretch per pass
  std::vector<Pending> sequences_;       // in order of starting; stopped ones until compacted
  std::vector<sched::CallNode*> freeCalls_;
  std::vector<sched::SeqNode*> freeSeqs_;
  std::vector<Sequence::Handle> doomed_;  // frames to destroy when no pass runs
  size_t liveCalls_ = 0, liveSeqs_ = 0, stoppedSeqs_ = 0;
  unsigned long long nextOrder_ = 0;
  int depth_ = 0;  // > 0 while calls or sequences are running
};

}  // namespace rf
