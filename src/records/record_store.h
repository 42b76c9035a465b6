// Where the records live: the players' best scores, names and ranks.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace records {

struct RankedUser {
  std::string name;
  std::int64_t score = 0;
  std::int64_t rank = 0;  // 1 = the best
};

// A player with the one just above and just below it (absent at the ends).
struct Neighbourhood {
  std::optional<RankedUser> higher;
  RankedUser self;
  std::optional<RankedUser> lower;
};

// One player for a bulk load: `key` is the phone's keyed hash.
struct PlayerRow {
  std::string key;
  std::string name;
  std::int64_t score = 0;
};

class RecordStore {
 public:
  virtual ~RecordStore() = default;
  // Keeps the better of the stored and the new score (a new best counts from
  // now for ties) and always the new name. Safe to call from many threads.
  virtual void Submit(const std::string& key, const std::string& name, std::int64_t score) = 0;
  // The ten best players, best first.
  virtual std::vector<RankedUser> TopTen() = 0;
  // The player of `key` with its neighbours; nullopt when there is no such player.
  virtual std::optional<Neighbourhood> Around(const std::string& key) = 0;
  // Fills an empty store at once (benchmarks): players in the order they arrived.
  virtual void BulkLoad(const std::vector<PlayerRow>& players) = 0;
  // How many players there are (a full count: for tests and tools, not requests).
  virtual std::int64_t CountPlayers() = 0;
};

// How the SQLite store keeps its log short: a passive checkpoint every
// `checkpointEvery` (it waits for nobody; small and frequent, so that the
// file system's flushes stay short and never hold up the writer's commits
// for long), and when the log is still longer than `restartAboveBytes` after
// it, the log is folded back and started again.
struct SqliteLogLimits {
  std::chrono::milliseconds checkpointEvery{100};
  // Starting the log again holds the writer for some milliseconds: rarely.
  std::int64_t restartAboveBytes = std::int64_t{64} << 20;
};

// An SQLite store in WAL mode in `file`, with `connections` opened at once
// (more are opened when that many are reading at the same time).
std::unique_ptr<RecordStore> OpenSqliteStore(const std::string& file, int connections, SqliteLogLimits log = {});

// A PostgreSQL store at `url` (postgresql://...), with a pool of `connections`.
std::unique_ptr<RecordStore> OpenPostgresStore(const std::string& url, int connections);

// Thrown for store failures; the message names what failed, never a value.
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace records
