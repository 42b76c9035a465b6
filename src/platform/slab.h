#pragma once
// Slabs: the memory of scene objects, components and life tokens, one slab
// per type. A crowd's thousands of colliders, bodies and enemies then sit
// side by side instead of being strewn over the heap among strings and
// vectors, and the per-frame passes and the physics step walk dense memory.
//
// A type opts in with RF_SLAB_ALLOCATED(Type) in its class body (components
// get it through RF_COMPONENT). A subclass of a slab type that does not opt
// in itself is larger than the slab's blocks and takes the ordinary heap.
// Freed blocks are reused by later objects of the same type; the memory goes
// back to the system only when the program ends.
//
// Game thread only, like the rest of the scene. Under AddressSanitizer the
// slabs are bypassed, so freed objects stay poisoned and a use after free is
// still caught. The blocks then come straight from malloc (BypassAllocate),
// not from operator new: a test counting the program's operator new sees
// the same under the sanitizer as without it, where a warm slab hands out
// blocks it already has.
#include <cstddef>
#include <new>

namespace rf::slab {

#if defined(__SANITIZE_ADDRESS__)
#define RF_SLAB_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RF_SLAB_BYPASS 1
#endif
#endif

class Slab {
 public:
  explicit Slab(size_t blockSize);
  Slab(const Slab&) = delete;
  Slab& operator=(const Slab&) = delete;
  void* Allocate();
  void Free(void* p);
  size_t blockSize() const { return size_; }
  size_t blocksInUse() const { return inUse_; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  size_t size_;
  FreeBlock* free_ = nullptr;
  char* bump_ = nullptr;
  char* end_ = nullptr;
  size_t inUse_ = 0;
};

// The slab of T. Never destroyed: objects freed during the program's exit
// (statics holding scenes) still find it.
template <class T>
Slab& Of() {
  static Slab* s = new Slab(sizeof(T));
  return *s;
}

#ifdef RF_SLAB_BYPASS
void* BypassAllocate(size_t n);
void BypassFree(void* p);
#endif

template <class T>
void* New(size_t n) {
#ifdef RF_SLAB_BYPASS
  return BypassAllocate(n);
#else
  return n == sizeof(T) ? Of<T>().Allocate() : ::operator new(n);
#endif
}

template <class T>
void Delete(void* p, size_t n) {
  if (!p) return;
#ifdef RF_SLAB_BYPASS
  (void)n;
  BypassFree(p);
#else
  if (n == sizeof(T))
    Of<T>().Free(p);
  else
    ::operator delete(p);
#endif
}

// Blocks by size, for memory that has no type of its own (the frames of
// sequences): sizes up to kMaxSizedBlock come from one slab per 64 bytes.
inline constexpr size_t kMaxSizedBlock = 2048;
void* AllocateSized(size_t n);
void FreeSized(void* p, size_t n);

// An allocator for the short lists objects keep of their own (an owner's
// sequences and delayed calls): their blocks come from the sized slabs, so a
// list that a new object fills for the first time takes a block another
// object gave back instead of going to the heap.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(AllocateSized(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { FreeSized(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const {
    return true;
  }
};

}  // namespace rf::slab

// In a class body: objects of the class come from its slab.
#define RF_SLAB_ALLOCATED(Type)                                                 \
 public:                                                                        \
  static void* operator new(std::size_t n) { return ::rf::slab::New<Type>(n); } \
  static void operator delete(void* p, std::size_t n) { ::rf::slab::Delete<Type>(p, n); }
