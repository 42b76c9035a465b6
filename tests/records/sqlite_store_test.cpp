// The SQLite store against a brute-force ranking.
#include <gtest/gtest.h>

#include "records/records_fixture.h"
#include "records/store_checks.h"

namespace {

using namespace records_test;

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(RINGFIRE_TEST_TMP) / (std::string("records-sqlite-") + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  std::unique_ptr<records::RecordStore> Open() { return records::OpenSqliteStore((dir_ / "r.sqlite").string(), 4); }
  fs::path dir_;
};

TEST_F(SqliteStoreTest, RanksAndNeighboursMatchABruteForceRanking) {
  auto store = Open();
  BruteRanking brute;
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
  store->Submit("late", "late", 5);
  store->Submit("early", "early", 10);
  store->Submit("late", "late", 10);  // reaches 10 after "early" did
  EXPECT_EQ(store->Around("early")->self.rank, 1);
  EXPECT_EQ(store->Around("late")->self.rank, 2);
}

TEST_F(SqliteStoreTest, ReopeningKeepsTheRecordsAndTheSchema) {
  {
    auto store = Open();
    store->Submit("a", "alice", 7);
  }
  auto store = Open();
  ASSERT_TRUE(store->Around("a"));
  EXPECT_EQ(store->Around("a")->self.score, 7);
}

}  // namespace
