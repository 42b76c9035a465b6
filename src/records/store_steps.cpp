/*
 * Turns one submitted score into store changes that keep the player row, the tie counters and the
 * counting nodes in step, and turns neighbourhood rows into ranks. SubmitIn leaves the old score
 * before joining the new one and writes the player last; a throw passes to the caller, who must
 * undo the earlier steps.
 */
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
  // The counter is already past this arrival: the first player at a score gets 1 back and so tie
  // 0.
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

std::optional<Neighbourhood> NeighbourhoodFromRows(const std::vector<NeighbourRow>& rows) {
  const NeighbourRow* found[5] = {};
  for (const NeighbourRow& r : rows)
    if (r.kind >= 0 && r.kind < 5 && !found[r.kind]) found[r.kind] = &r;
  if (!found[0]) return std::nullopt;
  Neighbourhood around;
  // With 4 players before, the player ranks 5, the higher neighbour 4 and the lower 6.
  std::int64_t rank = found[0]->before + 1;
  around.self = RankedUser{found[0]->name, found[0]->score, rank};
  if (const NeighbourRow* h = found[1] ? found[1] : found[2]) around.higher = RankedUser{h->name, h->score, rank - 1};
  if (const NeighbourRow* l = found[3] ? found[3] : found[4]) around.lower = RankedUser{l->name, l->score, rank + 1};
  return around;
}

}  // namespace records
