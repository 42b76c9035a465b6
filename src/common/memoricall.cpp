#include "common/memoricall.h"

#include <map>

#include "platform/prefs.h"

namespace rf {

void Memoricall::Initialize() { CancelInvoke(); }

void Memoricall::OnCollectMemoricall() {
  std::string key = MemoricallId + COLLECTED;
  if (PlayerPrefs::GetInt(key) == 0) PlayerPrefs::SetInt(key, 1);
}

bool Memoricall::HaveMemoricallCollected() const { return PlayerPrefs::GetInt(MemoricallId + COLLECTED) == 1; }

namespace Memoricalls {
namespace {
std::map<std::string, std::unique_ptr<Memoricall>>& Objects() {
  static std::map<std::string, std::unique_ptr<Memoricall>> objects;
  return objects;
}
std::map<std::string, std::function<std::unique_ptr<Memoricall>()>>& Kinds() {
  static std::map<std::string, std::function<std::unique_ptr<Memoricall>()>> kinds;
  return kinds;
}
}  // namespace

Memoricall* Get(const std::string& id) {
  auto& objects = Objects();
  if (auto it = objects.find(id); it != objects.end()) return it->second.get();
  std::unique_ptr<Memoricall> m;
  if (auto k = Kinds().find(id); k != Kinds().end()) m = k->second();
  if (!m) m = std::make_unique<Memoricall>();
  m->MemoricallId = id;
  if (m->memoricallName.empty()) m->memoricallName = id;
  return objects.emplace(id, std::move(m)).first->second.get();
}

void RegisterKind(const std::string& id, std::function<std::unique_ptr<Memoricall>()> make) {
  Kinds()[id] = std::move(make);
}
}  // namespace Memoricalls

}  // namespace rf
