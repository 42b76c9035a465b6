/*
 * Keeps one current object per id in a map that lasts as long as the program, and saves whether an
 * id was collected. Get makes an object on the first request, Make puts a fresh one in its place,
 * and BeginRun and EndRun walk the map to attach and detach a run's scene. A kind has to be
 * registered before its id is first requested, because Get returns the stored object from then on.
 */
#include "common/memoricall.h"

#include <map>

#include "platform/prefs.h"
#include "platform/tuning.h"

namespace rf {

void Memoricall::Tune(Tuner& t) { (void)t; }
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
  // Built on the first call, so a registration made during static initialisation finds the map
  // ready whatever the order of the source files.
  static std::map<std::string, std::function<std::unique_ptr<Memoricall>()>> kinds;
  return kinds;
}
// Objects replaced by a content reload: kept, since a run may still hold them.
std::vector<std::unique_ptr<Memoricall>>& Retired() {
  static std::vector<std::unique_ptr<Memoricall>> retired;
  return retired;
}
}  // namespace

Memoricall* Get(const std::string& id) {
  auto& objects = Objects();
  if (auto it = objects.find(id); it != objects.end()) return it->second.get();
  std::unique_ptr<Memoricall> m;
  if (auto k = Kinds().find(id); k != Kinds().end()) {
    m = k->second();
    m->kind = id;
  }
  if (!m) m = std::make_unique<Memoricall>();
  m->MemoricallId = id;
  // A name the kind's factory has already set is kept here; the id is just the fallback.
  if (m->memoricallName.empty()) m->memoricallName = id;
  return objects.emplace(id, std::move(m)).first->second.get();
}

Memoricall* Make(const std::string& id, const std::string& kind) {
  std::unique_ptr<Memoricall> m;
  if (kind.empty()) {
    m = std::make_unique<Memoricall>();
  } else if (auto k = Kinds().find(kind); k != Kinds().end()) {
    m = k->second();
  } else {
    return nullptr;
  }
  m->kind = kind;
  m->MemoricallId = id;
  m->memoricallName = id;
  auto& objects = Objects();
  if (auto it = objects.find(id); it != objects.end()) {
    // ForEach walks the current objects and no longer reaches this one once it is replaced, so its
    // delayed calls are cancelled now.
    it->second->CancelInvoke();
    Retired().push_back(std::move(it->second));
    it->second = std::move(m);
    return it->second.get();
  }
  return objects.emplace(id, std::move(m)).first->second.get();
}

void RegisterKind(const std::string& kind, std::function<std::unique_ptr<Memoricall>()> make) {
  Kinds()[kind] = std::move(make);
}

bool HasKind(const std::string& kind) { return Kinds().count(kind) != 0; }

std::vector<std::string> KindNames() {
  std::vector<std::string> names;
  for (auto& [name, make] : Kinds()) names.push_back(name);
  return names;
}

void ForEach(const std::function<void(Memoricall&)>& fn) {
  for (auto& [id, m] : Objects()) fn(*m);
}

void BeginRun(Scene* scene) {
  ForEach([scene](Memoricall& m) {
    // The scene is set first so that an Initialize override can already use runScene().
    m.SetRunScene(scene);
    m.Initialize();
  });
}

void EndRun(Scene* scene) {
  ForEach([scene](Memoricall& m) {
    // If BeginRun(B) comes before EndRun(A), the objects already point at B, and resetting them
    // here would wipe the state of run B.
    if (m.runScene() != scene) return;  // a newer run already took it
    // Initialize comes before the scene is cleared, so an override can still reach the old scene
    // while it drops its state.
    m.Initialize();
    m.SetRunScene(nullptr);
  });
}
}  // namespace Memoricalls

}  // namespace rf
