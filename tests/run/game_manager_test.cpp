// The run controller in a real gameplay scene: crystals and their event,
// the kill bonus, the endless projectile factor, the fall-back, and the run
// end that happens once. A chapter's end: after its last stage comes its
// final memoricall (or the portal), never the last stage again; a boss
// stage's boss dies, leaves the final memoricall, and the portal it opens
// ends the run and finishes the chapter. And whole stages as it runs them: a stage ends, its
// enemies retreat, the arena clears and the next stage starts, and the
// shipped first chapter is played through stage by stage.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "common/camera_rig.h"
#include "common/pref_keys.h"
#include "loadout/memoricall_item_holder.h"
#include "loadout/player_item_manager.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/time.h"
#include "player/player.h"
#include "run/camera_follow_with_shake.h"
#include "run/end_chapter_portal.h"
#include "run/run_menus.h"
#include "run_test_world.h"
#include "support/weak_boss.h"

namespace rf::testing {
namespace {

// Stands in for the result menu: records what the run controller hands it.
class LoserMenu : public Component, public IResultScreen {
  RF_COMPONENT(LoserMenu)
 public:
  int calls = 0;
  int kills = -1, banked = -1, bonus = -1, lost = -1, flowers = -1;
  bool endGame = false;
  void FadeIn(float, float) override {}
  void SetLoserProperties(const RunResult& r) override {
    ++calls;
    kills = r.killedEnemies, banked = r.extractedCrystals, bonus = r.bonusCrystals, lost = r.lostCrystals,
    flowers = r.crystalFlowers, endGame = r.endGame;
  }
};

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Long first delay: no enemy appears unless a test makes one.
    Json stage = StageJson("s", Json::array({Arrangement(60, Enemies({{"Test Enemy", 100}}), 100, 100)}), 4, 3);
    Json catalogue = SmallCatalogue();
    catalogue["Chapters"][0]["stages"] = Json::array({stage, stage, stage});
    catalogue["InfinityWarSection"]["ProjectileSpeedPerStage"] = 10;
    catalogue["InfinityWarSection"]["maxProjectileSpeed"] = 25;
    world.SetCatalogue(catalogue);
  }
  void Start() {
    world.LoadGamePlay();
    world.player().pulseDamage = 0;  // the stand-in leaves the test's enemies alone
    world.player().driftRadius = 0;
    world.Frames(1);
  }
  RunWorld world;
};

TEST_F(GameManagerTest, CarriedCrystalsRaiseTheirEventOnlyOnAChange) {
  Start();
  GameManager& gm = world.gm();
  int changes = 0;
  gm.OnChangeCrystal.Add([&] { ++changes; });
  gm.GetCrystal(0);
  gm.ChangeCrystalCount(0);
  gm.SetUnsafeCrystals(0);
  EXPECT_EQ(changes, 0);
  gm.GetCrystal(3);
  gm.ChangeCrystalCount(-1);
  gm.SetUnsafeCrystals(2);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(gm.UnsafeCrystals(), 2);
  std::vector<int> flowers;
  gm.OnAddCrystalFlower.Add([&](int n) { flowers.push_back(n); });
  gm.AddCrystalFlower(3);
  EXPECT_EQ(flowers, std::vector<int>{3});
  EXPECT_EQ(PlayerPrefs::GetInt("CRYSTAL_FLOWER_NUMBER"), 3) << "flowers are banked at once";
  gm.OnExtractCrystal();
  EXPECT_EQ(PlayerPrefs::GetInt("CRYSTAL_NUMBER"), 2);
  EXPECT_EQ(gm.UnsafeCrystals(), 0);
  EXPECT_EQ(gm.extractedCrystalNumber, 2);
}

