#pragma once
// The memoricall record as the chapter catalogue holds it: a collectible
// relic with an id, texts and an in-run effect. Each memoricall exists once
// for the whole program (Memoricalls::Get), so the catalogue entry, a
// holder's offer and a slot's entry are the same object.
//
// The plain record changes nothing in a run. The memoricall kinds derive
// from it, register themselves by kind name (Memoricalls::RegisterKind) and
// read their tuning values from the record's "Tuning" object; the record's
// "Kind" names the kind.
//
// A memoricall outlives every scene, so everything it knows of a run (the
// player, counters, companions, subscriptions, delayed calls) is per-run
// state: the run controller resets every memoricall when a run's scene is
// made and again when it goes (Memoricalls::BeginRun / EndRun), so a run
// after an abandoned one starts exactly like a fresh one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/pref_keys.h"
#include "platform/script_owner.h"

namespace rf {

class Scene;
class Tuner;

class Memoricall : public ScriptOwner {
 public:
  static constexpr const char* COLLECTED = prefs::kCollected;

  std::string MemoricallId;
  std::string memoricallName;  // its texts come from the language file (run/chapter_manager.h)
  std::string memoricallBackStory;
  std::vector<std::string> memoricallEffects;
  std::string memoricallIcon;
  bool FinalChpterMemoricall = false;
  // The registered kind that made this object ("" for the plain record).
  std::string kind;

  ~Memoricall() override = default;
  // The kind's tuning values (none for the plain record).
  virtual void Tune(Tuner& t);
  // Run-start reset: cancels every pending delayed call of this memoricall.
  // A kind with per-run state resets it here too (calling this first).
  virtual void Initialize();
  virtual void OnMemoricallActivate() { OnCollectMemoricall(); }
  virtual void OnMemoricallDeactivate() {}
  // Stores 1 under MemoricallId + "COLLECTED" the first time.
  void OnCollectMemoricall();
  bool HaveMemoricallCollected() const;

  // The gameplay scene of the run this memoricall serves, where a kind finds
  // the player and the run controller and makes its companions; null between
  // runs.
  Scene* runScene() const { return runScene_; }
  void SetRunScene(Scene* scene) { runScene_ = scene; }

 private:
  Scene* runScene_ = nullptr;
};

namespace Memoricalls {
// The memoricall with this id, made on first use (a plain record unless a
// kind was registered for the id). Never null.
Memoricall* Get(const std::string& id);
// Makes a fresh object of the registered `kind` for `id` ("" = the plain
// record) and hands it out from now on; null when no kind has that name.
// An older object of the id is kept alive (a run may still point at it) but
// no longer handed out. Content loading calls this for every record.
Memoricall* Make(const std::string& id, const std::string& kind);
// Registers a kind by name. A kind registered under a memoricall's id also
// makes that memoricall on its first Get (tests do this).
void RegisterKind(const std::string& kind, std::function<std::unique_ptr<Memoricall>()> make);
bool HasKind(const std::string& kind);
// The registered kind names, sorted (for content error messages).
std::vector<std::string> KindNames();
// Calls `fn` on every memoricall handed out so far.
void ForEach(const std::function<void(Memoricall&)>& fn);
// A run's scene is made: every memoricall serves it and starts afresh (Initialize).
void BeginRun(Scene* scene);
// The run's scene goes: every memoricall drops its per-run state (Initialize)
// and forgets the scene.
void EndRun(Scene* scene);
}  // namespace Memoricalls

}  // namespace rf
