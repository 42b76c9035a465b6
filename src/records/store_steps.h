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
};

void SubmitIn(StoreTransaction& tx, const std::string& key, const std::string& name, std::int64_t score);

// One row of NeighbourhoodSql.
struct NeighbourRow {
  int kind = 0;
  std::string name;
  std::int64_t score = 0;
  std::int64_t before = 0;
};
// The neighbourhood those rows describe; nullopt when the player was not there.
std::optional<Neighbourhood> NeighbourhoodFromRows(const std::vector<NeighbourRow>& rows);

}  // namespace records
