#pragma once
// A generic object pool. Get takes the most recently released idle object
// (or creates one), Release hands one back. Releasing an object that is
// already idle is refused and logged, and the frame goes on.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace rf {

namespace pool_detail {
// The pointers of the idle objects, for the double-release check: an
// open-addressed table (linear probing, at most half full) whose removals
// shift the following entries back, so it never fills with markers and,
// once grown to the pool's busiest size, releases and gets allocate nothing.
class PointerSet {
 public:
  bool Contains(const void* p) const {
    if (slots_.empty()) return false;
    for (size_t i = Home(p);; i = Next(i)) {
      if (slots_[i] == p) return true;
      if (!slots_[i]) return false;
    }
  }
  void Insert(const void* p) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    size_t i = Home(p);
    for (; slots_[i]; i = Next(i))
      if (slots_[i] == p) return;
    slots_[i] = p;
    ++used_;
  }
  void Erase(const void* p) {
    if (slots_.empty()) return;
    size_t i = Home(p);
    for (; slots_[i] != p; i = Next(i))
      if (!slots_[i]) return;
    // Backward shift: later entries of the run move into the hole when
    // their home is not between the hole and them.
    for (size_t j = Next(i);; j = Next(j)) {
      if (!slots_[j]) break;
      size_t home = Home(slots_[j]);
      bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
      if (stays) continue;
      slots_[i] = slots_[j];
      i = j;
    }
    slots_[i] = nullptr;
    --used_;
  }
  void Clear() {
    std::fill(slots_.begin(), slots_.end(), nullptr);
    used_ = 0;
  }

 private:
  size_t Home(const void* p) const {
    auto mixed = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(mixed >> 32) & (slots_.size() - 1);
  }
  size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }
  void Grow() {
    std::vector<const void*> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, nullptr);
    used_ = 0;
    for (const void* p : old)
      if (p) Insert(p);
  }
  std::vector<const void*> slots_;  // a power of two in size; null: free
  size_t used_ = 0;
};
}  // namespace pool_detail

template <class T>
class ObjectPool {
 public:
  struct Hooks {
    std::function<T*()> create;
    std::function<void(T*)> onGet;
    std::function<void(T*)> onRelease;
    std::function<void(T*)> onDestroy;
  };

  ObjectPool() = default;
  ObjectPool(Hooks hooks, bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000,
             std::string name = "pool")
      : hooks_(std::move(hooks)), check_(collectionCheck), max_(maxSize), name_(std::move(name)) {
    idle_.reserve(defaultCapacity > 0 ? defaultCapacity : 0);
  }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  ObjectPool(ObjectPool&&) = default;
  ObjectPool& operator=(ObjectPool&&) = default;
  // Idle objects belong to their scene and go with it; nothing is destroyed here.
  ~ObjectPool() = default;

  T* Get() {
    T* obj = nullptr;
    if (!idle_.empty()) {
      obj = idle_.back();
      idle_.pop_back();
      idleSet_.Erase(obj);
    } else {
      obj = hooks_.create ? hooks_.create() : nullptr;
      if (!obj) return nullptr;
      ++countAll_;
    }
    if (hooks_.onGet) hooks_.onGet(obj);
    return obj;
  }

  // False (and a logged error) when `obj` is already idle in this pool.
  bool Release(T* obj) {
    if (!obj) return false;
    if (check_ && idleSet_.Contains(obj)) {
      log::Error("Trying to release an object to " + name_ + " that has already been released to the pool.");
      ++refusedReleases_;
      return false;
    }
    if (hooks_.onRelease) hooks_.onRelease(obj);
    if (static_cast<int>(idle_.size()) < max_) {
      idle_.push_back(obj);
      if (check_) idleSet_.Insert(obj);
    } else {
      --countAll_;
      if (hooks_.onDestroy) hooks_.onDestroy(obj);
    }
    return true;
  }

  // Makes idle objects (handed to onRelease, as if they had been used) until
  // the pool has made `count` in all, so a busy scene need not make any.
  void Prewarm(int count) {
    while (countAll_ < count) {
      T* obj = hooks_.create ? hooks_.create() : nullptr;
      if (!obj) return;
      ++countAll_;
      if (hooks_.onRelease) hooks_.onRelease(obj);
      idle_.push_back(obj);
      if (check_) idleSet_.Insert(obj);
    }
  }

  // Destroys every idle object.
  void Clear() {
    auto idle = std::move(idle_);
    idle_.clear();
    idleSet_.Clear();
    for (T* obj : idle) {
      --countAll_;
      if (hooks_.onDestroy) hooks_.onDestroy(obj);
    }
  }

  int CountInactive() const { return static_cast<int>(idle_.size()); }
  int CountAll() const { return countAll_; }
  int CountActive() const { return countAll_ - CountInactive(); }
  int refusedReleases() const { return refusedReleases_; }
  bool IsIdle(const T* obj) const {
    for (T* o : idle_)
      if (o == obj) return true;
    return false;
  }

 private:
  Hooks hooks_;
  bool check_ = true;
  int max_ = 10000;
  std::string name_;
  std::vector<T*> idle_;
  pool_detail::PointerSet idleSet_;  // the idle objects, when releases are checked
  int countAll_ = 0;
  int refusedReleases_ = 0;
};

}  // namespace rf
