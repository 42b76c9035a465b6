#pragma once
// Liveness tokens and handles that know when the thing they point at is gone.
//
// Everything the engine owns and game code may keep a pointer to (scene
// objects, components, catalogue objects) carries a LifeToken. A Ref<T> holds
// the pointer and a share of the token; once the owner is freed the Ref reads
// as empty. Tokens are counted without atomics: all game code runs on the
// main thread.
#include <cstdint>
#include <utility>

#include "platform/slab.h"

namespace rf {

// Every Ref check reads one of these: they live packed in their own slab.
struct LifeToken {
  RF_SLAB_ALLOCATED(LifeToken)
  int refs = 1;
  bool alive = true;
};

// A shared, non-atomic reference to a LifeToken.
class LifeRef {
 public:
  LifeRef() = default;
  static LifeRef Make() {
    LifeRef r;
    r.t_ = new LifeToken();
    return r;
  }
  LifeRef(const LifeRef& o) : t_(o.t_) {
    if (t_) ++t_->refs;
  }
  LifeRef(LifeRef&& o) noexcept : t_(std::exchange(o.t_, nullptr)) {}
  LifeRef& operator=(LifeRef o) noexcept {
    std::swap(t_, o.t_);
    return *this;
  }
  ~LifeRef() {
    if (t_ && --t_->refs == 0) delete t_;
  }

  bool alive() const { return t_ && t_->alive; }
  void Kill() {
    if (t_) t_->alive = false;
  }
  bool operator==(const LifeRef& o) const { return t_ == o.t_; }
  // Asks the cache for the token, ahead of a check.
  [[gnu::always_inline]] void Prefetch() const {
#if defined(__GNUC__)
    if (t_) __builtin_prefetch(t_);
#endif
  }
  const void* id() const { return t_; }

 private:
  LifeToken* t_ = nullptr;
};

// Anything with a lifetime the engine tracks.
class Living {
 public:
  Living() : life_(LifeRef::Make()) {}
  Living(const Living&) = delete;
  Living& operator=(const Living&) = delete;
  virtual ~Living() { life_.Kill(); }
  const LifeRef& life() const { return life_; }

 private:
  LifeRef life_;
};

// A handle to a Living thing of type T; empty once the target is freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p) {
    if (p) life_ = p->life();
  }
  // A pointer into a thing whose liveness `life` tracks (an interface of a component).
  Ref(T* p, LifeRef life) : p_(p), life_(p ? std::move(life) : LifeRef()) {}
  template <class U>
  Ref(const Ref<U>& o) : p_(o.raw()), life_(o.lifeRef()) {}

  T* get() const { return life_.alive() ? p_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return life_.alive(); }
  bool Exists() const { return life_.alive(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  void Reset() {
    p_ = nullptr;
    life_ = LifeRef();
  }

  T* raw() const { return p_; }
  // Asks the cache for the token and for `field` of the target (a member
  // pointer), ahead of code that checks the handle and then uses the field:
  // what a crowd's handles point at lies all over the heap. Reads nothing.
  template <class F>
  [[gnu::always_inline]] void Prefetch(F T::*field) const {
    life_.Prefetch();
#if defined(__GNUC__)
    if (p_) __builtin_prefetch(&(p_->*field));
#else
    (void)field;
#endif
  }
  const LifeRef& lifeRef() const { return life_; }

 private:
  T* p_ = nullptr;
  LifeRef life_;
};

// A handle to an interface that a Living thing implements (a component
// found by FindObjectOfType<ISomething>()); empty for null or a non-Living.
template <class I>
Ref<I> RefTo(I* p) {
  const Living* owner = p ? dynamic_cast<const Living*>(p) : nullptr;
  return owner ? Ref<I>(p, owner->life()) : Ref<I>();
}

}  // namespace rf
