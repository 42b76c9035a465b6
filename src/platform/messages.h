#pragma once
// Operations with arguments, called by the receiver's type name and the
// operation's name. For calls from one part of the game to another that is
// built later or left out of a scene: the caller names the component type
// and the operation; while no such component is there (or it binds no such
// operation) the call does nothing and says so through its result.
//
//   // receiver, in Awake:
//   Messages::Bind<float>(*this, "SetLeftStageTime", [this](float t) { SetLeftStageTime(t); });
//   // caller:
//   Messages::Send<float>(scene(), "Presentor", "SetLeftStageTime", leftStageTime);
//
// A binding lives as long as its component; calls go only to components that
// are active and enabled. The argument types of a call must be exactly those
// of the binding (a mismatch is logged once and the receiver skipped).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace rf {

class Scene;

namespace Messages {
namespace detail {
struct Binding {
  Component* receiver;
  LifeRef life;
  std::type_index signature;
  std::shared_ptr<void> fn;  // a std::function<void(A...)>
};
void Add(Component& receiver, std::string_view operation, std::type_index signature, std::shared_ptr<void> fn);
// The live bindings of `operation` on components of type `typeName` (in
// `scene` when given), in order of binding.
std::vector<Binding> Find(std::string_view typeName, std::string_view operation, const Scene* scene);
void ReportMismatch(std::string_view typeName, std::string_view operation);
}  // namespace detail

template <class... A>
void Bind(Component& receiver, std::string_view operation, std::type_identity_t<std::function<void(A...)>> fn) {
  detail::Add(receiver, operation, typeid(void(A...)),
              std::make_shared<std::function<void(A...)>>(std::move(fn)));
}

// Calls `operation` on every active, enabled component of type `typeName`
// in `scene` that binds it; returns how many were called.
namespace detail {
template <class... A>
int SendTo(const Scene* scene, std::string_view typeName, std::string_view operation, A... args) {
  int n = 0;
  for (auto& b : Find(typeName, operation, scene)) {
    if (b.signature != std::type_index(typeid(void(A...)))) {
      ReportMismatch(typeName, operation);
      continue;
    }
    if (!b.life.alive() || !b.receiver->isActiveAndEnabled()) continue;
    (*static_cast<std::function<void(A...)>*>(b.fn.get()))(args...);
    ++n;
  }
  return n;
}
}  // namespace detail

template <class... A>
int Send(Scene& scene, std::string_view typeName, std::string_view operation, std::type_identity_t<A>... args) {
  return detail::SendTo<A...>(&scene, typeName, operation, args...);
}

// The same, in any scene of the running game (for receivers that survive
// scene changes, like the audio player).
template <class... A>
int SendAnywhere(std::string_view typeName, std::string_view operation, std::type_identity_t<A>... args) {
  return detail::SendTo<A...>(nullptr, typeName, operation, args...);
}

// Whether a live, active receiver binds `operation` (in `scene`).
bool Has(Scene& scene, std::string_view typeName, std::string_view operation);

}  // namespace Messages
}  // namespace rf
