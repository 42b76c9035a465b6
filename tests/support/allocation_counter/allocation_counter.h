#pragma once
// Counts the allocations the test program makes through the global operator
// new (allocation_counter.cpp replaces it for the whole program): only those
// of the thread that started counting, only while counting. With tracing on,
// the call stacks of the first allocations counted are kept as text, to say
// where an unwanted allocation comes from.
#include <string>

namespace rf::testing_alloc {

class AllocationCounter {
 public:
  // Starts counting from zero; `traceFirst` stacks are kept (0: none).
  static void Start(int traceFirst = 0);
  // Stops counting and returns the number counted since Start.
  static long long Stop();
  // The stacks kept by the last counting, one block per allocation.
  static std::string Traces();
};

}  // namespace rf::testing_alloc
