/*
 * Hands out fixed-size blocks, first from a list of freed ones and otherwise by advancing through
 * a large chunk. The sized functions choose a slab by rounding the request up to a step of 64
 * bytes.
 */
#include "platform/slab.h"

#include <cstdint>
#include <cstdlib>

namespace rf::slab {

namespace {
constexpr size_t kAlign = alignof(std::max_align_t);
constexpr size_t kChunkBytes = 64 * 1024;
}  // namespace

Slab::Slab(size_t blockSize) {
  // A free block stores the list link in its own memory, so it must be large enough for a pointer.
  size_t s = blockSize < sizeof(FreeBlock) ? sizeof(FreeBlock) : blockSize;
  size_ = (s + kAlign - 1) / kAlign * kAlign;
}

void* Slab::Allocate() {
  ++inUse_;
  if (free_) {
    FreeBlock* b = free_;
    free_ = b->next;
    return b;
  }
  if (bump_ == nullptr || static_cast<size_t>(end_ - bump_) < size_) {
    // Blocks above 16 KiB get a chunk of four.
    size_t bytes = size_ > kChunkBytes / 4 ? size_ * 4 : kChunkBytes;
    bump_ = static_cast<char*>(::operator new(bytes));
    end_ = bump_ + bytes;
  }
  void* p = bump_;
  bump_ += size_;
  return p;
}

void Slab::Free(void* p) {
  --inUse_;
  auto* b = static_cast<FreeBlock*>(p);
  b->next = free_;
  free_ = b;
}

#ifndef RF_SLAB_BYPASS
namespace {
constexpr size_t kSizedStep = 64;
Slab* SizedSlab(size_t n) {
  static Slab* slabs[kMaxSizedBlock / kSizedStep] = {};
  // Rounds up: 64 bytes give index 0, 65 give index 1.
  size_t i = (n + kSizedStep - 1) / kSizedStep - 1;
  if (!slabs[i]) slabs[i] = new Slab((i + 1) * kSizedStep);
  return slabs[i];
}
}  // namespace
#endif

#ifdef RF_SLAB_BYPASS
void* BypassAllocate(size_t n) {
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void BypassFree(void* p) { std::free(p); }
#endif

void* AllocateSized(size_t n) {
#ifdef RF_SLAB_BYPASS
  return BypassAllocate(n);
#else
  if (n == 0 || n > kMaxSizedBlock) return ::operator new(n);
  return SizedSlab(n)->Allocate();
#endif
}

void FreeSized(void* p, size_t n) {
  if (!p) return;
#ifdef RF_SLAB_BYPASS
  (void)n;
  BypassFree(p);
#else
  // `n` must equal the size allocated, as it alone selects the slab.
  if (n == 0 || n > kMaxSizedBlock)
    ::operator delete(p);
  else
    SizedSlab(n)->Free(p);
#endif
}

}  // namespace rf::slab
