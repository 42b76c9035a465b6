// The steps of a submission and of a neighbourhood read, the same for every
// database; each store supplies the statements inside one transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/rank_tree.h"
#include "records/record_store.h"

namespace records {

struct StoredPlayer {
  std::string name;
  std::int64_t score = 0;
  std::int64_t tie = 0;
};

class StoreTransaction {
 public:
  virtual ~StoreTransaction() = default;
  // The player of `key`; locked for the rest of a write transaction.
  virtual std::optional<StoredPlayer> Find(const std::string& key) = 0;
  virtual void SetName(const std::string& key, const std::string& name) = 0;
  // One player less at `score`; returns the score's tie counter.
  virtual std::int64_t LeaveScore(std::int64_t score) = 0;
  // One player more at `score`, taking the next tie index; returns the counter
  // and the number of players at the score, both after the arrival.
  virtual std::pair<std::int64_t, std::int64_t> JoinScore(std::int64_t score) = 0;
  virtual void ApplyDeltas(const std::vector<NodeDelta>& deltas) = 0;
  virtual void PutPlayer(const std::string& key, const StoredPlayer& player, bool exists) = 0;
  // How many players come before (score, tie).
  virtual std::int64_t CountBefore(std::int64_t score, std::int64_t tie) = 0;
  // The player just before and just after (score, tie) in the ranking.
  virtual std::optional<StoredPlayer> Previous(std::int64_t score, std::int64_t tie) = 0;
  virtual std::optional<StoredPlayer> Next(std::int64_t score, std::int64_t tie) = 0;
};

void SubmitIn(StoreTransaction& tx, const std::string& key, const std::string& name, std::int64_t score);
std::optional<Neighbourhood> AroundIn(StoreTransaction& tx, const std::string& key);

// The parameters of RankSql for (score, tie): hi, lo, digit per level.
std::vector<std::int64_t> RankParameters(std::int64_t score, std::int64_t tie);

}  // namespace records
