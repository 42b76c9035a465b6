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

namespace {

// The SQL of a node's coordinates on the path of (me.score, me.tie).
std::string NodeTerms(int level) {
  auto shift = [](const char* column, int bits) {
    return "(" + std::string(column) + " >> " + std::to_string(bits) + ")";
  };
  std::string hi, lo, digit;
  if (level < kScoreLevels) {
    int below = 8 * (kScoreLevels - 1 - level);
    hi = level == 0 ? "0" : shift("me.score", below + 8);
    lo = "0";
    digit = "(" + shift("me.score", below) + " & 255)";
  } else {
    int below = 8 * TieExponent(level);
    hi = "me.score";
    lo = shift("me.tie", below + 8);
    digit = "(" + shift("me.tie", below) + " & 255)";
  }
  std::string sql = "(SELECT coalesce(sum(r.n), 0) FROM rank_nodes r WHERE r.level = ";
  sql += std::to_string(level);
  sql += " AND r.hi = " + hi + " AND r.lo = " + lo;
  sql += BetterIsHigher(level) ? " AND r.digit > " : " AND r.digit < ";
  sql += digit + ")";
  return sql;
}

}  // namespace

std::string NeighbourhoodSql(bool dollar) {
  std::string before = "CAST(0";
  for (int level = 0; level < kLevels; ++level) before += " + " + NodeTerms(level);
  before += " AS bigint)";
  std::string sql = "WITH me AS (SELECT name, score, tie FROM players WHERE key = ";
  sql += dollar ? "$1" : "?1";
  sql += ") SELECT 0 AS kind, me.name, me.score, " + before + " AS before FROM me";
  // The neighbours: the nearest in the tie group first, then the nearest score.
  const char* const kNeighbours[] = {
      "p.score = me.score AND p.tie < me.tie ORDER BY p.tie DESC",
      "p.score > me.score ORDER BY p.score ASC, p.tie DESC",
      "p.score = me.score AND p.tie > me.tie ORDER BY p.tie ASC",
      "p.score < me.score ORDER BY p.score DESC, p.tie ASC",
  };
  for (int i = 0; i < 4; ++i) {
    sql += " UNION ALL SELECT " + std::to_string(i + 1) + ", n.name, n.score, n.before FROM (SELECT p.name, p.score,";
    sql += " CAST(0 AS bigint) AS before FROM players p, me WHERE ";
    sql += kNeighbours[i];
    sql += " LIMIT 1) AS n";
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
