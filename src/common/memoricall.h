#pragma once
// The memoricall record as the chapter catalogue holds it: a collectible
// relic with an id, texts and an in-run effect. Each memoricall exists once
// for the whole program (Memoricalls::Get), so the catalogue entry, a
// holder's offer and a slot's entry are the same object.
//
// This is the plain record: no kind changes the run yet. The memoricall
// kinds derive from it and register themselves (Memoricalls::RegisterKind).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/pref_keys.h"
#include "platform/script_owner.h"

namespace rf {

class Memoricall : public ScriptOwner {
 public:
  static constexpr const char* COLLECTED = prefs::kCollected;

  std::string MemoricallId;
  std::string memoricallName;
  std::string memoricallBackStory;
  std::vector<std::string> memoricallEffects;
  std::string memoricallIcon;
  bool FinalChpterMemoricall = false;

  ~Memoricall() override = default;
  // Run-start reset: cancels every pending delayed call of this memoricall.
  virtual void Initialize();
  virtual void OnMemoricallActivate() { OnCollectMemoricall(); }
  virtual void OnMemoricallDeactivate() {}
  // Stores 1 under MemoricallId + "COLLECTED" the first time.
  void OnCollectMemoricall();
  bool HaveMemoricallCollected() const;
};

namespace Memoricalls {
// The memoricall with this id, made on first use (a plain record unless a
// kind was registered for the id). Never null.
Memoricall* Get(const std::string& id);
// Makes the object for `id` from now on (before its first Get).
void RegisterKind(const std::string& id, std::function<std::unique_ptr<Memoricall>()> make);
}  // namespace Memoricalls

}  // namespace rf
