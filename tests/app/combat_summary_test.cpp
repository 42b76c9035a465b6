// The player's --summary fields through the executable: the carried guns
// with their levels (the one in hand marked) and the memoricall slots.
#include "app/combat_summary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_command.h"

namespace rf::app {
namespace {

nlohmann::json Summary(const std::string& args) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string dataDir = std::string(RINGFIRE_TEST_TMP) + "/combat-summary-" + test->name();
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  std::string cmd = std::string(RINGFIRE_BINARY) + " --data-dir " + dataDir + " " + args + " 2>&1";
  auto [code, out] = testing_support::RunCommand(cmd);
  EXPECT_EQ(code, 0) << out;
  size_t start = testing_support::LastJsonLineStart(out);
  if (start == std::string::npos) {
    ADD_FAILURE() << "no summary line in:\n" << out;
    return nlohmann::json::object();
  }
  std::filesystem::remove_all(dataDir);
  return nlohmann::json::parse(out.substr(start));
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
}

}  // namespace
}  // namespace rf::app
