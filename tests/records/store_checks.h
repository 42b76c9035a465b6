#pragma once
// Checks shared by the SQLite and the PostgreSQL store: the ranks and
// neighbourhoods the store answers against a brute-force ranking.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "records/record_store.h"

namespace records_test {

// The ranking as it should be: best score, then who reached it first.
class BruteRanking {
 public:
  void Submit(const std::string& key, const std::string& name, std::int64_t score) {
    auto it = players_.find(key);
    if (it == players_.end()) {
      players_[key] = {name, score, clock_++};
    } else {
      it->second.name = name;
      if (score > it->second.score) it->second = {name, score, clock_++};
    }
  }
  // Keys, best first.
  std::vector<std::string> Order() const {
    std::vector<std::string> keys;
    for (const auto& [k, p] : players_) keys.push_back(k);
    std::sort(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
      const Player& x = players_.at(a);
      const Player& y = players_.at(b);
      return x.score != y.score ? x.score > y.score : x.reached < y.reached;
    });
    return keys;
  }
  const std::string& Name(const std::string& key) const { return players_.at(key).name; }
  std::int64_t Score(const std::string& key) const { return players_.at(key).score; }

 private:
  struct Player {
    std::string name;
    std::int64_t score = 0;
    std::int64_t reached = 0;
  };
  std::map<std::string, Player> players_;
  std::int64_t clock_ = 0;
};

inline void ExpectUser(const std::optional<records::RankedUser>& got, const BruteRanking& brute,
                       const std::vector<std::string>& order, long index) {
  if (index < 0 || index >= static_cast<long>(order.size())) {
    EXPECT_FALSE(got.has_value()) << "no neighbour expected at " << index;
    return;
  }
  ASSERT_TRUE(got.has_value()) << "a neighbour expected at " << index;
  EXPECT_EQ(got->rank, index + 1);
  EXPECT_EQ(got->score, brute.Score(order[index]));
  EXPECT_EQ(got->name, brute.Name(order[index]));
}

// Every player's rank and both neighbours, and the top ten, as the brute force has them.
inline void ExpectSameRanking(records::RecordStore& store, const BruteRanking& brute) {
  std::vector<std::string> order = brute.Order();
  ASSERT_EQ(store.CountPlayers(), static_cast<std::int64_t>(order.size()));
  for (long i = 0; i < static_cast<long>(order.size()); ++i) {
    std::optional<records::Neighbourhood> around = store.Around(order[i]);
    ASSERT_TRUE(around.has_value());
    ExpectUser(around->self, brute, order, i);
    ExpectUser(around->higher, brute, order, i - 1);
    ExpectUser(around->lower, brute, order, i + 1);
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "first difference at rank " << i + 1;
      return;
    }
  }
  std::vector<records::RankedUser> top = store.TopTen();
  ASSERT_EQ(top.size(), std::min<size_t>(10, order.size()));
  for (size_t i = 0; i < top.size(); ++i) {
    EXPECT_EQ(top[i].name, brute.Name(order[i]));
    EXPECT_EQ(top[i].score, brute.Score(order[i]));
  }
}

// A few thousand players submitting in random order: many at score 0 (more
// than 256 at once, so the upper tie levels come into play), many ties, some
// improving later, a few at the very top of the score range.
inline void SubmitRandomPlayers(records::RecordStore& store, BruteRanking& brute, int players, unsigned seed) {
  std::mt19937_64 rng(seed);
  auto score = [&]() -> std::int64_t {
    int kind = static_cast<int>(rng() % 10);
    if (kind < 3) return 0;
    if (kind < 8) return static_cast<std::int64_t>(rng() % 300);
    if (kind < 9) return static_cast<std::int64_t>(rng() % 100000);
    return std::numeric_limits<std::int64_t>::max() - static_cast<std::int64_t>(rng() % 3);
  };
  for (int i = 0; i < players * 2; ++i) {
    int who = static_cast<int>(rng() % static_cast<unsigned>(players));
    std::string key = "player-" + std::to_string(who);
    std::string name = "name" + std::to_string(rng() % 1000);
    std::int64_t s = score();
    store.Submit(key, name, s);
    brute.Submit(key, name, s);
  }
}

inline void ExpectBulkLoadRanks(records::RecordStore& store) {
  BruteRanking brute;
  std::vector<records::PlayerRow> rows;
  std::mt19937_64 rng(7);
  for (int i = 0; i < 2000; ++i) {
    records::PlayerRow row{"bulk-" + std::to_string(i), "p" + std::to_string(i),
                           i % 3 == 0 ? 0 : static_cast<std::int64_t>(rng() % 500)};
    rows.push_back(row);
    brute.Submit(row.key, row.name, row.score);
  }
  store.BulkLoad(rows);
  ExpectSameRanking(store, brute);
  // Submissions after a bulk load keep the tree right.
  store.Submit("bulk-3", "again", 100000);
  brute.Submit("bulk-3", "again", 100000);
  store.Submit("late", "late", 0);
  brute.Submit("late", "late", 0);
  ExpectSameRanking(store, brute);
}

// Many threads submitting at once: every best score kept, distinct ranks in score order.
inline void ExpectConcurrentSubmissionsConsistent(records::RecordStore& store) {
  constexpr int kThreads = 8;
  constexpr int kPlayers = 200;
  std::vector<std::thread> threads;
  std::vector<std::int64_t> best(kPlayers, -1);
  std::mutex bestMutex;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::mt19937_64 rng(100 + t);
      for (int i = 0; i < 150; ++i) {
        int who = static_cast<int>(rng() % kPlayers);
        auto s = static_cast<std::int64_t>(rng() % 50);
        store.Submit("c-" + std::to_string(who), "n", s);
        std::lock_guard lock(bestMutex);
        best[who] = std::max(best[who], s);
      }
    });
  }
  for (auto& th : threads) th.join();
  std::vector<std::pair<std::int64_t, std::int64_t>> rankScore;
  for (int p = 0; p < kPlayers; ++p) {
    if (best[p] < 0) continue;
    auto around = store.Around("c-" + std::to_string(p));
    ASSERT_TRUE(around.has_value());
    EXPECT_EQ(around->self.score, best[p]);
    rankScore.push_back({around->self.rank, around->self.score});
  }
  std::sort(rankScore.begin(), rankScore.end());
  for (size_t i = 1; i < rankScore.size(); ++i) {
    EXPECT_LT(rankScore[i - 1].first, rankScore[i].first);
    EXPECT_LE(rankScore[i].second, rankScore[i - 1].second);
  }
}

}  // namespace records_test
