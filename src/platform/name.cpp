#include "platform/name.h"

#include <mutex>
#include <ostream>
#include <set>

namespace rf {

namespace {
// Node-based, so an entry never moves; looked up by view, so finding a name
// already there allocates nothing.
std::set<std::string, std::less<>>& Table() {
  static std::set<std::string, std::less<>> table;
  return table;
}
std::mutex& TableLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

const std::string& Name::Empty() {
  static const std::string empty;
  return empty;
}

Name::Name(std::string_view text) : text_(&Empty()) {
  if (text.empty()) return;
  std::lock_guard<std::mutex> hold(TableLock());
  auto& table = Table();
  auto it = table.find(text);
  if (it == table.end()) it = table.emplace(text).first;
  text_ = &*it;
}

std::ostream& operator<<(std::ostream& os, const Name& name) { return os << name.str(); }

}  // namespace rf
