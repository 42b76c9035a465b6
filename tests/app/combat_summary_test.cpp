// The player's --summary fields through the executable: the carried guns
// with their levels (the one in hand marked), the memoricall slots and how
// many memoricalls are held.
#include "app/combat_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "game_process.h"

namespace rf::app {
namespace {

// The summary of a headless gameplay run on a data folder of the test's own.
nlohmann::json Summary(const std::string& args) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  testing_app::GameRun r = testing_app::Play(std::string("summary-") + test->name(), args);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(r.summary.is_object()) << "no summary line in:\n" << r.out;
  return r.summary.is_object() ? r.summary : nlohmann::json::object();
}

TEST(CombatSummary, ARunReportsItsGunsAndSlots) {
  auto j = Summary("--headless --scene GamePlay --seed 1 --frames 30 --summary");
  ASSERT_TRUE(j.contains("guns")) << j.dump();
  const auto& guns = j["guns"];
  ASSERT_TRUE(guns.is_array());
  ASSERT_GE(guns.size(), 1u);
  int active = 0;
  for (const auto& g : guns) {
    EXPECT_TRUE(g["id"].is_string());
    EXPECT_EQ(g["level"], 0) << "nothing taken yet";
    if (g["active"].get<bool>()) {
      ++active;
      EXPECT_EQ(g["id"], j["gun"]) << "the one in hand";
    }
  }
  EXPECT_EQ(active, 1);
  ASSERT_TRUE(j.contains("slots")) << j.dump();
  EXPECT_EQ(j["slots"]["unlocked"], 3);
  EXPECT_EQ(j["slots"]["cells"], 5);
  EXPECT_EQ(j["slots"]["filled"], nlohmann::json::array());
  EXPECT_EQ(j["memoricalls"], 0);
}

// The bot takes the memoricalls enemies drop while a slot is free: the held
// count follows the filled slots.
// Which run holds memoricalls at its end depends on every draw of the run,
// so a few seeds are played: each counts what its slots hold, and one of
// them at least holds some.
TEST(CombatSummary, ABotRunCountsTheMemoricallsItHolds) {
  int most = 0;
  for (int seed = 1; seed <= 8 && most == 0; ++seed) {
    auto j = Summary("--bot --seed " + std::to_string(seed) + " --seconds 120");
    ASSERT_TRUE(j.contains("memoricalls")) << j.dump();
    EXPECT_EQ(j["memoricalls"].get<size_t>(), j["slots"]["filled"].size()) << j.dump();
    most = std::max(most, j["memoricalls"].get<int>());
  }
  EXPECT_GE(most, 1) << "no bot run of seeds 1-8 held a memoricall at its end";
}

}  // namespace
}  // namespace rf::app
