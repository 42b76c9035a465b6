// "ringfire --records-server URL --leaderboard" as a real process against a
// record server stand-in on loopback: the lines it prints for an
// unregistered and a registered profile, and its one line and exit code 1
// for every failure (an error reply, a malformed one, a missing
// neighbourhood, a refused address, nobody listening); a bad option is 2.
#include "app/leaderboard_cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "common/pref_keys.h"
#include "platform/prefs.h"
#include "support/fake_record_server.h"
#include "support/run_command.h"
#include "support/test_folder.h"

namespace rf::testing_app {
namespace {

using testing_online::FakeRecordServer;
using testing_online::Reply;

// The scores here are strings while those in kMiddle are numbers; the expected output prints both
// kinds alike, as "Ali 900" and "Up 60".
constexpr const char* kTopTen =
    R"({"message":"ok","data":{"topUsers":[{"name":"Ali","topScore":"900"},{"name":"Sara","topScore":"850"}]}})";
// The two literals join into one JSON text and the break falls inside medianUserScore, so neither
// half parses alone.
constexpr const char* kMiddle =
    R"({"message":"ok","data":{"medianUserScore":{"userWithHigherScore":{"name":"Up","topScore":60,"rank":6},)"
    R"("userScore":{"name":"Me","topScore":50,"rank":7},"userWithLowerScore":{"name":"Down","topScore":40,"rank":8}}}})";

class LeaderboardCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::TestFolder("leaderboard-");
    server = std::make_unique<FakeRecordServer>("");  // plain HTTP: the game trusts no test certificate
    server->Set("/api/v1/records/top-ten/", {200, kTopTen});
    server->Set("/api/v1/records/median/", {200, kMiddle});
  }
  // The reset does nothing when a test has already dropped the server itself.
  void TearDown() override {
    server.reset();
    std::filesystem::remove_all(dir_);
  }
  // The store is local, so it is closed on return, before Run starts a process that opens the same
  // data folder. Registering again just writes the same two keys.
  void Register(const std::string& phone) {
    auto store = PrefStore::Open((dir_ / "prefs.sqlite").string());
    store->SetString(prefs::kPlayerName, "Me");
    store->SetString(prefs::kPlayerNumberPhone, phone);
  }
  // Standard error is folded into the output, so exact comparisons and line counts cover both
  // streams. The arguments are pasted in unquoted, so a value with a space would split in two.
  testing_support::CommandResult Run(const std::string& args) {
    return testing_support::RunCommand(std::string(RINGFIRE_BINARY) + " --data-dir " + dir_.string() + " " + args +
                                       " 2>&1");
  }
  // Reads the address from the live server; a test that has reset it must call Run with its own
  // URL.
  testing_support::CommandResult Leaderboard() { return Run("--records-server " + server->base + " --leaderboard"); }

  std::filesystem::path dir_;
  std::unique_ptr<FakeRecordServer> server;
};

TEST_F(LeaderboardCli, AnUnregisteredProfileGetsTheTopTen) {
  auto r = Leaderboard();
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, "Top ten:\n1. Ali 900\n2. Sara 850\n");
  // With no phone number stored, the neighbourhood is not asked for: the top ten is the only
  // request.
  EXPECT_EQ(server->Requests(), 1);
}

TEST_F(LeaderboardCli, ARegisteredProfileAlsoGetsItsNeighbourhoodAndNoPhoneNumber) {
  Register("09123456789");
  auto r = Leaderboard();
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, "Top ten:\n1. Ali 900\n2. Sara 850\nAround you:\n6. Up 60\n7. Me 50\n8. Down 40\n");
  // The number does reach the server in the last request's form, while the exact output above
  // shows it is not printed.
  EXPECT_EQ(server->LastForm()["phoneNumber"], "09123456789");
}

TEST_F(LeaderboardCli, EveryFailureIsOneLineAndExitCodeOne) {
  struct Case {
    const char* what;
    const char* path;
    Reply reply;
    // The median cases need a registered profile, because an unregistered one stops after the top
    // ten.
    bool registered;
  } cases[] = {
      {"an error status", "/api/v1/records/top-ten/", {500, "<html>Internal Server Error</html>", "text/html"}, false},
      {"topUsers null", "/api/v1/records/top-ten/", {200, R"({"message":"ok","data":{"topUsers":null}})"}, false},
      {"an unknown player",
       "/api/v1/records/median/",
       {404, R"({"message":"no such player 09123456789","data":null,"errors":[]})"},
       true},
      {"data that is no JSON", "/api/v1/records/median/", {200, R"({"message":"ok","data":"{oops"})"}, true},
  };
  for (const Case& c : cases) {
    // One server serves all the cases, so both routes go back to good replies before the case
    // breaks one of them; set in the other order, the good reply would overwrite the broken one.
    server->Set("/api/v1/records/top-ten/", {200, kTopTen});
    server->Set("/api/v1/records/median/", {200, kMiddle});
    server->Set(c.path, c.reply);
    // The registration stays in the data folder for the later rounds, so unregistered cases must
    // come before registered ones in the table.
    if (c.registered) Register("09123456789");
    auto r = Leaderboard();
    EXPECT_EQ(r.code, 1) << c.what << ": " << r.out;
    EXPECT_TRUE(r.out.starts_with("ringfire: leaderboard: ")) << c.what << ": " << r.out;
    // In the median cases the top ten arrives intact, yet a single line means that none of it is
    // printed once the second request fails.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.what << ": " << r.out;
    // The unknown player reply carries the number in its message, so this catches a server message
    // passed on unfiltered.
    EXPECT_EQ(r.out.find("09123456789"), std::string::npos) << c.what << ": " << r.out;
  }
}

TEST_F(LeaderboardCli, ARefusedAddressOrNobodyListeningIsOneLineAndExitCodeOne) {
  // Copied now because the loop destroys the server before its last run.
  int port = server->port;
  for (std::string url : {std::string("http://records.example.org"), std::string("ftp://127.0.0.1"),
                          "http://127.0.0.1:" + std::to_string(port)}) {
    if (url.find(std::to_string(port)) != std::string::npos) server.reset();  // the port is closed now
    auto r = Run("--records-server " + url + " --leaderboard");
    EXPECT_EQ(r.code, 1) << url << ": " << r.out;
    EXPECT_TRUE(r.out.starts_with("ringfire: leaderboard: ")) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
}

TEST_F(LeaderboardCli, BadOptionsAreExitCodeTwo) {
  auto missing = Run("--records-server");
  EXPECT_EQ(missing.code, 2) << missing.out;
  EXPECT_NE(missing.out.find("--records-server needs a value"), std::string::npos) << missing.out;
  // The same address gives exit code 1 with --leaderboard; for a normal start it counts as a bad
  // option and gives 2.
  auto refused = Run("--headless --frames 1 --records-server http://records.example.org");
  EXPECT_EQ(refused.code, 2) << refused.out;
  EXPECT_NE(refused.out.find("--records-server: refused address"), std::string::npos) << refused.out;
}

}  // namespace
}  // namespace rf::testing_app
