// The gameplay scene's --summary fields, through the executable: a run
// reports its stage, enemies, kills and crystals the same way for a seed,
// and a scene that is not a run reports none of them; kills are counted by
// enemy type too; and every sound of the scene's parts has a clip to play.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/game.h"
#include "game_process.h"
#include "platform/audio_mix.h"
#include "platform/content_value.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/templates.h"
#include "platform/tuning.h"
#include "support/run_command.h"

namespace rf::app {
namespace {

nlohmann::json RunGame(const std::string& args) {
  // A folder of each test's own: ctest runs the tests of this file side by side.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string dataDir = std::string(RINGFIRE_TEST_TMP) + "/run-summary-" + test->name();
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  // A player past the first run: the run goes straight into play.
  testing_app::MarkFirstTimesSeen(*PrefStore::Open(dataDir + "/prefs.sqlite"));
  std::string cmd = std::string(RINGFIRE_BINARY) + " --data-dir " + dataDir + " " + args + " 2>&1";
  auto [code, out] = testing_support::RunCommand(cmd);
  EXPECT_EQ(code, 0) << out;
  size_t start = testing_support::LastJsonLineStart(out);
  if (start == std::string::npos) {
    ADD_FAILURE() << "no summary line in:\n" << out;
    return nlohmann::json::object();
  }
  return nlohmann::json::parse(out.substr(start));
}

TEST(StagePlay, TheSummaryReportsTheRunsFigures) {
  auto a = RunGame("--headless --scene GamePlay --seed 1 --seconds 6 --summary");
  for (const char* key : {"stage", "enemies_alive", "kills", "unsafe_crystals", "banked_crystals"})
    EXPECT_TRUE(a.contains(key)) << key;
  EXPECT_GT(a["enemies_alive"].get<int>() + a["kills"].get<int>(), 0) << "enemies came";
  auto b = RunGame("--headless --scene GamePlay --seed 1 --seconds 6 --summary");
  EXPECT_EQ(a, b) << "deterministic for a seed";
  auto demo = RunGame("--headless --scene Demo --frames 10 --summary");
  EXPECT_FALSE(demo.contains("kills")) << "only a run reports run figures";
  // Progress through the chapters: which one is played, how many are finished, bosses killed.
  EXPECT_EQ(a["chapter"], 1);
  EXPECT_EQ(a["chapters_finished"], 0);
  EXPECT_EQ(a["bosses_killed"], 0);
  EXPECT_FALSE(a.contains("ended_by")) << "no run has ended yet";
  EXPECT_EQ(RunGame("--headless --chapter endless --seconds 1 --summary")["chapter"], "endless");
}

// Kills by enemy type: the component type of each killed enemy, adding up to the kills.
TEST(StagePlay, TheSummaryCountsKillsByEnemyType) {
  auto before = RunGame("--headless --scene GamePlay --seed 2 --frames 1 --summary");
  ASSERT_TRUE(before.contains("kills_by_type"));
  EXPECT_EQ(before["kills_by_type"], nlohmann::json::object()) << "nothing killed yet";
  auto a = RunGame("--headless --scene GamePlay --bot --seed 2 --seconds 25 --summary");
  ASSERT_TRUE(a.contains("kills_by_type")) << a.dump();
  const auto& byType = a["kills_by_type"];
  ASSERT_TRUE(byType.is_object()) << byType.dump();
  ASSERT_EQ(a["runs"], 1) << "one run, so its kills are all the process's";
  long long sum = 0;
  for (const auto& [type, kills] : byType.items()) {
    EXPECT_FALSE(type.empty());
    EXPECT_GT(kills.get<long long>(), 0) << type;
    sum += kills.get<long long>();
  }
  EXPECT_GT(a["kills"].get<int>(), 0) << "the bot killed something";
  EXPECT_EQ(sum, a["kills"].get<long long>()) << byType.dump();
}

// A sound as a part writes it out: an object of exactly "clips" and "volume".
bool IsSound(const Content::Value& v) {
  return v.IsObject() && v.size() == 2 && v.Contains("clips") && v.Contains("volume") && v["clips"].IsList();
}

// Counts the sounds under `v` and notes each one with no clip, or with a
// clip the game has no sound for, by its path from `at`.
int FindSounds(const Content::Value& v, const std::string& at, std::set<std::string>& empty) {
  if (IsSound(v)) {
    if (v["clips"].size() == 0) empty.insert(at);
    for (const Content::Value& clip : v["clips"].items())
      if (!audio::synth::Known(clip.AsString())) empty.insert(at + ": no clip \"" + clip.AsString() + "\"");
    return 1;
  }
  int n = 0;
  if (v.IsObject())
    for (const auto& [key, field] : v.fields()) n += FindSounds(field, at + "." + key, empty);
  if (v.IsList())
    for (size_t i = 0; i < v.size(); ++i) n += FindSounds(v[i], at + "[" + std::to_string(i) + "]", empty);
  return n;
}

// Every part in the scene of a run, the run controller's crystal and flower
// pickups among them, and the enemies, pools and pickups made once the stage
// is under way: each sound it is given has a clip the game can play.
TEST(StagePlay, EverySoundOfTheScenesPartsHasAClip) {
  auto prefs = PrefStore::InMemory();
  PlayerPrefs::SetStore(prefs.get());
  std::set<std::string> empty;
  int sounds = 0;
  {
    Engine engine(1);
    app::RegisterGame(engine);
    Templates::Instantiate("First Start", {0, 0}, 0, nullptr, &engine.activeScene());
    engine.LoadScene("GamePlay");
    for (int i = 0; i < 600; ++i) engine.Frame(1.0 / 60);
    for (const auto& object : engine.activeScene().objects())
      for (const auto& component : object->components()) {
        Content::Value written = Content::Value::MakeObject();
        Tuner writer = Tuner::Writer(written);
        component->Tune(writer);
        sounds += FindSounds(written, std::string(component->TypeName()), empty);
      }
  }
  PlayerPrefs::SetStore(nullptr);
  EXPECT_GT(sounds, 20) << "the scene's parts were read";
  EXPECT_TRUE(empty.empty()) << [&] {
    std::string list;
    for (const std::string& s : empty) list += "  " + s + "\n";
    return "sounds that play nothing:\n" + list;
  }();
}

}  // namespace
}  // namespace rf::app
