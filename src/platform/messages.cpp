/*
 * Keeps the bindings in one process-wide table, keyed by the receiver's type name and the
 * operation. Add files a binding, and Find hands out copies of the live ones, which the send
 * templates and Has then walk. Bindings of dead components are dropped when their key is next used
 * by either. The table has no lock.
 */
#include "platform/messages.h"

#include <map>
#include <set>

#include "platform/log.h"
#include "platform/scene.h"

namespace rf::Messages {
namespace detail {
namespace {
struct Key {
  std::string typeName, operation;
  bool operator<(const Key& o) const {
    return typeName != o.typeName ? typeName < o.typeName : operation < o.operation;
  }
};
std::map<Key, std::vector<Binding>>& Table() {
  static std::map<Key, std::vector<Binding>> table;
  return table;
}
}  // namespace

void Add(Component& receiver, std::string_view operation, std::type_index signature, std::shared_ptr<void> fn) {
  auto& list = Table()[Key{std::string(receiver.TypeName()), std::string(operation)}];
  // Binding the same operation again on one receiver replaces its earlier function and moves it to
  // the end of the call order.
  std::erase_if(list, [&](const Binding& b) { return !b.life.alive() || b.receiver == &receiver; });
  list.push_back(Binding{&receiver, receiver.life(), signature, std::move(fn)});
}

std::vector<Binding> Find(std::string_view typeName, std::string_view operation, const Scene* scene) {
  auto it = Table().find(Key{std::string(typeName), std::string(operation)});
  if (it == Table().end()) return {};
  auto& list = it->second;
  // Must come before the loop below, which follows the receiver pointers.
  std::erase_if(list, [](const Binding& b) { return !b.life.alive(); });
  std::vector<Binding> out;
  for (auto& b : list)
    if (!scene || &b.receiver->scene() == scene) out.push_back(b);
  return out;
}

void ReportMismatch(std::string_view typeName, std::string_view operation) {
  static std::set<std::string> told;
  std::string what = std::string(typeName) + "." + std::string(operation);
  if (told.insert(what).second) log::Error("message " + what + " sent with other argument types than it was bound with");
}
}  // namespace detail

// Argument types are not compared, so this can be true where a Send with another signature calls
// nothing.
bool Has(Scene& scene, std::string_view typeName, std::string_view operation) {
  for (auto& b : detail::Find(typeName, operation, &scene))
    if (b.life.alive() && b.receiver->isActiveAndEnabled()) return true;
  return false;
}

}  // namespace rf::Messages
