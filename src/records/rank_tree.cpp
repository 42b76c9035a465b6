#include "records/rank_tree.h"

#include <algorithm>
#include <map>

namespace records {

bool BetterIsHigher(int level) { return level < kScoreLevels; }

int TieExponent(int level) { return kLevels - 1 - level; }

std::int64_t TieWeight(int k) { return std::int64_t{1} << (8 * k); }

NodeKey PathNode(int level, std::int64_t score, std::int64_t tie) {
  NodeKey key;
  key.level = level;
  auto u = static_cast<std::uint64_t>(score);
  auto t = static_cast<std::uint64_t>(tie);
  if (level < kScoreLevels) {
    int below = 8 * (kScoreLevels - 1 - level);  // bits under this digit
    key.hi = level == 0 ? 0 : static_cast<std::int64_t>(u >> (below + 8));
    key.digit = static_cast<int>((u >> below) & 255);
  } else {
    int below = 8 * TieExponent(level);
    key.hi = score;
    key.lo = static_cast<std::int64_t>(t >> (below + 8));
    key.digit = static_cast<int>((t >> below) & 255);
  }
  return key;
}

void AddPlayerDeltas(std::int64_t score, std::int64_t tie, std::int64_t tieCounter, std::int64_t change,
                     std::vector<NodeDelta>& out) {
  for (int level = 0; level < kLevels; ++level) {
    NodeKey key = PathNode(level, score, tie);
    if (level < kScoreLevels) {
      if (key.digit == 0) continue;  // never summed
    } else if (tieCounter <= TieWeight(TieExponent(level))) {
      continue;  // every player at this score has digit 0 here: not kept yet
    }
    out.push_back({key, change});
  }
}

std::vector<NodeDelta> MergeDeltas(std::vector<NodeDelta> deltas) {
  std::map<NodeKey, std::int64_t> sum;
  for (const NodeDelta& d : deltas) sum[d.key] += d.change;
  std::vector<NodeDelta> out;
  for (const auto& [key, change] : sum)
    if (change != 0) out.push_back({key, change});
  return out;
}

std::string RankSql(bool dollar) {
  std::string sql = "SELECT 0";
  int param = 1;
  auto next = [&] {
    std::string name(1, dollar ? '$' : '?');
    name += std::to_string(param++);
    return name;
  };
  for (int level = 0; level < kLevels; ++level) {
    std::string hi = next();
    std::string lo = next();
    std::string digit = next();
    sql += " + (SELECT coalesce(sum(n), 0) FROM rank_nodes WHERE level = ";
    sql += std::to_string(level);
    sql += " AND hi = " + hi + " AND lo = " + lo;
    sql += BetterIsHigher(level) ? " AND digit > " : " AND digit < ";
    sql += digit + ")";
  }
  return sql;
}

}  // namespace records

#include <unordered_map>

#include "records/record_store.h"

namespace records {

BulkTree BuildBulkTree(const std::vector<PlayerRow>& players) {
  BulkTree tree;
  std::unordered_map<std::int64_t, ScoreTie> scores;
  tree.ties.reserve(players.size());
  for (const PlayerRow& p : players) {
    ScoreTie& s = scores[p.score];
    s.score = p.score;
    tree.ties.push_back(s.nextTie++);
    ++s.players;
  }
  // With the final counters every level a player needs is kept, the backfilled ones included.
  std::vector<NodeDelta> deltas;
  for (size_t i = 0; i < players.size(); ++i)
    AddPlayerDeltas(players[i].score, tree.ties[i], scores[players[i].score].nextTie, 1, deltas);
  std::sort(deltas.begin(), deltas.end(), [](const NodeDelta& a, const NodeDelta& b) { return a.key < b.key; });
  for (const NodeDelta& d : deltas) {
    if (!tree.nodes.empty() && tree.nodes.back().key == d.key) {
      tree.nodes.back().change += d.change;
    } else {
      tree.nodes.push_back(d);
    }
  }
  for (const auto& [score, s] : scores) tree.scores.push_back(s);
  return tree;
}

}  // namespace records
