// The SQLite store against a brute-force ranking.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "records/records_fixture.h"
#include "records/store_checks.h"

namespace {

using namespace records_test;

// Checks a record store kept in a real SQLite file, partly through the shared store checks and
// partly through small cases with ranks worked out by hand. Each test begins with an emptied
// folder, and Open() names the same file there each time. A test can therefore drop its store and
// open another to see what the file kept.
class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(RINGFIRE_TEST_TMP) / (std::string("records-sqlite-") + info->name());
    // Players left by an earlier run would otherwise count in the ranks and totals.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  std::unique_ptr<records::RecordStore> Open() { return records::OpenSqliteStore((dir_ / "r.sqlite").string(), 4); }
  fs::path dir_;
};

TEST_F(SqliteStoreTest, RanksAndNeighboursMatchABruteForceRanking) {
  auto store = Open();
  BruteRanking brute;
  // 3000 players means 6000 submissions drawn from the fixed seed 1, so a failure repeats exactly.
  SubmitRandomPlayers(*store, brute, 3000, 1);
  ExpectSameRanking(*store, brute);
}

TEST_F(SqliteStoreTest, BulkLoadGivesTheSameRanks) {
  auto store = Open();
  ExpectBulkLoadRanks(*store);
}

TEST_F(SqliteStoreTest, ConcurrentSubmissionsStayConsistent) {
  auto store = Open();
  ExpectConcurrentSubmissionsConsistent(*store);
}

TEST_F(SqliteStoreTest, KeepsTheBestScoreAndTheLatestName) {
  auto store = Open();
  store->Submit("a", "first", 50);
  store->Submit("a", "second", 10);
  auto around = store->Around("a");
  ASSERT_TRUE(around);
  EXPECT_EQ(around->self.score, 50);
  EXPECT_EQ(around->self.name, "second");
  EXPECT_FALSE(around->higher);
  EXPECT_FALSE(around->lower);
  EXPECT_FALSE(store->Around("nobody"));
}

TEST_F(SqliteStoreTest, TiesGoToWhoReachedTheScoreFirst) {
  auto store = Open();
  // "late" is stored first but at 5, so breaking ties by first appearance would put the wrong
  // player ahead.
  store->Submit("late", "late", 5);
  store->Submit("early", "early", 10);
  store->Submit("late", "late", 10);  // reaches 10 after "early" did
  EXPECT_EQ(store->Around("early")->self.rank, 1);
  EXPECT_EQ(store->Around("late")->self.rank, 2);
}

// Readers that never stop leave no moment in which the log could start again
// by itself; it must still stay short, and no submission written while it is
// folded back and started again may go missing.
TEST_F(SqliteStoreTest, TheLogStaysShortUnderReadersThatNeverStopAndKeepsEverySubmission) {
  constexpr int kPlayers = 3000;
  auto store = records::OpenSqliteStore((dir_ / "r.sqlite").string(), 4, {std::chrono::milliseconds(5), 256 << 10});
  std::atomic<bool> stop{false};
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i)
    readers.emplace_back([&] {
      while (!stop) {
        store->TopTen();
        store->Around("p-0");
      }
    });
  std::uintmax_t longest = 0;
  for (int i = 0; i < kPlayers; ++i) {
    store->Submit("p-" + std::to_string(i), "n", i);
    std::error_code ec;
    // On failure this overload returns the largest uintmax_t instead of throwing, so a missing log
    // breaks the limit below.
    if (i % 50 == 0) longest = std::max(longest, fs::file_size(dir_ / "r.sqlite-wal", ec));
  }
  stop = true;
  for (auto& t : readers) t.join();
  EXPECT_LT(longest, std::uintmax_t{16} << 20) << "the log grew to " << longest << " bytes";
  // Closed first, because a plain assignment would open the second store while the old one still
  // existed.
  store.reset();
  store = Open();
  EXPECT_EQ(store->CountPlayers(), kPlayers);
  // Scores equal the index, so p-2999 leads and p-0 comes last at 3000.
  EXPECT_EQ(store->Around("p-" + std::to_string(kPlayers - 1))->self.rank, 1);
  EXPECT_EQ(store->Around("p-0")->self.rank, kPlayers);
}

TEST_F(SqliteStoreTest, ReopeningKeepsTheRecordsAndTheSchema) {
  {
    // The inner block closes this store before the file is opened again.
    auto store = Open();
    store->Submit("a", "alice", 7);
  }
  auto store = Open();
  ASSERT_TRUE(store->Around("a"));
  EXPECT_EQ(store->Around("a")->self.score, 7);
}

}  // namespace
