#include "records/store_steps.h"

namespace records {

void SubmitIn(StoreTransaction& tx, const std::string& key, const std::string& name, std::int64_t score) {
  std::optional<StoredPlayer> old = tx.Find(key);
  if (old && score <= old->score) {
    if (old->name != name) tx.SetName(key, name);
    return;
  }
  std::vector<NodeDelta> deltas;
  if (old) {
    std::int64_t counter = tx.LeaveScore(old->score);
    AddPlayerDeltas(old->score, old->tie, counter, -1, deltas);
  }
  auto [counter, playersNow] = tx.JoinScore(score);
  std::int64_t tie = counter - 1;
  // The first tie index of a new weight turns on that level: it starts with the players already there.
  for (int level = kScoreLevels; level < kLevels; ++level) {
    if (tie == TieWeight(TieExponent(level)) && playersNow > 1)
      deltas.push_back({NodeKey{level, score, 0, 0}, playersNow - 1});
  }
  AddPlayerDeltas(score, tie, counter, 1, deltas);
  tx.ApplyDeltas(MergeDeltas(std::move(deltas)));
  tx.PutPlayer(key, StoredPlayer{name, score, tie}, old.has_value());
}

std::optional<Neighbourhood> AroundIn(StoreTransaction& tx, const std::string& key) {
  std::optional<StoredPlayer> self = tx.Find(key);
  if (!self) return std::nullopt;
  Neighbourhood around;
  std::int64_t rank = tx.CountBefore(self->score, self->tie) + 1;
  around.self = RankedUser{self->name, self->score, rank};
  if (auto p = tx.Previous(self->score, self->tie)) around.higher = RankedUser{p->name, p->score, rank - 1};
  if (auto n = tx.Next(self->score, self->tie)) around.lower = RankedUser{n->name, n->score, rank + 1};
  return around;
}

std::vector<std::int64_t> RankParameters(std::int64_t score, std::int64_t tie) {
  std::vector<std::int64_t> params;
  params.reserve(3 * kLevels);
  for (int level = 0; level < kLevels; ++level) {
    NodeKey node = PathNode(level, score, tie);
    params.insert(params.end(), {node.hi, node.lo, static_cast<std::int64_t>(node.digit)});
  }
  return params;
}

}  // namespace records
