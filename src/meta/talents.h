#pragma once
// The nine talent kinds: permanent perks bought between runs in the talent
// menu, one level at a time in the shop catalogue's talent order, each
// bought level applied at the start of every run.
//
// A talent exists once for the whole program (TalentKinds holds one object
// per talent record of the catalogue) and keeps one piece of run state,
// `initialized`: the run controller clears it on every talent and then
// applies each talent of the catalogue's order once, so a talent listed once
// per level is applied once per run, and a run retried straight from the
// result menu gets its talents again.
//
//   CartNumberTalent          +1 upgrade card per level-up offer, per level
//   GunStartTalent            a gun holder beside the player, per level
//   HealthTalent              +1 maximum and current health, per level
//   MemoricallCountTalent     +1 unlocked memoricall slot, per level
//   MemoricallStartTalent     a memoricall holder beside the player
//   RefreshUpgradeCartTalent  card refresh for a price (1), free (2)
//   RichStartTalent           10 unbanked crystals (1), 20 in all (2)
//   ShopLevelTalent           the rest shop's level 1, 2, 3
//   UpgradeStartTalent        an upgrade card choice 1 s into the run
//
// A kind that finds nothing to act on in the run's scene does nothing.
#include <memory>
#include <string>
#include <vector>

#include "common/talent_record.h"
#include "platform/vec2.h"
#include "run/run_parts.h"

namespace rf {

class ShopManager;

class TalentKind : public Talent {
 public:
  bool initialized = false;  // applied in the current run

  // Applies the bought levels for this run, once: each level is tested on
  // its own. Kinds find what they act on first, then call this.
  virtual void InIt(Scene& run);
  virtual void ActivateTalentLevel1() {}
  virtual void ActivateTalentLevel2() {}
  virtual void ActivateTalentLevel3() {}
  void SetInitializeFalse() { initialized = false; }
  // How many of its levels are bought (each counted on its own).
  int LevelsBought() const;
};

// Tuning values of the kinds that have some.
struct TalentTuning {
  Vec2 gunSpawnPosToplayer1{2.5f, 0};
  Vec2 gunSpawnPosToplayer2{-2.5f, 0};
  Vec2 memoricallSpawnPosToplayer1{0, 2.5f};
  int crystalNumberLvl1 = 10;
  int crystalNumberLvl2 = 20;
};

// The talent objects of the catalogue, made from its talent records on
// first use (and again when the catalogue is replaced), installed as the
// run's ITalents.
class TalentKinds : public ITalents {
 public:
  static TalentKinds& Instance();
  // The kind made for the record named `name`, or null.
  TalentKind* Get(const std::string& name);
  void TalentInitialize(Scene& run) override;
  // Drops the objects (a test replaced the catalogue).
  void Reset();
  TalentTuning tuning;

 private:
  void Sync(const ShopManager& shop);
  const ShopManager* madeFor_ = nullptr;
  std::vector<std::unique_ptr<TalentKind>> kinds_;
};

// The kind names a talent record may have.
const std::vector<std::string>& TalentKindNames();

// Installs the talents as the run controller's ITalents.
void RegisterTalents();

}  // namespace rf
