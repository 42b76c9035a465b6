#include "records/rank_tree.h"

#include <algorithm>
#include <map>
#include <sstream>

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

// The sum of the sibling nodes before the path of (me.score, me.tie) at a level.
std::string NodeTerms(int level) {
  std::ostringstream sql;
  sql << "(SELECT coalesce(sum(r.n), 0) FROM rank_nodes r WHERE r.level = " << level;
  if (level < kScoreLevels) {
    int below = 8 * (kScoreLevels - 1 - level);
    if (level == 0) {
      sql << " AND r.hi = 0";
    } else {
      sql << " AND r.hi = (me.score >> " << below + 8 << ")";
    }
    sql << " AND r.lo = 0 AND r.digit > ((me.score >> " << below << ") & 255))";
  } else {
    int below = 8 * TieExponent(level);
    sql << " AND r.hi = me.score AND r.lo = (me.tie >> " << below + 8 << ") AND r.digit < ((me.tie >> " << below
        << ") & 255))";
  }
  return sql.str();
}

}  // namespace

std::string NeighbourhoodSql(bool dollar) {
  std::string before = "CAST(0";
  for (int level = 0; level < kLevels; ++level) {
    before += " + ";
    before += NodeTerms(level);
  }
  before += " AS bigint)";
  std::string sql = "WITH me AS (SELECT name, score, tie FROM players WHERE key = ";
  sql += dollar ? "$1" : "?1";
  sql += ") SELECT 0 AS kind, me.name, me.score, ";
  sql += before;
  sql += " AS before FROM me";
  // The neighbours: the nearest in the tie group first, then the nearest score.
  // The player's score and tie enter as scalar sub-queries: values the planner
  // can seek the index with (a join with `me` may scan the whole index).
  const char* const kNeighbours[] = {
      "p.score = (SELECT score FROM me) AND p.tie < (SELECT tie FROM me) ORDER BY p.score DESC, p.tie DESC",
      "p.score > (SELECT score FROM me) ORDER BY p.score ASC, p.tie DESC",
      "p.score = (SELECT score FROM me) AND p.tie > (SELECT tie FROM me) ORDER BY p.score ASC, p.tie ASC",
      "p.score < (SELECT score FROM me) ORDER BY p.score DESC, p.tie ASC",
  };
  for (int i = 0; i < 4; ++i) {
    sql += " UNION ALL SELECT ";
    sql += std::to_string(i + 1);
    sql += ", n.name, n.score, n.before FROM (SELECT p.name, p.score,";
    sql += " CAST(0 AS bigint) AS before FROM players p WHERE ";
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
