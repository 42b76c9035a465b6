/*
 * Builds one kind object per talent record and applies the bought levels to a run's scene.
 * TalentInitialize syncs the objects with the catalogue, clears their flags, then calls InIt in
 * the catalogue's order. A kind's InIt finds its target in the scene and hands over to
 * TalentKind::InIt, which calls the level hooks. The objects outlive the run, so the pointers they
 * find are dropped again as soon as the hooks return.
 */
#include "meta/talents.h"

#include <functional>
#include <map>
#include <vector>

#include "common/shop_manager.h"
#include "loadout/player_item_manager.h"
#include "platform/content.h"
#include "platform/scene.h"
#include "player/player.h"
#include "player/player_level_manager.h"
#include "run/game_manager.h"

namespace rf {

void TalentKind::InIt(Scene&) {
  if (initialized) return;
  initialized = true;
  const ShopManager& shop = ShopManager::Instance();
  // `level` counts from 0, so bought(0) guards ActivateTalentLevel1. The size test comes first,
  // which lets a record have fewer than three levels.
  auto bought = [&](size_t level) { return TalentLevels.size() > level && shop.IsTalentUnlocked(TalentLevels[level]); };
  if (bought(0)) ActivateTalentLevel1();
  if (bought(1)) ActivateTalentLevel2();
  if (bought(2)) ActivateTalentLevel3();
}

// Counts the whole list, including levels past the third, for which InIt has no hook.
int TalentKind::LevelsBought() const {
  const ShopManager& shop = ShopManager::Instance();
  int n = 0;
  for (const TalentLevel& level : TalentLevels) n += shop.IsTalentUnlocked(level) ? 1 : 0;
  return n;
}

namespace {

// A kind that acts on the player's level manager.
class LevelsTalent : public TalentKind {
 public:
  void InIt(Scene& run) override {
    // The same test as in the base, made early so that a repeated order entry doesn't search the
    // scene again.
    if (initialized) return;
    levels_ = run.FindObjectOfType<PlayerLevelManager>(true);
    TalentKind::InIt(run);
    // The manager belongs to this run's scene, while the talent stays for the next run.
    levels_ = nullptr;
  }

 protected:
  PlayerLevelManager* levels_ = nullptr;
};

class CartNumberTalent : public LevelsTalent {
  void ActivateTalentLevel1() override { More(); }
  void ActivateTalentLevel2() override { More(); }
  // Both levels share this step, so two bought levels add 2 cards.
  void More() {
    if (levels_) levels_->ChangeCartCount(1);
  }
};

class RefreshUpgradeCartTalent : public LevelsTalent {
  void ActivateTalentLevel1() override {
    if (levels_) levels_->SetRefreshLevel(1);
  }
  // Hooks run in rising order, so with both levels bought this call comes after SetRefreshLevel(1)
  // and has the last word.
  void ActivateTalentLevel2() override {
    if (levels_) levels_->SetRefreshLevel(2);
  }
};

class UpgradeStartTalent : public LevelsTalent {
  void ActivateTalentLevel1() override {
    if (levels_) levels_->SelectUpgradeCartOnStart();
  }
};

class HealthTalent : public TalentKind {
 public:
  void InIt(Scene& run) override {
    if (initialized) return;
    player_ = run.FindObjectOfType<Player>(true);
    TalentKind::InIt(run);
    player_ = nullptr;
  }

 private:
  void ActivateTalentLevel1() override { More(); }
  void ActivateTalentLevel2() override { More(); }
  void More() {
    if (player_) player_->ChangePlayerMaxHP(1);
  }
  Player* player_ = nullptr;
};

class MemoricallCountTalent : public TalentKind {
 public:
  void InIt(Scene& run) override {
    if (initialized) return;
    slots_ = run.FindObjectOfType<PlayerItemManager>(true);
    // The base call must come first: it raises the capacity that the rebuild below is meant to
    // show. The rebuild happens even when no level is bought.
    TalentKind::InIt(run);
    // The main slot row is made again with the slots opened.
    if (slots_) slots_->InitializeMemoricallHolders();
    slots_ = nullptr;
  }

