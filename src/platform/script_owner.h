#pragma once
// The scripting side shared by components and by catalogue objects that
// outlive scenes: named operations, delayed calls and timed sequences.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/handle.h"
#include "platform/sequence.h"
#include "platform/slab.h"

namespace rf {

class Scheduler;
namespace sched {
struct CallNode;
struct SeqNode;
}  // namespace sched

class ScriptOwner : public Living {
 public:
  ScriptOwner() = default;
  ~ScriptOwner() override;

  // Named operations: what delayed calls and animation events call by name.
  void BindOperation(std::string name, std::function<void()> fn);
  // Calls the operation bound under `name`; false when there is none.
  bool CallOperation(std::string_view name);
  bool HasOperation(std::string_view name) const;

  // Delayed calls in game time (frozen at time scale 0). The named form
  // calls the bound operation of that name when it falls due.
  void Invoke(std::string_view operation, float delaySeconds);
  void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
  // First call after `delaySeconds`, then every `intervalSeconds`.
  void InvokeRepeating(std::string_view operation, float delaySeconds, float intervalSeconds);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();  // all of this owner's delayed calls
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

  // Starts a sequence; its first step runs before this returns. A running
  // sequence with the same (non-empty) name is stopped first.
  void StartSequence(std::string name, Sequence sequence);
  void StartSequence(Sequence sequence) { StartSequence(std::string(), std::move(sequence)); }
  void StopSequence(std::string_view name);
  void StopAllSequences();
  bool IsSequenceRunning(std::string_view name) const;

 private:
  friend class Scheduler;
  // This owner's live sequences (kept by the scheduler).
  std::vector<sched::SeqNode*, slab::Allocator<sched::SeqNode*>> sequences_;
  // The named operations and the live delayed calls (these kept by the
  // scheduler). Made on first use: most owners never have any, and keeping
  // them apart leaves the owner small, so that a component's own fields,
  // which every pass reads, share the first cache line with it.
  struct Scripts {
    RF_SLAB_ALLOCATED(Scripts)
    using Operation = std::pair<std::string, std::function<void()>>;
    std::vector<Operation, slab::Allocator<Operation>> operations;
    std::vector<sched::CallNode*, slab::Allocator<sched::CallNode*>> calls;
  };
  Scripts& scripts() {
    if (!scripts_) scripts_ = std::make_unique<Scripts>();
    return *scripts_;
  }
  std::unique_ptr<Scripts> scripts_;
};

}  // namespace rf
