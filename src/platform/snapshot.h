#pragma once
// A copy of a list taken to walk it while the walk may change the list (a
// hook that re-parents, a handler that adds widgets), kept on a stack that
// every walk of one kind shares: each walk pushes its copy on top, reads it
// by place (a nested walk may grow the stack, moving it), and pops it on the
// way out. The stack keeps its room, so a warm walk allocates nothing.
// Game thread only, like the scene.
#include <cstddef>
#include <vector>

namespace rf {

template <class T>
class Snapshot {
 public:
  template <class List>
  Snapshot(std::vector<T>& stack, const List& items) : stack_(stack), first_(stack.size()) {
    stack_.insert(stack_.end(), items.begin(), items.end());
    last_ = stack_.size();
  }
  ~Snapshot() { stack_.resize(first_); }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

  size_t size() const { return last_ - first_; }
  T operator[](size_t i) const { return stack_[first_ + i]; }

 private:
  std::vector<T>& stack_;
  size_t first_, last_;
};

}  // namespace rf