TEST_F(GameManagerTest, KillBonusIsKillsDividedByKillsPerCrystal) {
  Start();
  GameManager& gm = world.gm();
  for (int i = 0; i < 7; ++i) gm.OnEnemyKilled();
  gm.UpdateCurrentStageBonus();  // this stage: 3 kills per bonus crystal
  EXPECT_EQ(gm.currentBonusCrystals, 2);
  EXPECT_EQ(gm.killedEnemiesInCurrentStage, 0);
  EXPECT_EQ(gm.GetKilledEnemiesNumber(), 7);

  world.catalogue().Chapters[0].stages[0].BonusCrystalPerEnemy = 0;
  for (int i = 0; i < 5; ++i) gm.OnEnemyKilled();
  gm.UpdateCurrentStageBonus();
  EXPECT_EQ(gm.currentBonusCrystals, 2) << "no kill bonus in this stage";
  EXPECT_EQ(gm.killedEnemiesInCurrentStage, 0) << "the counter is reset anyway";

  gm.EndOfStage();
  EXPECT_EQ(gm.currentBonusCrystals, 6) << "the stage's finish bonus";
}

TEST_F(GameManagerTest, EndlessProjectileFactorGrowsPerStageUpToItsCap) {
  world.catalogue().SetInfinityGame(true);
  Start();
  GameManager& gm = world.gm();
  ASSERT_TRUE(gm.GetIsGameInfinity());
  std::vector<float> seen = {gm.GetOverallProjectileSpeed()};
  for (int i = 0; i < 5; ++i) {
    gm.StartNextStage();
    seen.push_back(gm.GetOverallProjectileSpeed());
  }
  const float expected[] = {1.0f, 1.1f, 1.2f, 1.3f, 1.3f, 1.3f};
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5) << "stage " << i;
}

