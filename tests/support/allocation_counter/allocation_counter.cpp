/*
 * Replaces the program's global new and delete with versions built on malloc and free, and counts
 * the allocations one chosen thread makes between Start and Stop. The new operators pass through
 * Allocate or AllocateAligned, which call Note before taking memory. Note also stores raw call
 * stacks, which Traces turns into text later. Only Start resets the figures, so they can still be
 * read after Stop.
 */
#include "support/allocation_counter/allocation_counter.h"

#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace rf::testing_alloc {
namespace {

std::atomic<bool> counting{false};
std::thread::id countingThread;
long long counted = 0;
int traceLeft = 0;
thread_local bool inHook = false;  // backtrace may allocate itself

// Fixed arrays let Note store a stack without allocating. They also cap the request: asking for 20
// stacks keeps 16.
constexpr int kTraceSlots = 16;
constexpr int kTraceDepth = 24;
void* traceFrames[kTraceSlots][kTraceDepth];
int traceDepths[kTraceSlots];
int traceCount = 0;

void Note() {
  // The inHook test lets an allocation made by backtrace pass uncounted instead of recursing.
  if (!counting.load(std::memory_order_relaxed) || inHook || std::this_thread::get_id() != countingThread) return;
  inHook = true;
  ++counted;
  if (traceLeft > 0 && traceCount < kTraceSlots) {
    --traceLeft;
    traceDepths[traceCount] = backtrace(traceFrames[traceCount], kTraceDepth);
    ++traceCount;
  }
  inHook = false;
}

void* Allocate(std::size_t size) {
  Note();
  // malloc(0) may return null, which would be taken for a failure here.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Note();
  auto a = static_cast<std::size_t>(align);
  // The size is rounded up to a multiple of the alignment: 20 bytes at 16 become 35 / 16 * 16 =
  // 32.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

}  // namespace

void AllocationCounter::Start(int traceFirst) {
  countingThread = std::this_thread::get_id();
  counted = 0;
  traceLeft = traceFirst;
  traceCount = 0;
  // Raised last, once the thread and the counters are set.
  counting.store(true);
}

long long AllocationCounter::Stop() {
  counting.store(false);
  return counted;
}

std::string AllocationCounter::Traces() {
  std::string out;
  // Keeps the strings built here out of the count.
  inHook = true;
  for (int i = 0; i < traceCount; ++i) {
    out += "allocation " + std::to_string(i + 1) + ":\n";
    char** names = backtrace_symbols(traceFrames[i], traceDepths[i]);
    // Starts at 1 because frame 0 belongs to the hook itself.
    for (int f = 1; f < traceDepths[i]; ++f) out += std::string("  ") + (names ? names[f] : "?") + "\n";
    // The names share one block with the array, so a single free releases them.
    std::free(names);
  }
  inHook = false;
  return out;
}

}  // namespace rf::testing_alloc

// The program's global allocation functions: malloc and free, counted.
void* operator new(std::size_t size) { return rf::testing_alloc::Allocate(size); }
void* operator new[](std::size_t size) { return rf::testing_alloc::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // An exception leaving a noexcept function would end the program.
  try {
    return rf::testing_alloc::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) { return rf::testing_alloc::AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) {
  return rf::testing_alloc::AllocateAligned(size, align);
}
// free takes memory from both malloc and aligned_alloc, so the delete forms are all alike.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
