// The spawner: weighted choice, the ring of spawn points, the delay moving
// from its start to its target, the stage and survival clocks, the stop flag,
// pauses, empty and boss stages, the health factor, and a run's spawns that
// one seed repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/camera.h"
#include "platform/time.h"
#include "run_test_world.h"
#include "ui/presentor.h"

namespace rf::testing {
namespace {

TEST(EnemySelect, WalksTheRunningSumOfWeights) {
  std::vector<EnemyProperties> e(3);
  e[0].SpawnChance = 30, e[1].SpawnChance = 30, e[2].SpawnChance = 40;
  struct Case {
    float r;
    int index;
  };
  // The running sums are 30, 60 and 100, and each upper bound is inclusive: r = 30 still takes
  // entry 0, while 30.01 passes the first sum and takes entry 1. Addresses are compared, so the
  // result must point into the caller's vector rather than at a copy.
  for (Case c : {Case{0, 0}, Case{30, 0}, Case{30.01f, 1}, Case{60, 1}, Case{60.5f, 2}, Case{100, 2}})
    EXPECT_EQ(EnemySpawner::EnemySelect(e, c.r), &e[c.index]) << "r = " << c.r;
  std::vector<EnemyProperties> half(2);
  half[0].SpawnChance = 20, half[1].SpawnChance = 30;
  // The sum reaches only 50, short of r = 80. The fallback is the first entry, not null; null is
  // the answer for an empty list, checked next.
  EXPECT_EQ(EnemySpawner::EnemySelect(half, 80), &half[0]) << "weights under r: the first entry";
  EXPECT_EQ(EnemySpawner::EnemySelect(std::vector<EnemyProperties>{}, 10), nullptr);
}

TEST(SpawnPoints, ThirtySixPointsTenDegreesApartFromThePositiveXAxis) {
  RunWorld world;
  world.LoadGamePlay();
  EnemySpawner& s = world.spawner();
  s.BuildSpawnPoints();
  ASSERT_EQ(s.spawnPoints.size(), 36u);
  EXPECT_NEAR(s.spawnPoints[0].x, 10, 1e-4);
  EXPECT_NEAR(s.spawnPoints[0].y, 0, 1e-4);
  EXPECT_NEAR(s.spawnPoints[9].x, 0, 1e-4);
  EXPECT_NEAR(s.spawnPoints[9].y, 10, 1e-4);
  // The signed angle also fixes the order: each point lies +10 degrees from the one before, so a
  // ring built the other way round would fail.
  for (size_t i = 1; i < 36; ++i) EXPECT_NEAR(SignedAngleDeg(s.spawnPoints[i - 1], s.spawnPoints[i]), 10, 1e-3);
  struct Case {
    float count;
    size_t points;
  };
  // Counts below one still leave one point, so the ring is not empty, and the fractional 2.5 gives
  // 3 points.
  for (Case c : {Case{7, 7}, Case{1, 1}, Case{0, 1}, Case{-4, 1}, Case{2.5f, 3}}) {
    s.spawnPointsCount = c.count;
    // The same spawner is rebuilt after holding 36 points, so a rebuild has to replace the old
    // ring; appending would give 43 points for the count of 7.
    s.BuildSpawnPoints();
    EXPECT_EQ(s.spawnPoints.size(), c.points) << "count " << c.count;
  }
}

class SpawnerTest : public ::testing::Test {
 protected:
  // One stage of one arrangement; the opening is played at once.
  void Play(Json arrangements, bool boss = false) {
    Json stage = StageJson("s", std::move(arrangements));
    if (boss) stage["HaveBoss"] = true, stage["BossPrefab"] = "Test Boss";
    Json catalogue = SmallCatalogue();
    // The stage is listed twice so that the one being played is not also the chapter's last.
    catalogue["Chapters"][0]["stages"] = Json::array({stage, stage});
    world.SetCatalogue(catalogue);
    world.LoadGamePlay();
    world.player().pulseDamage = 0;
    hud = world.scene().CreateObject("HUD")->AddComponent<Presentor>();
    world.gm().OnWaveEnd.Add([this] { ++waveEnds; });
    world.Frames(1);
  }
  int EnemyCount() { return static_cast<int>(world.scene().FindObjectsOfType<Enemy>().size()); }
  RunWorld world;
  Presentor* hud = nullptr;
  // Counts OnWaveEnd only where a test subscribes, through Play or by itself.
  int waveEnds = 0;
};

TEST_F(SpawnerTest, TheDelayMovesLinearlyFromItsStartToItsTarget) {
  Play(Json::array({Arrangement(10, Enemies({{"Test Enemy", 100}}), 1, 0.2f)}));
  EnemySpawner& s = world.spawner();
  ASSERT_TRUE(world.RunUntil([&] { return s.running(); }, 1));
  int spawned = s.spawnedEnemies, checked = 0;
  double firstAt = -1;
  while (s.running() && s.time > 0) {
    world.Frames(1);
    // The delay is checked only in frames where the spawn count rose.
    if (s.spawnedEnemies == spawned) continue;
    ASSERT_EQ(s.spawnedEnemies, spawned + 1) << "one enemy per frame at most";
    spawned = s.spawnedEnemies;
    if (firstAt < 0) firstAt = s.elapasedTime;
    // The delay is expected to come from the clock one frame earlier. With an initTime of 10 and 5
    // s plus one frame elapsed, t is 0.5 and the delay 1 - 0.8 * 0.5 = 0.6.
    float t = Clamp01((s.elapasedTime - 1.0f / 60) / s.initTime);
    EXPECT_NEAR(s.CurrentDelay, 1 + (0.2f - 1) * t, 1e-4) << "at " << s.elapasedTime;
    ++checked;
  }
  EXPECT_NEAR(firstAt, 1.0 + 1.0 / 60, 1.5 / 60) << "the first enemy comes a frame after the start delay ran down";
  // A delay shrinking from 1 s to 0.2 s over 10 s gives roughly 19 spawns. A delay stuck at 1 s
  // would give about 10 and one stuck at 0.2 s about 50, so the two bounds reject both.
  EXPECT_GT(checked, 12);
  EXPECT_LT(checked, 25);
}

TEST_F(SpawnerTest, ClocksCountDownAndUpAndTheStageEndsOnTime) {
  Play(Json::array({Arrangement(1.5f, Enemies({{"Test Enemy", 100}}), 0.5f, 0.5f),
                    Arrangement(1, Enemies({{"Test Enemy", 100}}), 0.5f, 0.5f)}));
  EnemySpawner& s = world.spawner();
  ASSERT_TRUE(world.RunUntil([&] { return s.running(); }, 1));
  // The stage clock covers both arrangements, 1.5 + 1 s, not just the current one.
  EXPECT_NEAR(s.leftStageTime, 2.5f, 0.05f);
  world.Seconds(1);
  EXPECT_NEAR(s.leftStageTime, 1.5f, 0.05f);
  EXPECT_EQ(hud->leftStageTimeText(), Presentor::FormatStageTime(s.leftStageTime));
  EXPECT_NEAR(s.GetSurvivalTime(), 1.0f, 0.05f);
  EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_Arrangment"), 0);
  // Two seconds in, the first arrangement's 1.5 s are over, so the index moves to 1 in the spawner
  // and in the stored preference alike.
  world.Seconds(1);
  EXPECT_EQ(s.currentArrange, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_Arrangment"), 1);
  EXPECT_TRUE(world.RunUntil([&] { return waveEnds == 1; }, 1));
  EXPECT_NEAR(s.GetSurvivalTime(), 2.5f, 0.05f);
  EXPECT_NEAR(s.leftStageTime, 0, 0.05f);
  EXPECT_FALSE(s.running());
}

TEST_F(SpawnerTest, StopSpawnFreezesTheClocksAndSpawnsNothing) {
  Play(Json::array({Arrangement(5, Enemies({{"Test Enemy", 100}}), 0.2f, 0.2f)}));
  EnemySpawner& s = world.spawner();
  world.Seconds(1);
  // At a 0.2 s delay the two seconds that follow would bring about ten more enemies. The clocks
  // are compared exactly, since not even one frame may tick.
  s.SetStopSpawn(true);
  int enemies = s.spawnedEnemies;
  float left = s.leftStageTime, survived = s.surviveTime;
  std::string shown = hud->leftStageTimeText();
  world.Seconds(2);
  EXPECT_EQ(s.spawnedEnemies, enemies);
  EXPECT_EQ(s.leftStageTime, left);
  EXPECT_EQ(s.surviveTime, survived);
  EXPECT_EQ(hud->leftStageTimeText(), shown);
}

TEST_F(SpawnerTest, NoSpawningAndNoStageTimeWhileTheGameIsPaused) {
  // A zero start delay would otherwise make an enemy in every rendered frame of a pause.
  Play(Json::array({Arrangement(5, Enemies({{"Test Enemy", 100}}), 0, 0)}));
  EnemySpawner& s = world.spawner();
  ASSERT_TRUE(world.RunUntil([&] { return s.spawnedEnemies > 0; }, 1));
  Time::SetTimeScale(0);
  int enemies = s.spawnedEnemies;
  float left = s.leftStageTime;
  // The pause is stepped in frames because rendering goes on while scaled time stands still.
  world.Frames(120);
  EXPECT_EQ(s.spawnedEnemies, enemies);
  EXPECT_EQ(s.leftStageTime, left);
  // The checks above are EXPECTs, which do not leave the test on failure, so the global time scale
  // is restored either way.
  Time::SetTimeScale(1);
  world.Frames(10);
  EXPECT_GT(s.spawnedEnemies, enemies);
}

TEST_F(SpawnerTest, AStageWithoutArrangementsEndsAtOnce) {
  Play(Json::array());
  ASSERT_TRUE(world.RunUntil([&] { return waveEnds == 1; }, 1));
  EXPECT_EQ(world.spawner().spawnedEnemies, 0);
  // Even an empty stage goes through the fall-back that follows a stage's end.
  EXPECT_TRUE(world.gm().fallingBack);
}

TEST_F(SpawnerTest, HealthFactorComesFromTheEntryOrFromTheEndlessStage) {
  Json catalogue = SmallCatalogue();
  Json stage = StageJson("s", Json::array({Arrangement(3, Enemies({{"Test Enemy", 100}}, 2.5f), 0.1f, 0.1f)}));
  catalogue["Chapters"][0]["stages"] = Json::array({stage});
  catalogue["InfinityWarSection"]["EnemyNormalHelathPerStage"] = 10;
  // The threshold of 50 lies far above the stage used here, which keeps the growth linear.
  catalogue["InfinityWarSection"]["ExponentialEnemyHpAfterStageNumber"] = 50;
  world.SetCatalogue(catalogue);
  world.LoadGamePlay();
  world.player().pulseDamage = 0;
  ASSERT_TRUE(world.RunUntil([&] { return EnemyCount() > 0; }, 2));
  // The entry's factor 2.5 on a base of 10 health gives 25.
  EXPECT_FLOAT_EQ(world.scene().FindObjectOfType<Enemy>()->currentMaxHp, 25);

  world.catalogue().SetInfinityGame(true);
  world.LoadGamePlay();
  // Loading again brings a new player, so the pulse has to be switched off again.
  world.player().pulseDamage = 0;
  world.Frames(1);
  // The stage is stored after loading because a new run resets it to 0; activating the spawner
  // again then makes it use stage 3. Health is 10 * (1 + 3 * 10 / 100) = 13.
  PlayerPrefs::SetInt("CURRENT_STAGE", 3);  // three stages done: +30 %
  world.spawner().SpawnerActivator();
  ASSERT_TRUE(world.RunUntil([&] { return EnemyCount() > 0; }, 2));
  EXPECT_FLOAT_EQ(world.scene().FindObjectOfType<Enemy>()->currentMaxHp, 13);
}

TEST_F(SpawnerTest, ABossStageKeepsOnlyTheSurvivalClockWhileTheFightLasts) {
  Templates::Register("Test Boss", Content::Value::Parse(R"({ "name": "Test Boss", "rotation": 15 })"));
  // With zero delays this arrangement would spawn at once if it ran, so the zero spawn count below
  // shows that a boss stage skips it.
  Play(Json::array({Arrangement(1, Enemies({{"Test Enemy", 100}}), 0, 0)}), true);
  EnemySpawner& s = world.spawner();
  ASSERT_TRUE(world.RunUntil([&] { return world.gm().GetOnBoss(); }, 1));
  GameObject* boss = world.scene().Find("Test Boss");
  ASSERT_NE(boss, nullptr);
  EXPECT_FLOAT_EQ(boss->rotation(), 15) << "the template's rotation";
  EXPECT_NEAR(Distance(boss->position(), Camera::main()->position()), 10, 1e-3);
  world.Seconds(2);
  EXPECT_NEAR(s.GetSurvivalTime(), 2, 0.05);
  EXPECT_EQ(s.spawnedEnemies, 0);
  // The end of the fight stops the survival clock: it still reads 2 s after another second.
  world.gm().OnBossEnd();
  world.Seconds(1);
  EXPECT_FALSE(s.running());
  EXPECT_NEAR(s.GetSurvivalTime(), 2, 0.05);
  EXPECT_EQ(waveEnds, 0) << "a boss stage never ends by time";
}

// An endless run has no final memoricall and no portal: the fallen boss
// ends its stage as time ends any other, and the next boss is counted too.
TEST_F(SpawnerTest, AnEndlessBossStageEndsWhenTheBossFalls) {
  Templates::Register("Test Boss", Content::Value::Parse(R"({ "name": "Test Boss" })"));
  Json catalogue = SmallCatalogue();
  Json stage = StageJson("s", Json::array({Arrangement(1, Enemies({{"Test Enemy", 100}}), 0, 0)}));
  stage["HaveBoss"] = true, stage["BossPrefab"] = "Test Boss";
  // Every pool holds the same boss stage, so the run meets a boss whichever pool it draws from.
  for (const char* pool : {"EasyStages", "NormalStages", "HardStages", "NightmareStages"})
    catalogue["InfinityWarSection"][pool] = Json::array({stage});
  world.SetCatalogue(catalogue);
  world.catalogue().SetInfinityGame(true);
  world.LoadGamePlay();
  world.player().pulseDamage = 0;
  world.gm().OnWaveEnd.Add([this] { ++waveEnds; });
  ASSERT_TRUE(world.RunUntil([&] { return world.gm().GetOnBoss(); }, 2));
  // The counter is static and may carry kills from earlier tests, so only its growth is compared.
  int killed = GameManager::bossesKilled;
  world.gm().OnBossEnd();
  world.Frames(2);
  EXPECT_EQ(waveEnds, 1) << "the stage is over";
  EXPECT_EQ(GameManager::bossesKilled, killed + 1);
  world.gm().OnStartBoss();  // the next boss stage of the run
  world.gm().OnBossEnd();
  EXPECT_EQ(GameManager::bossesKilled, killed + 2) << "each boss of the run counts";
}

TEST(StagePlay, TheSameSeedPlaysTheSameRun) {
  auto play = [](uint64_t seed) {
    RunWorld world(seed);
    world.LoadGamePlay();
    world.Seconds(8);
    // The pair compares the engine's whole state as a hash, plus a spawn count that shows
    // something happened.
    return std::make_pair(world.engine().StateHash(), world.spawner().spawnedEnemies);
  };
  auto a = play(3), b = play(3), c = play(4);
  EXPECT_EQ(a, b);
  // Without this, two runs that spawned nothing would also count as equal.
  EXPECT_GT(a.second, 0);
  // Only the hashes must differ, as two seeds may well spawn equally many enemies.
  EXPECT_NE(a.first, c.first);
}

}  // namespace
}  // namespace rf::testing