TEST_F(GameManagerTest, ChapterPlayNeverGrowsTheProjectileFactor) {
  Start();
  GameManager& gm = world.gm();
  for (int i = 0; i < 2; ++i) gm.StartNextStage();  // up to the chapter's third and last stage
  gm.ChangeOverallProjectileSpeed(10, 25);
  EXPECT_FLOAT_EQ(gm.GetOverallProjectileSpeed(), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_STAGE"), 2);
}

TEST_F(GameManagerTest, TheRunEndsOnceWhateverCallsItAgain) {
  PlayerPrefs::SetInt("ELEMENTARY_MENU_TUTORIAL_PASSED", 1);
  Start();
  auto* menu = world.scene().CreateObject("Result")->AddComponent<LoserMenu>();
  GameManager& gm = world.gm();
  gm.GetCrystal(5);
  gm.OnEnemyKilled();
  gm.OnGoToPortal();
  EXPECT_EQ(PlayerPrefs::GetInt("CRYSTAL_NUMBER"), 5);
  EXPECT_EQ(menu->calls, 1);
  EXPECT_TRUE(menu->endGame);
  EXPECT_EQ(menu->lost, 0) << "through the portal nothing is lost";
  EXPECT_EQ(menu->banked, 5);
  EXPECT_EQ(menu->kills, 1);
  EXPECT_EQ(Time::timeScale(), 0);
  // A second portal contact, and the death animation's end afterwards.
  gm.ChangeCrystalCount(4);
  gm.OnGoToPortal();
  gm.OnPlayerEnd();
  EXPECT_EQ(PlayerPrefs::GetInt("CRYSTAL_NUMBER"), 5) << "banked once";
  EXPECT_EQ(menu->calls, 1) << "one result";
  EXPECT_EQ(gm.extractedCrystalNumber, 5);
  EXPECT_STREQ(GameManager::lastEndedBy, "portal") << "the later death does not rename the end";
}

TEST_F(GameManagerTest, DeathAfterTheMenuTutorialShowsTheResultWithLostCrystals) {
  PlayerPrefs::SetInt("ELEMENTARY_MENU_TUTORIAL_PASSED", 1);
  Start();
  auto* menu = world.scene().CreateObject("Result")->AddComponent<LoserMenu>();
  GameManager& gm = world.gm();
  gm.GetCrystal(6);
  gm.OnPlayerEnd();
  gm.OnGoToPortal();
  EXPECT_EQ(menu->calls, 1);
  EXPECT_EQ(menu->lost, 6);
  EXPECT_FALSE(menu->endGame);
  EXPECT_EQ(PlayerPrefs::GetInt("CRYSTAL_NUMBER"), 0) << "a portal after the end banks nothing";
  EXPECT_STREQ(GameManager::lastEndedBy, "death");
}

TEST_F(GameManagerTest, DeathOnTheFirstRunGoesStraightToTheMenu) {
  world.engine().RegisterScene("Menu", [](Scene& s) { s.CreateObject("menu"); });
  Start();
  auto* menu = world.scene().CreateObject("Result")->AddComponent<LoserMenu>();
  GameManager& gm = world.gm();
  gm.GetCrystal(3);
  for (int i = 0; i < 6; ++i) gm.OnEnemyKilled();
  gm.OnPlayerEnd();
  EXPECT_EQ(menu->calls, 0) << "no result screen";
  EXPECT_EQ(gm.currentBonusCrystals, 0) << "no settlement";
  world.Frames(3);
  EXPECT_EQ(world.scene().name(), "Menu");
  EXPECT_EQ(PlayerPrefs::GetInt("CRYSTAL_NUMBER"), 0);
}

TEST_F(GameManagerTest, EnemiesThatRegisterDuringTheFallBackAreSentOutToo) {
  Start();
  GameManager& gm = world.gm();
  Enemy& early = world.SpawnEnemy({6, 0});
  world.Seconds(0.2);
  ASSERT_EQ(gm.enemies.size(), 1u);
  gm.EnemiesFallBack();
  // Created in the stage's last moment: it registers 0.1 s later, after the snapshot.
  Ref<Enemy> late(&world.SpawnEnemy({-6, 0}));
  world.Frames(1);
  EXPECT_TRUE(early.StopNavmMesh);
  EXPECT_FALSE(late->StopNavmMesh) << "not registered yet";
  world.Seconds(0.2);
  ASSERT_TRUE(late);
  EXPECT_TRUE(late->StopNavmMesh) << "sent out when it registered";
  EXPECT_TRUE(world.RunUntil([&] { return !late && gm.enemies.empty(); }, 10));
  EXPECT_EQ(gm.GetKilledEnemiesNumber(), 0) << "leaving is not dying";
  // After the next stage starts, newcomers stay.
  gm.StartNextStage();
  Ref<Enemy> fresh(&world.SpawnEnemy({6, 1}));
  world.Seconds(0.3);
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(fresh->StopNavmMesh);
}

TEST_F(GameManagerTest, TheFirstDebugKeyHurtsEveryListedEnemy) {
  Start();
  Enemy& a = world.SpawnEnemy({6, 0});
  Enemy& b = world.SpawnEnemy({-6, 0});
  world.Seconds(0.2);
  InputState& input = world.engine().input();
  input.SetKey(Key::Debug1, true);
  world.Frames(1);
  input.SetKey(Key::Debug1, false);
  world.Frames(1);
  EXPECT_FLOAT_EQ(a.hp, a.currentMaxHp - 5);
  EXPECT_FLOAT_EQ(b.hp, b.currentMaxHp - 5);
  input.SetKey(Key::Debug2, true);
  world.Frames(1);
  EXPECT_EQ(PlayerPrefs::GetInt("DAMAGE_COUNTER_ACTIVATION"), 1) << "the second one switches damage numbers";
}

TEST(StagePlay, AStageRunsEndsClearsTheArenaAndTheNextOneStarts) {
  RunWorld world;
  Json stage = StageJson("s",
                         Json::array({Arrangement(1.5f, Enemies({{"Test Enemy", 100}}), 0.2f, 0.1f),
                                      Arrangement(1.5f, Enemies({{"Test Enemy", 100}}), 0.2f, 0.1f)}),
                         3, 2);
  Json catalogue = SmallCatalogue();
  catalogue["Chapters"][0]["stages"] = Json::array({stage, stage, stage});
  world.SetCatalogue(catalogue);
  world.LoadGamePlay();
  // The ring follows the camera wherever it is (held still here, not following the player).
  if (auto* follow = Camera::main()->GetComponent<CameraFollowWithShake>()) follow->SetEnabled(false);
  Camera::main()->gameObject().SetPosition({3, -2});
  PlayerPrefs::SetInt("CURRENT_STAGE", 5);  // a new run starts at stage 0 whatever was stored
  int waveEnds = 0;
  world.gm().OnWaveEnd.Add([&] { ++waveEnds; });

  EnemySpawner& spawner = world.spawner();
  std::map<const Enemy*, bool> seen;
  int onRing = 0, offRing = 0;
  float lastLeft = 1e9f;
  bool clockWentDown = true;
  auto watch = [&] {
    for (Enemy* e : world.scene().FindObjectsOfType<Enemy>()) {
      if (seen.count(e)) continue;
      seen[e] = true;
      float d = Distance(e->gameObject().position(), Vec2{3, -2});
      (std::fabs(d - 10) < 1e-3f ? onRing : offRing)++;
    }
    if (spawner.running() && waveEnds == 0) {
      clockWentDown &= spawner.leftStageTime <= lastLeft;
      lastLeft = spawner.leftStageTime;
    }
  };
  ASSERT_TRUE(world.RunUntil(
      [&] {
        watch();
        return waveEnds == 1;
      },
      5))
      << "the first stage ends";
  EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_STAGE"), 0);
  EXPECT_TRUE(clockWentDown);
  EXPECT_NEAR(spawner.leftStageTime, 0, 0.05);
  EXPECT_GT(onRing, 8) << "enemies appeared";
  EXPECT_EQ(offRing, 0) << "every enemy appears on the ring around the camera";
  EXPECT_EQ(world.gm().currentBonusCrystals, 3 + world.gm().GetKilledEnemiesNumber() / 2);
  EXPECT_TRUE(world.player().stopPlayer) << "the player is frozen at the stage end";

  // The enemies retreat, then the next stage begins (no rest shop in this scene).
  world.Seconds(0.5);
  for (auto& e : world.gm().enemies)
    if (e) {
      EXPECT_TRUE(e->StopNavmMesh);
    }
  int created = spawner.spawnedEnemies;
  ASSERT_TRUE(world.RunUntil([&] { return world.gm().enemies.empty(); }, 10)) << "the arena clears";
  ASSERT_TRUE(world.RunUntil([&] { return PlayerPrefs::GetInt("CURRENT_STAGE") == 1; }, 10));
  EXPECT_FALSE(world.player().stopPlayer);
  EXPECT_TRUE(spawner.running());
  EXPECT_TRUE(world.RunUntil([&] { return spawner.spawnedEnemies > created; }, 2)) << "the next stage spawns";
  ASSERT_TRUE(world.RunUntil([&] { return waveEnds == 2; }, 5));
  EXPECT_TRUE(world.RunUntil([&] { return PlayerPrefs::GetInt("CURRENT_STAGE") == 2; }, 15));
}

TEST(StagePlay, TheFirstChapterIsPlayedThroughStageByStage) {
  RunWorld world;
  ChapterManager::SetInstance(nullptr);  // the shipped catalogue
  world.LoadGamePlay();
  std::vector<int> stagesSeen;
  for (int second = 0; second < 120; ++second) {
    world.Seconds(1);
    int stage = PlayerPrefs::GetInt("CURRENT_STAGE");
    if (stagesSeen.empty() || stagesSeen.back() != stage) stagesSeen.push_back(stage);
  }
  EXPECT_EQ(stagesSeen, (std::vector<int>{0, 1, 2, 3, 4})) << "two minutes cover the five stages in order";
  EXPECT_FALSE(world.player().dead);
  EXPECT_GT(world.gm().GetKilledEnemiesNumber(), 100);
  EXPECT_GT(world.gm().currentBonusCrystals, 20);
}

// The stage after a chapter's last is not the last again: the chapter ends
// there, leaving its final memoricall, or the portal when it has none.
TEST(ChapterEnd, AfterTheLastStageTheChapterEndsInsteadOfPlayingItAgain) {
  struct Case {
    const char* name;
    const char* finalMemoricall;  // "" = none
  };
  for (const Case& c : {Case{"with a final memoricall", "END_TEST_RELIC"}, Case{"without one", ""}}) {
    SCOPED_TRACE(c.name);
    RunWorld world;
    PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
    Json stage = StageJson("s", Json::array({Arrangement(1, Enemies({{"Test Enemy", 100}}), 100, 100)}));
    Json catalogue = SmallCatalogue();
    catalogue["Chapters"][0]["stages"] = Json::array({stage, stage});
    catalogue["Chapters"][0]["EndChapterMemoricall"] = c.finalMemoricall;
    world.SetCatalogue(catalogue);
    world.LoadGamePlay();
    world.player().pulseDamage = 0;
    GameManager& gm = world.gm();
    ASSERT_TRUE(world.RunUntil([&] { return gm.chapterStagesOver; }, 30)) << "the chapter never ended";
    world.Seconds(1);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::kCurrentStage), 1) << "still the last stage, not one past it";
    EXPECT_FALSE(world.spawner().IsSequenceRunning("SpawnTimer")) << "no stage plays again";
    EXPECT_FALSE(world.player().stopPlayer) << "the player walks on";
    auto holders = world.scene().FindObjectsOfType<MemoricallItemHolder>();
    auto portals = world.scene().FindObjectsOfType<EndChapterPortal>();
    if (*c.finalMemoricall) {
      ASSERT_EQ(holders.size(), 1u);
      EXPECT_EQ(holders[0]->memoricall, Memoricalls::Get(c.finalMemoricall));
      EXPECT_TRUE(holders[0]->memoricall->FinalChpterMemoricall);
      EXPECT_TRUE(portals.empty()) << "the portal waits for the memoricall";
    } else {
      EXPECT_TRUE(holders.empty());
      EXPECT_EQ(portals.size(), 1u) << "the portal opens at once";
    }
  }
}

