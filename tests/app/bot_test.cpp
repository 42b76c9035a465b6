// The autoplayer and the input journal, through the executable: a bot run of
// the first chapter survives its first stage and kills enemies, and a replay
// of a recorded run ends in the same state.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace {

struct GameRun {
  int code = 0;
  std::string out;
  nlohmann::json summary;
};

// Runs the game with a fresh data folder of its own.
GameRun Play(const std::string& name, const std::string& args) {
  std::string dir = std::string(RINGFIRE_TEST_TMP) + "/combat-" + name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string cmd = std::string(RINGFIRE_BINARY) + " --headless --scene GamePlay --data-dir " + dir + " " + args +
                    " --summary 2>&1";
  GameRun r;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  r.code = WEXITSTATUS(pclose(p));
  size_t start = r.out.rfind("\n{");
  start = start == std::string::npos ? r.out.find('{') : start + 1;
  if (start != std::string::npos) r.summary = nlohmann::json::parse(r.out.substr(start), nullptr, false);
  return r;
}

std::string Tmp(const std::string& file) {
  std::filesystem::create_directories(RINGFIRE_TEST_TMP);
  return std::string(RINGFIRE_TEST_TMP) + "/" + file;
}

TEST(CombatRun, BotSurvivesTheFirstStageAndKills) {
  GameRun r = Play("bot", "--bot --seed 1 --seconds 45");
  ASSERT_EQ(r.code, 0) << r.out;
  ASSERT_TRUE(r.summary.is_object()) << r.out;
  EXPECT_GT(r.summary["kills"].get<int>(), 0);
  EXPECT_GT(r.summary["player_hp"].get<double>(), 0) << "alive";
  EXPECT_GE(r.summary["stage"].get<int>(), 1) << "past the first stage";
  EXPECT_GT(r.summary["level_xp"].get<double>(), 0) << "it walks to the experience";
  EXPECT_TRUE(r.summary.contains("unsafe_crystals"));
}

TEST(CombatRun, AReplayEndsInTheSameStateAsTheRecordedRun) {
  std::string journal = Tmp("bot-run.journal");
  GameRun recorded = Play("record", "--bot --seed 3 --seconds 20 --record " + journal);
  ASSERT_EQ(recorded.code, 0) << recorded.out;
  GameRun replayed = Play("replay", "--seed 3 --seconds 20 --replay " + journal);
  ASSERT_EQ(replayed.code, 0) << replayed.out;
  EXPECT_EQ(recorded.summary["state_hash"], replayed.summary["state_hash"]);
  EXPECT_EQ(recorded.summary["kills"], replayed.summary["kills"]);
  GameRun plain = Play("plain", "--bot --seed 3 --seconds 20");
  EXPECT_EQ(plain.summary["state_hash"], recorded.summary["state_hash"]) << "recording changes nothing";
  GameRun idle = Play("idle", "--seed 3 --seconds 20");
  EXPECT_NE(idle.summary["state_hash"], recorded.summary["state_hash"]) << "the inputs matter";
}

TEST(CombatRun, BadJournalsAreRefusedWithTheReason) {
  std::string wrongSeed = Tmp("seed.journal");
  GameRun rec = Play("seed", "--bot --seed 4 --frames 10 --record " + wrongSeed);
  ASSERT_EQ(rec.code, 0) << rec.out;
  std::string garbage = Tmp("garbage.journal");
  {
    std::ofstream f(garbage);
    f << "ringfire-input 1 seed 1\n0 0 0 zz\n";
  }
  std::string notOne = Tmp("notone.journal");
  {
    std::ofstream f(notOne);
    f << "hello\n";
  }
  struct Case {
    std::string args, says;
  };
  const Case cases[] = {
      {"--seed 5 --replay " + wrongSeed, "was recorded with --seed 4, not 5"},
      {"--seed 1 --replay " + garbage, "line 2: expected 12 fields"},
      {"--seed 1 --replay " + notOne, "line 1: not an input journal"},
      {"--seed 1 --replay " + Tmp("missing.journal"), "cannot read"},
  };
  for (const Case& c : cases) {
    GameRun r = Play("bad", c.args + " --frames 5");
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

}  // namespace