 private:
  void ActivateTalentLevel1() override { More(); }
  void ActivateTalentLevel2() override { More(); }
  void More() {
    if (slots_) slots_->ChangeMemoricallCapicity(1);
  }
  PlayerItemManager* slots_ = nullptr;
};

// A kind that acts through the run controller, beside the player.
class RunTalent : public TalentKind {
 public:
  // Keeps a reference to TalentKinds::tuning rather than a copy, so changed values count from the
  // next InIt. The tuning must outlive the kind.
  explicit RunTalent(const TalentTuning& tuning) : tuning_(tuning) {}
  void InIt(Scene& run) override {
    if (initialized) return;
    run_ = run.FindObjectOfType<GameManager>(true);
    Player* player = run.FindObjectOfType<Player>(true);
    // Without a player the spawn offsets are taken from the origin.
    at_ = player ? player->gameObject().position() : Vec2{};
    TalentKind::InIt(run);
    run_ = nullptr;
  }

 protected:
  const TalentTuning& tuning_;
  GameManager* run_ = nullptr;
  Vec2 at_;
};

class GunStartTalent : public RunTalent {
 public:
  using RunTalent::RunTalent;

 private:
  void ActivateTalentLevel1() override { Spawn(tuning_.gunSpawnPosToplayer1); }
  void ActivateTalentLevel2() override { Spawn(tuning_.gunSpawnPosToplayer2); }
  // With the default tuning and a player at (3, 1), level 1 spawns at (5.5, 1) and level 2 at
  // (0.5, 1).
  void Spawn(Vec2 offset) {
    if (run_) run_->SpawnNewGun(at_.x + offset.x, at_.y + offset.y);
  }
};

class MemoricallStartTalent : public RunTalent {
 public:
  using RunTalent::RunTalent;

 private:
  void ActivateTalentLevel1() override {
    Vec2 at = at_ + tuning_.memoricallSpawnPosToplayer1;
    if (run_) run_->SpawnNewMemoricall(at.x, at.y);
  }
};

// Level 2 adds the difference, so both levels give crystalNumberLvl2 in all.
class RichStartTalent : public RunTalent {
 public:
  using RunTalent::RunTalent;

 private:
  void ActivateTalentLevel1() override {
    if (run_) run_->ChangeCrystalCount(tuning_.crystalNumberLvl1);
  }
  void ActivateTalentLevel2() override {
    // With the defaults this is 20 - 10 = 10, on top of level 1's 10. The total of 20 relies on
    // level 1 having run too.
    if (run_) run_->ChangeCrystalCount(tuning_.crystalNumberLvl2 - tuning_.crystalNumberLvl1);
  }
};

class ShopLevelTalent : public TalentKind {
 public:
  void InIt(Scene& run) override {
    if (initialized) return;
    // Every shop of the scene that takes a level (the run has one rest shop).
    shops_ = run.FindObjectsOfType<IShopLevel>(true);
    TalentKind::InIt(run);
    shops_.clear();
  }