// A player past the first run and the first memoricall's dialogues, and a
// chapter of one stage: the weak boss, whose final memoricall is `finalRecord`.
Json BossChapter(const Json& finalRecord) {
  for (const char* key : {prefs::kGameplayTutorialPassed, prefs::kMenuTutorialPassed, prefs::kFirstMemoricallTryToGet,
                          prefs::kFirstMemoricallAquired})
    PlayerPrefs::SetInt(key, 1);
  Json boss = StageJson("boss", Json::array({Arrangement(1, Enemies({{"Test Enemy", 100}}), 0, 0)}));
  boss["HaveBoss"] = true;
  boss["BossPrefab"] = "Weak Boss";
  Json catalogue = SmallCatalogue();
  catalogue["Chapters"][0]["stages"] = Json::array({boss});
  catalogue["Chapters"][0]["EndChapterMemoricall"] = finalRecord["MemoricallId"];
  catalogue["MemoricallRecords"] = Json::array({finalRecord});
  return catalogue;
}

// A whole chapter's end in the real gameplay scene: the boss stage places
// its boss and no waves; the boss dies and leaves the chapter's final
// memoricall; walking onto it opens its panel, Confirm accepts it and the
// portal opens; walking in ends the run through the portal, and the result
// screen's end button finishes the chapter, which unlocks the next.
TEST(ChapterEnd, TheBossTheFinalMemoricallAndThePortalFinishTheChapter) {
  RunWorld world;
  RegisterWeakBoss();
  Json catalogue = BossChapter({{"MemoricallId", "END_TEST_CROWN"},
                                {"memoricallName", "Test Crown"},
                                {"memoricallBackStory", "Worn by the last keeper."},
                                {"memoricallEffects", Json::array({"Shines."})},
                                {"FinalChpterMemoricall", true}});
  catalogue["Chapters"].push_back(ChapterJson("Two", catalogue["Chapters"][0]["stages"]));
  world.SetCatalogue(catalogue);
  ChapterManager& cm = world.catalogue();
  ASSERT_FALSE(cm.IsChapterUnlocked(cm.Chapters[1]));
  world.engine().LoadScene("GamePlay");
  Scene& s = world.scene();
  GameManager& gm = world.gm();
  auto confirm = [&] {
    world.engine().input().SetKey(Key::Confirm, true);
    world.Frames(1);
    world.engine().input().SetKey(Key::Confirm, false);
    world.Frames(1);
  };

  WeakBoss* theBoss = nullptr;
  ASSERT_TRUE(world.RunUntil([&] { return (theBoss = s.FindObjectOfType<WeakBoss>()) != nullptr; }, 2));
  world.Seconds(0.5);
  EXPECT_TRUE(gm.GetOnBoss());
  EXPECT_TRUE(s.FindObjectsOfType<Enemy>().size() == 1) << "the boss and no waves";
  Player* player = s.FindObjectOfType<Player>();
  ASSERT_NE(player, nullptr);
  gm.GetCrystal(9);
  int banked = PlayerPrefs::GetInt(prefs::kCrystalNumber);

  Vec2 fell = theBoss->gameObject().position();
  theBoss->GetDamage(1000);
  world.Frames(2);
  EXPECT_FALSE(gm.GetOnBoss()) << "the fight is over";
  auto holders = s.FindObjectsOfType<MemoricallItemHolder>();
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders[0]->memoricall, cm.GetEndChapterMemoricall());
  EXPECT_LT(Distance(holders[0]->gameObject().position(), fell), 0.01f) << "where the boss fell";

  PlayerItemManager* items = s.FindObjectOfType<PlayerItemManager>(true);
  ASSERT_NE(items, nullptr);
  player->gameObject().SetPosition(fell);
  ASSERT_TRUE(world.RunUntil([&] { return items->getPanelOpen(); }, 1)) << "its panel opens by itself";
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(s.FindObjectsOfType<EndChapterPortal>().empty());
  confirm();
  EXPECT_FALSE(items->getPanelOpen()) << "Confirm accepts it";
  EXPECT_EQ(Time::timeScale(), 1);
  auto portals = s.FindObjectsOfType<EndChapterPortal>();
  ASSERT_EQ(portals.size(), 1u) << "the portal opens";

  player->gameObject().SetPosition(portals[0]->gameObject().position());
  ASSERT_TRUE(world.RunUntil([&] { return gm.runEnded; }, 3)) << "walking in ends the run";
  EXPECT_TRUE(gm.onEndGame);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kCrystalNumber), banked + 9) << "carried crystals banked";
  world.Frames(30);
  confirm();  // the result opens on the chapter's end
  world.Frames(5);
  EXPECT_EQ(PlayerPrefs::GetInt("OneCHAPTER_FINISHED"), 1);
  EXPECT_TRUE(cm.IsChapterUnlocked(cm.Chapters[1])) << "the next chapter opens";
}

