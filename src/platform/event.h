#pragma once
// Multicast events. Listeners are called synchronously in the order they
// were added. A raise works on a snapshot of the listener list: adding or
// removing a listener during a raise changes only later raises. A listener
// added with an owner is dropped once the owner is gone and is never called
// after that, even from a snapshot taken before.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/handle.h"

namespace rf {

// Identifies one listener of one event, for removal.
struct ListenerId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const ListenerId&) const = default;
};

namespace detail {
uint64_t NextListenerId();
}

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerId Add(Fn fn) { return AddImpl(LifeRef(), false, std::move(fn)); }
  // The listener lives only as long as `owner` (anything with a life token).
  template <class Owner>
  ListenerId Add(const Owner* owner, Fn fn) {
    return AddImpl(owner->life(), true, std::move(fn));
  }

  bool Remove(ListenerId id) {
    if (!id) return false;
    auto& list = Mutable();
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->id == id.value) {
        list.erase(it);
        return true;
      }
    return false;
  }
  // Removes every listener bound to `owner`.
  template <class Owner>
  void RemoveAll(const Owner* owner) {
    auto& list = Mutable();
    std::erase_if(list, [&](const Entry& e) { return e.owned && e.owner == owner->life(); });
  }
  void Clear() { listeners_.reset(); }

  void Raise(Args... args) const {
    auto snapshot = listeners_;  // keeps this list alive even if a listener changes ours
    if (!snapshot) return;
    for (const Entry& e : *snapshot) {
      if (e.owned && !e.owner.alive()) continue;
      e.fn(args...);
    }
  }
  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

  size_t size() const {
    size_t n = 0;
    if (listeners_)
      for (auto& e : *listeners_) n += !e.owned || e.owner.alive();
    return n;
  }

 private:
  struct Entry {
    uint64_t id;
    LifeRef owner;
    bool owned;
    Fn fn;
  };
  using List = std::vector<Entry>;

  ListenerId AddImpl(LifeRef owner, bool owned, Fn fn) {
    auto& list = Mutable();
    std::erase_if(list, [](const Entry& e) { return e.owned && !e.owner.alive(); });
    uint64_t id = detail::NextListenerId();
    list.push_back(Entry{id, std::move(owner), owned, std::move(fn)});
    return ListenerId{id};
  }
  // Copy-on-write: a raise in progress keeps its own copy.
  List& Mutable() {
    if (!listeners_)
      listeners_ = std::make_shared<List>();
    else if (listeners_.use_count() > 1)
      listeners_ = std::make_shared<List>(*listeners_);
    return *listeners_;
  }

  std::shared_ptr<List> listeners_;
};

}  // namespace rf
