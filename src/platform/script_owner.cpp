/*
 * Binds names to functions on each owner and passes delayed calls and sequences to the current
 * Scheduler, with the owner as the key. Operations are searched in place here, while pending
 * entries sit in lists on the owner that the scheduler keeps. A delayed call is queued at an
 * absolute due time, Time::time() plus the delay, and one queued by operation name finds its
 * function when it runs.
 */
#include "platform/script_owner.h"

#include "platform/log.h"
#include "platform/scheduler.h"
#include "platform/time.h"

namespace rf {

ScriptOwner::~ScriptOwner() {
  // The scheduler is reached for only when entries are left, so an owner with none can go without
  // a current Scheduler.
  if (!sequences_.empty() || (scripts_ && !scripts_->calls.empty())) Scheduler::Current().Release(this);
}

void ScriptOwner::BindOperation(std::string name, std::function<void()> fn) {
  auto& operations = scripts().operations;
  for (auto& [n, f] : operations)
    if (n == name) {
      // Replaced in place, so calls already queued under this name run the new function.
      f = std::move(fn);
      return;
    }
  operations.emplace_back(std::move(name), std::move(fn));
}

bool ScriptOwner::CallOperation(std::string_view name) {
  if (!scripts_) return false;
  for (auto& [n, f] : scripts_->operations)
    if (n == name) {
      auto fn = f;  // the operation may rebind itself
      fn();
      return true;
    }
  return false;
}

bool ScriptOwner::HasOperation(std::string_view name) const {
  if (!scripts_) return false;
  for (auto& [n, f] : scripts_->operations)
    if (n == name) return true;
  return false;
}

void ScriptOwner::Invoke(std::string_view operation, float delaySeconds) {
  if (!HasOperation(operation)) {
    log::Warning("Invoke of unknown operation \"" + std::string(operation) + "\"");
    return;
  }
  Scheduler::Current().AddOperationCall(this, operation, Time::time() + delaySeconds, 0);
}

void ScriptOwner::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
  Scheduler::Current().AddCall(this, std::move(name), Time::time() + delaySeconds, 0, std::move(fn));
}

void ScriptOwner::InvokeRepeating(std::string_view operation, float delaySeconds, float intervalSeconds) {
  if (!HasOperation(operation)) {
    log::Warning("InvokeRepeating of unknown operation \"" + std::string(operation) + "\"");
    return;
  }
  // An interval of zero or less is passed as 0, the value Invoke uses for a single call.
  Scheduler::Current().AddOperationCall(this, operation, Time::time() + delaySeconds,
                                        intervalSeconds > 0 ? intervalSeconds : 0);
}

void ScriptOwner::CancelInvoke(std::string_view name) { Scheduler::Current().CancelCalls(this, name, false); }
void ScriptOwner::CancelInvoke() { Scheduler::Current().CancelCalls(this, {}, true); }
bool ScriptOwner::IsInvoking(std::string_view name) const { return Scheduler::Current().HasCall(this, name, false); }
bool ScriptOwner::IsInvoking() const { return Scheduler::Current().HasCall(this, {}, true); }

void ScriptOwner::StartSequence(std::string name, Sequence sequence) {
  // This comes before the stop, so an invalid sequence leaves a running one of the same name
  // alone.
  if (!sequence.valid()) return;
  if (!name.empty()) StopSequence(name);
  Scheduler::Current().StartSequence(this, std::move(name), sequence.release());
}

void ScriptOwner::StopSequence(std::string_view name) { Scheduler::Current().StopSequences(this, name, false); }
void ScriptOwner::StopAllSequences() { Scheduler::Current().StopSequences(this, {}, true); }
bool ScriptOwner::IsSequenceRunning(std::string_view name) const {
  return Scheduler::Current().HasSequence(this, name);
}

}  // namespace rf
