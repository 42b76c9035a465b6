// The PostgreSQL store against a brute-force ranking, on a cluster of the test's own.
#include <gtest/gtest.h>

#include "records/records_fixture.h"
#include "records/store_checks.h"

namespace {

using namespace records_test;

TEST(PostgresStoreTest, RanksAndNeighboursMatchABruteForceRanking) {
  PgCluster pg;
  ASSERT_TRUE(pg.ok()) << pg.error();
  auto store = records::OpenPostgresStore(pg.Url(), 4);
  BruteRanking brute;
  SubmitRandomPlayers(*store, brute, 2000, 2);
  ExpectSameRanking(*store, brute);
}

TEST(PostgresStoreTest, BulkLoadGivesTheSameRanksAndConcurrentSubmissionsStayConsistent) {
  PgCluster pg;
  ASSERT_TRUE(pg.ok()) << pg.error();
  {
    auto store = records::OpenPostgresStore(pg.Url(), 8);
    ExpectBulkLoadRanks(*store);
  }
  // A second store on the same database migrates nothing and sees the same records.
  auto again = records::OpenPostgresStore(pg.Url(), 8);
  EXPECT_EQ(again->CountPlayers(), 2001);
  ExpectConcurrentSubmissionsConsistent(*again);
}

}  // namespace
