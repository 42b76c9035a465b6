#pragma once
// A generic object pool. Get takes the most recently released idle object
// (or creates one), Release hands one back. Releasing an object that is
// already idle is refused and logged, and the frame goes on.
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace rf {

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
      idleSet_.erase(obj);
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
    if (check_ && idleSet_.count(obj)) {
      log::Error("Trying to release an object to " + name_ + " that has already been released to the pool.");
      ++refusedReleases_;
      return false;
    }
    if (hooks_.onRelease) hooks_.onRelease(obj);
    if (static_cast<int>(idle_.size()) < max_) {
      idle_.push_back(obj);
      if (check_) idleSet_.insert(obj);
    } else {
      --countAll_;
      if (hooks_.onDestroy) hooks_.onDestroy(obj);
    }
    return true;
  }

  // Destroys every idle object.
  void Clear() {
    auto idle = std::move(idle_);
    idle_.clear();
    idleSet_.clear();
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
  std::unordered_set<T*> idleSet_;
  int countAll_ = 0;
  int refusedReleases_ = 0;
};

}  // namespace rf
