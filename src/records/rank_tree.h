// The counting tree that answers a player's rank with a bounded number of
// index range reads, whatever the number of players.
//
// Players are ordered by score (higher first), then by their tie index: the
// order in which they reached that score (earlier first). A player's rank is
// one plus the number of players before it. The order key is read as digits
// of 8 bits: eight digits of the score (levels 0 to 7, most significant
// first), then five digits of the tie index (levels 8 to 12). A node
// (level, hi, lo, digit) counts the players whose key has the given prefix
// (hi: the score digits above the level; lo: the tie digits above it) and
// that digit at the level. The players before a given one are, summed over
// the levels, those in the sibling nodes on the "better" side of its digit:
// a larger score digit, or a smaller tie digit. Each level reads at most 255
// rows of one index range, so a rank costs at most 13 short range reads.
//
// Two kinds of node are never summed and so never stored: score digits of 0
// (no digit is smaller), and the upper tie levels of a score whose tie index
// has not yet passed that level's weight (256^k): until then every player at
// the score has digit 0 there. When the tie counter of a score first reaches
// 256^k, the level-k node of digit 0 is filled with the players then at the
// score ("backfill"); from then on each arrival and departure keeps it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace records {

inline constexpr int kScoreLevels = 8;
inline constexpr int kTieLevels = 5;
inline constexpr int kLevels = kScoreLevels + kTieLevels;

struct NodeKey {
  int level = 0;
  std::int64_t hi = 0;
  std::int64_t lo = 0;
  int digit = 0;
  auto operator<=>(const NodeKey&) const = default;
};

struct NodeDelta {
  NodeKey key;
  std::int64_t change = 0;
};

// The node of each level on the path of (score, tie); `betterIsHigher` tells
// the direction summed at that level.
NodeKey PathNode(int level, std::int64_t score, std::int64_t tie);
bool BetterIsHigher(int level);
// The weight exponent k of a tie level (level 12 has k = 0).
int TieExponent(int level);
// 256^k.
std::int64_t TieWeight(int k);

// Adds to `out` the changes for one player (score, tie) joining (+1) or leaving
// (-1) a score whose tie counter is `tieCounter` (the number of tie indexes given
// out at that score so far, the player's own included).
void AddPlayerDeltas(std::int64_t score, std::int64_t tie, std::int64_t tieCounter, std::int64_t change,
                     std::vector<NodeDelta>& out);

// Merges changes to the same node, drops those that cancel, and sorts them by
// key (a fixed order of row locks for the database).
std::vector<NodeDelta> MergeDeltas(std::vector<NodeDelta> deltas);

// One statement that reads a player (by key, its only parameter) with its
// rank and both neighbours, rows of (kind, name, score, before): kind 0 is the
// player with `before` the number of players before it (the sum of the
// sibling nodes of its path, one index range per level); 1 and 2 are the
// player just before it in its tie group or else at the next better score; 3
// and 4 the same just after it. One statement is one snapshot and, for a
// database over the network, one round trip. `dollar` writes the parameter
// as $1 (PostgreSQL), otherwise ?1 (SQLite).
std::string NeighbourhoodSql(bool dollar);

}  // namespace records

namespace records {

struct PlayerRow;

// One score's tie counter and how many players are at it now.
struct ScoreTie {
  std::int64_t score = 0;
  std::int64_t nextTie = 0;
  std::int64_t players = 0;
};

// Everything an empty store holds after `players` arrived in this order: each
// player's tie index, the score counters and the node counts.
struct BulkTree {
  std::vector<std::int64_t> ties;
  std::vector<ScoreTie> scores;
  std::vector<NodeDelta> nodes;
};
BulkTree BuildBulkTree(const std::vector<PlayerRow>& players);

}  // namespace records
