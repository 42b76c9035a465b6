// Whole stages played in the real gameplay scene: enemies appear on the ring
// around the camera, the clock counts down, the stage ends, the enemies
// retreat, the next stage starts and the run position advances. And the
// executable's summary after the first chapter's stages.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sys/wait.h>

#include "platform/camera.h"
#include "run/camera_follow_with_shake.h"
#include "run_test_world.h"

namespace rf::testing {
namespace {

TEST(StagePlay, AStageRunsEndsClearsTheArenaAndTheNextOneStarts) {
  RunWorld world;
  // Both arrangements have the same settings. The trailing 3 and 2 return in the crystal check
  // after the stage ends.
  Json stage = StageJson("s", Json::array({Arrangement(1.5f, Enemies({{"Test Enemy", 100}}), 0.2f, 0.1f),
                                           Arrangement(1.5f, Enemies({{"Test Enemy", 100}}), 0.2f, 0.1f)}),
                         3, 2);
  Json catalogue = SmallCatalogue();
  // Three copies, so that a stage is still left to move on to after each of the two stage ends
  // awaited below.
  catalogue["Chapters"][0]["stages"] = Json::array({stage, stage, stage});
  world.SetCatalogue(catalogue);
  world.LoadGamePlay();
  // The ring follows the camera wherever it is (held still here, not following the player).
  if (auto* follow = Camera::main()->GetComponent<CameraFollowWithShake>()) follow->SetEnabled(false);
  // Off the origin on purpose: a ring drawn around the world's centre would fail the distance
  // check.
  Camera::main()->gameObject().SetPosition({3, -2});
  PlayerPrefs::SetInt("CURRENT_STAGE", 5);  // a new run starts at stage 0 whatever was stored
  int waveEnds = 0;
  world.gm().OnWaveEnd.Add([&] { ++waveEnds; });

  EnemySpawner& spawner = world.spawner();
  // Enemies already measured. Each is judged only at first sight, because it leaves the ring as
  // soon as it walks.
  std::map<const Enemy*, bool> seen;
  int onRing = 0, offRing = 0;
  // Higher than any stage clock, so the first reading always passes.
  float lastLeft = 1e9f;
  bool clockWentDown = true;
  // Called from inside the RunUntil condition, so the scene is looked at while the stage plays and
  // not just at its end.
  auto watch = [&] {
    for (Enemy* e : world.scene().FindObjectsOfType<Enemy>()) {
      if (seen.count(e)) continue;
      seen[e] = true;
      // With the camera at (3, -2), an enemy at (13, -2) is at distance 10 and counts as on the
      // ring, while one at (12.9, -2) counts as off it.
      float d = Distance(e->gameObject().position(), Vec2{3, -2});
      (std::fabs(d - 10) < 1e-3f ? onRing : offRing)++;
    }
    if (spawner.running() && waveEnds == 0) {
      // A single rise makes this false for good; equal readings pass.
      clockWentDown &= spawner.leftStageTime <= lastLeft;
      lastLeft = spawner.leftStageTime;
    }
  };
  ASSERT_TRUE(world.RunUntil([&] { watch(); return waveEnds == 1; }, 5)) << "the first stage ends";
  EXPECT_EQ(PlayerPrefs::GetInt("CURRENT_STAGE"), 0);
  EXPECT_TRUE(clockWentDown);
  EXPECT_NEAR(spawner.leftStageTime, 0, 0.05);
  EXPECT_GT(onRing, 8) << "enemies appeared";
  EXPECT_EQ(offRing, 0) << "every enemy appears on the ring around the camera";
  // The stage's own numbers: 3 crystals, plus one for every 2 kills, so 10 kills give 3 + 5 = 8.
  EXPECT_EQ(world.gm().currentBonusCrystals, 3 + world.gm().GetKilledEnemiesNumber() / 2);
  EXPECT_TRUE(world.player().stopPlayer) << "the player is frozen at the stage end";

  // The enemies retreat, then the next stage begins (no rest shop in this scene).
  world.Seconds(0.5);
  for (auto& e : world.gm().enemies)
    if (e) {
      EXPECT_TRUE(e->StopNavmMesh);
    }
  // The baseline is taken after the stage has ended, so a higher count later can only come from
  // new spawns.
  int created = spawner.spawnedEnemies;
  ASSERT_TRUE(world.RunUntil([&] { return world.gm().enemies.empty(); }, 10)) << "the arena clears";
  ASSERT_TRUE(world.RunUntil([&] { return PlayerPrefs::GetInt("CURRENT_STAGE") == 1; }, 10));
  EXPECT_FALSE(world.player().stopPlayer);
  EXPECT_TRUE(spawner.running());
  EXPECT_TRUE(world.RunUntil([&] { return spawner.spawnedEnemies > created; }, 2)) << "the next stage spawns";
  ASSERT_TRUE(world.RunUntil([&] { return waveEnds == 2; }, 5));
  EXPECT_TRUE(world.RunUntil([&] { return PlayerPrefs::GetInt("CURRENT_STAGE") == 2; }, 15));
}

TEST(StagePlay, TheSameSeedPlaysTheSameRun) {
  // Each call builds and destroys a world of its own, so the runs share nothing through it but the
  // seed.
  auto play = [](uint64_t seed) {
    RunWorld world(seed);
    world.LoadGamePlay();
    world.Seconds(8);
    return std::make_pair(world.engine().StateHash(), world.spawner().spawnedEnemies);
  };
  auto a = play(3), b = play(3), c = play(4);
  EXPECT_EQ(a, b);
  EXPECT_GT(a.second, 0);
  // Only the hashes are compared here, since two seeds may well spawn equally many enemies.
  EXPECT_NE(a.first, c.first);
}

// Runs the game as a separate process and returns the JSON object that ends its output. Error
// output is merged in, so a failed exit shows it in the message.
nlohmann::json RunGame(const std::string& args) {
  std::string dataDir = std::string(RINGFIRE_TEST_TMP) + "/run-summary";
  // Saved data from an earlier run would otherwise carry over and could make two equal runs
  // differ.
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  std::string cmd = std::string(RINGFIRE_BINARY) + " --data-dir " + dataDir + " " + args + " 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  // Looks for the last line that opens with a brace, as log lines may come before it. In
  // "log\n{...}" the match is at 3, and the object starts at 4.
  size_t start = out.rfind("\n{");
  // Without such a line the first brace anywhere is taken, which covers output that begins with
  // the object.
  start = start == std::string::npos ? out.find('{') : start + 1;
  if (start == std::string::npos) {
    ADD_FAILURE() << "no summary line in:\n" << out;
    return nlohmann::json::object();
  }
  // Parses through to the end of the output, so text printed after the object would make this
  // throw.
  return nlohmann::json::parse(out.substr(start));
}

TEST(StagePlay, TheFirstChapterIsPlayedThroughStageByStage) {
  RunWorld world;
  ChapterManager::SetInstance(nullptr);  // the shipped catalogue
  world.LoadGamePlay();
  std::vector<int> stagesSeen;
  for (int second = 0; second < 120; ++second) {
    world.Seconds(1);
    int stage = PlayerPrefs::GetInt("CURRENT_STAGE");
    // Only changes are kept: readings 0, 0, 1, 1 become {0, 1}. A skipped or repeated stage would
    // therefore show up in the comparison.
    if (stagesSeen.empty() || stagesSeen.back() != stage) stagesSeen.push_back(stage);
  }
  EXPECT_EQ(stagesSeen, (std::vector<int>{0, 1, 2, 3, 4})) << "two minutes cover the five stages in order";
  EXPECT_FALSE(world.player().dead);
  EXPECT_GT(world.gm().GetKilledEnemiesNumber(), 100);
  EXPECT_GT(world.gm().currentBonusCrystals, 20);
}

TEST(StagePlay, TheSummaryReportsTheRunsFigures) {
  auto a = RunGame("--headless --scene GamePlay --seed 1 --seconds 6 --summary");
  for (const char* key : {"stage", "enemies_alive", "kills", "unsafe_crystals", "banked_crystals"})
    EXPECT_TRUE(a.contains(key)) << key;
  EXPECT_GT(a["enemies_alive"].get<int>() + a["kills"].get<int>(), 0) << "enemies came";
  // Same arguments as the first run, and RunGame empties the data folder before each, so the whole
  // summaries must match.
  auto b = RunGame("--headless --scene GamePlay --seed 1 --seconds 6 --summary");
  EXPECT_EQ(a, b) << "deterministic for a seed";
  auto demo = RunGame("--headless --scene Demo --frames 10 --summary");
  EXPECT_FALSE(demo.contains("kills")) << "only a run reports run figures";
}

}  // namespace
}  // namespace rf::testing
