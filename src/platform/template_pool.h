#pragma once
// Pools of copies of one template. Each copy carries a component T whose
// field `pool` (an ObjectPool<T>*) points back at the pool it came from: TemplatePoolHooks fills a pool with such
// copies, and a copy goes back with ReleaseOrDestroy (or ReleaseShownOrDestroy) when its job is done.
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/pool.h"
#include "platform/templates.h"

namespace rf {

// How the copies of a pool are made. `owner` is the component that holds the
// pool (the pool lives inside it, so it outlives every call of the hooks).
struct TemplateCopies {
  std::string templateName;  // empty: the pool makes nothing and Get returns null
  // True: made under the owner's object, at its position at the time; false:
  // made at the origin, at the root of the owner's scene.
  bool underOwner = false;
  // True: a new copy is hidden until it is taken; false: it stays as it woke.
  bool hideNew = true;
  std::string missingMessage;  // logged (and the copy destroyed) when a copy has no T
};

// The four hooks of a pool of template copies: a copy is made on demand and
// pointed back at `pool`, shown while taken, hidden while idle, and its
// object destroyed when the pool lets it go. `pool` is where the pool itself
// will live (the caller assigns the pool built from these hooks to it).
template <class T>
typename ObjectPool<T>::Hooks TemplatePoolHooks(ObjectPool<T>& pool, Component& owner, TemplateCopies copies) {
  typename ObjectPool<T>::Hooks hooks;
  hooks.create = [&pool, &owner, copies = std::move(copies)]() -> T* {
    if (copies.templateName.empty()) return nullptr;
    GameObject* parent = copies.underOwner ? &owner.gameObject() : nullptr;
    GameObject* o = parent ? Templates::Instantiate(copies.templateName, parent->position(), 0, parent)
                           : Templates::Instantiate(copies.templateName, Vec2{}, 0, nullptr, &owner.scene());
    T* item = o->GetComponent<T>();
    if (!item) {
      log::Error(copies.missingMessage);
      Destroy(o);
      return nullptr;
    }
    if (copies.hideNew) o->SetActive(false);
    item->pool = &pool;
    return item;
  };
  hooks.onGet = [](T* item) { item->gameObject().SetActive(true); };
  hooks.onRelease = [](T* item) { item->gameObject().SetActive(false); };
  hooks.onDestroy = [](T* item) { Destroy(&item->gameObject()); };
  return hooks;
}

// A pooled copy's way out: back to `pool`, or, without one, its object is
// destroyed.
template <class T>
void ReleaseOrDestroy(ObjectPool<T>* pool, T& item) {
  if (pool)
    pool->Release(&item);
  else
    Destroy(&item.gameObject());
}

// The same for a copy that may be let go twice: one whose object is already
// hidden is taken to be back in its pool and is left alone.
template <class T>
void ReleaseShownOrDestroy(ObjectPool<T>* pool, T& item) {
  if (pool) {
    if (item.gameObject().activeSelf()) pool->Release(&item);
  } else {
    Destroy(&item.gameObject());
  }
}

}  // namespace rf