// A boss may fall at the arena's very edge (or high in a jump): its final
// memoricall, and the portal that opens above the player who takes it, lie
// inside the arena, where the player can walk.
TEST(ChapterEnd, WhatTheBossLeavesLiesInsideTheArena) {
  RunWorld world;
  RegisterWeakBoss();
  Json catalogue = BossChapter({{"MemoricallId", "EDGE_TEST_CROWN"}, {"FinalChpterMemoricall", true}});
  world.SetCatalogue(catalogue);
  world.engine().LoadScene("GamePlay");
  Scene& s = world.scene();
  WeakBoss* theBoss = nullptr;
  ASSERT_TRUE(world.RunUntil([&] { return (theBoss = s.FindObjectOfType<WeakBoss>()) != nullptr; }, 2));
  world.Seconds(0.5);
  ICameraRig* rig = s.FindObjectOfType<ICameraRig>(true);
  ASSERT_NE(rig, nullptr);
  Rect arena = rig->ArenaBounds();
  auto inside = [&](Vec2 p) {
    return p.x > arena.min.x && p.x < arena.max.x && p.y > arena.min.y && p.y < arena.max.y;
  };
  theBoss->gameObject().SetPosition({arena.max.x + 6, arena.max.y + 6});  // beyond the corner
  theBoss->GetDamage(1000);
  world.Frames(2);
  auto holders = s.FindObjectsOfType<MemoricallItemHolder>();
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_TRUE(inside(holders[0]->gameObject().position()));

  // Taken at the top wall, the memoricall opens the portal inside, not past the wall.
  Player* player = s.FindObjectOfType<Player>();
  player->gameObject().SetPosition({0, arena.max.y - 0.5f});
  world.gm().OnGetFinalMemoricall();
  auto portals = s.FindObjectsOfType<EndChapterPortal>();
  ASSERT_EQ(portals.size(), 1u);
  EXPECT_TRUE(inside(portals[0]->gameObject().position()));
}

}  // namespace
}  // namespace rf::testing