 private:
  void ActivateTalentLevel1() override { Set(1); }
  void ActivateTalentLevel2() override { Set(2); }
  void ActivateTalentLevel3() override { Set(3); }
  // Called once per bought level in rising order, so the last call carries the highest one.
  void Set(int level) {
    for (IShopLevel* shop : shops_) shop->SetShopLevel(level);
  }
  std::vector<IShopLevel*> shops_;
};

using KindMaker = std::function<std::unique_ptr<TalentKind>(const TalentTuning&)>;

// Ties record names to classes. A new kind needs an entry here, under exactly the name its
// catalogue record uses.
const std::map<std::string, KindMaker>& Makers() {
  static const std::map<std::string, KindMaker> makers = [] {
    std::map<std::string, KindMaker> m;
    // The null pointer is never read; it only lets the compiler deduce K.
    auto plain = [&]<class K>(const char* name, K*) {
      m[name] = [](const TalentTuning&) { return std::unique_ptr<TalentKind>(new K()); };
    };
    auto tuned = [&]<class K>(const char* name, K*) {
      m[name] = [](const TalentTuning& t) { return std::unique_ptr<TalentKind>(new K(t)); };
    };
    plain("CartNumberTalent", (CartNumberTalent*)nullptr);
    tuned("GunStartTalent", (GunStartTalent*)nullptr);
    plain("HealthTalent", (HealthTalent*)nullptr);
    plain("MemoricallCountTalent", (MemoricallCountTalent*)nullptr);
    tuned("MemoricallStartTalent", (MemoricallStartTalent*)nullptr);
    plain("RefreshUpgradeCartTalent", (RefreshUpgradeCartTalent*)nullptr);
    tuned("RichStartTalent", (RichStartTalent*)nullptr);
    plain("ShopLevelTalent", (ShopLevelTalent*)nullptr);
    plain("UpgradeStartTalent", (UpgradeStartTalent*)nullptr);
    return m;
  }();
  return makers;
}

}  // namespace

// The map keeps its keys sorted, so the names come out in alphabetical order.
const std::vector<std::string>& TalentKindNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [name, make] : Makers()) n.push_back(name);
    return n;
  }();
  return names;
}

TalentKinds& TalentKinds::Instance() {
  static TalentKinds kinds;
  return kinds;
}

void TalentKinds::Reset() {
  kinds_.clear();
  // Forces a rebuild even if the next catalogue has the same address and record count.
  madeFor_ = nullptr;
}

// One object per talent record, of the kind its name says; a record no kind
// is known for is bad content.
void TalentKinds::Sync(const ShopManager& shop) {
  // Compares only the address and the record count. Records edited in place under the same count
  // need a Reset to be picked up.
  if (madeFor_ == &shop && kinds_.size() == shop.TalentRecords.size()) return;
  kinds_.clear();
  for (size_t i = 0; i < shop.TalentRecords.size(); ++i) {
    const Talent& record = shop.TalentRecords[i];
    auto maker = Makers().find(record.name);
    if (maker == Makers().end()) {
      std::string known;
      for (const std::string& n : TalentKindNames()) known += (known.empty() ? "" : ", ") + n;
      // Leaves kinds_ shorter than the record list, so the next Sync starts over instead of taking
      // the partial list as done.
      throw ContentError("talents: Talents[" + std::to_string(i) + "] \"" + record.name +
                         "\": no talent kind of that name (known: " + known + ")");
    }
    std::unique_ptr<TalentKind> kind = maker->second(tuning);
    kind->name = record.name;
    kind->TalentLevels = record.TalentLevels;
    kinds_.push_back(std::move(kind));
  }
  madeFor_ = &shop;
}

// A rebuild inside Sync destroys the old objects, so don't keep the returned pointer across a
// change of catalogue.
TalentKind* TalentKinds::Get(const std::string& name) {
  Sync(ShopManager::Instance());
  for (auto& k : kinds_)
    if (k->name == name) return k.get();
  return nullptr;
}

void TalentKinds::TalentInitialize(Scene& run) {
  const ShopManager& shop = ShopManager::Instance();
  Sync(shop);
  // Clearing needs its own full pass. For the order A, B, A, the second pass applies A and B and
  // skips the last A; clearing and applying in one loop would apply A twice.
  for (const ShopManager::TalentOrder& order : shop.Talents)
    if (TalentKind* k = Get(order.Talent)) k->SetInitializeFalse();
  for (const ShopManager::TalentOrder& order : shop.Talents)
    if (TalentKind* k = Get(order.Talent)) k->InIt(run);
}

void RegisterTalents() { ITalents::Installed() = &TalentKinds::Instance(); }

}  // namespace rf
