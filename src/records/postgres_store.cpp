// The PostgreSQL store: everything lives in the database, so any number of
// server instances can share it. Writes lock the player's row and take the
// counting tree's rows in a fixed order; a transaction that still loses a
// race (a deadlock, two first submissions of one phone) is tried again.
#include <condition_variable>
#include <mutex>
#include <pqxx/pqxx>

#include "records/record_store.h"
#include "records/store_steps.h"

namespace records {
namespace {

const char* const kMigrations[] = {
    "CREATE TABLE players(key text PRIMARY KEY, name text NOT NULL, score bigint NOT NULL, tie bigint NOT NULL);"
    "CREATE UNIQUE INDEX players_order ON players(score DESC, tie);"
    "CREATE TABLE score_ties(score bigint PRIMARY KEY, next_tie bigint NOT NULL, players bigint NOT NULL);"
    "CREATE TABLE rank_nodes(level int NOT NULL, hi bigint NOT NULL, lo bigint NOT NULL, digit int NOT NULL,"
    " n bigint NOT NULL, PRIMARY KEY(level, hi, lo, digit));",
};

// Any number for the lock that keeps two instances from migrating at once.
constexpr long kMigrationLock = 7412093;

void PrepareAll(pqxx::connection& c) {
  // A commit does not wait for its log to reach the disk (as the SQLite store's
  // synchronous=NORMAL): a crash of the database may lose the last moments of
  // submissions, never the consistency of what is kept.
  pqxx::nontransaction(c).exec("SET synchronous_commit = off");
  c.prepare("find_lock", "SELECT name, score, tie FROM players WHERE key = $1 FOR UPDATE");
  c.prepare("set_name", "UPDATE players SET name = $2 WHERE key = $1");
  c.prepare("leave", "UPDATE score_ties SET players = players - 1 WHERE score = $1 RETURNING next_tie");
  c.prepare("join",
            "INSERT INTO score_ties(score, next_tie, players) VALUES($1, 1, 1) ON CONFLICT(score) DO UPDATE SET"
            " next_tie = score_ties.next_tie + 1, players = score_ties.players + 1 RETURNING next_tie, players");
  c.prepare("nodes",
            "INSERT INTO rank_nodes(level, hi, lo, digit, n) SELECT * FROM unnest($1::int[], $2::bigint[],"
            " $3::bigint[], $4::int[], $5::bigint[]) ON CONFLICT(level, hi, lo, digit) DO UPDATE SET"
            " n = rank_nodes.n + excluded.n");
  c.prepare("insert", "INSERT INTO players(key, name, score, tie) VALUES($1, $2, $3, $4)");
  c.prepare("update", "UPDATE players SET name = $2, score = $3, tie = $4 WHERE key = $1");
  c.prepare("around", NeighbourhoodSql(true));
  c.prepare("top", "SELECT name, score FROM players ORDER BY score DESC, tie ASC LIMIT 10");
}

std::optional<StoredPlayer> FirstPlayer(const pqxx::result& r) {
  if (r.empty()) return std::nullopt;
  return StoredPlayer{r[0][0].as<std::string>(), r[0][1].as<std::int64_t>(), r[0][2].as<std::int64_t>()};
}

// The statements of one transaction on a pooled connection.
class Transaction : public StoreTransaction {
 public:
  explicit Transaction(pqxx::transaction_base& w) : w_(w) {}

  std::optional<StoredPlayer> Find(const std::string& key) override {
    return FirstPlayer(w_.exec_prepared("find_lock", key));
  }
  void SetName(const std::string& key, const std::string& name) override { w_.exec_prepared("set_name", key, name); }
  std::int64_t LeaveScore(std::int64_t score) override {
    pqxx::result r = w_.exec_prepared("leave", score);
    if (r.empty()) throw StoreError("postgresql: a stored score has no tie counter");
    return r[0][0].as<std::int64_t>();
  }
  std::pair<std::int64_t, std::int64_t> JoinScore(std::int64_t score) override {
    pqxx::result r = w_.exec_prepared("join", score);
    return {r[0][0].as<std::int64_t>(), r[0][1].as<std::int64_t>()};
  }
  void ApplyDeltas(const std::vector<NodeDelta>& deltas) override {
    if (deltas.empty()) return;
    std::string level = "{", hi = "{", lo = "{", digit = "{", n = "{";
    for (size_t i = 0; i < deltas.size(); ++i) {
      const char* sep = i + 1 < deltas.size() ? "," : "}";
      level += std::to_string(deltas[i].key.level) + sep;
      hi += std::to_string(deltas[i].key.hi) + sep;
      lo += std::to_string(deltas[i].key.lo) + sep;
      digit += std::to_string(deltas[i].key.digit) + sep;
      n += std::to_string(deltas[i].change) + sep;
    }
    w_.exec_prepared("nodes", level, hi, lo, digit, n);
  }
  void PutPlayer(const std::string& key, const StoredPlayer& p, bool exists) override {
    w_.exec_prepared(exists ? "update" : "insert", key, p.name, p.score, p.tie);
  }

 private:
  pqxx::transaction_base& w_;
};

void Migrate(pqxx::connection& c) {
  pqxx::work w(c);
  w.exec("SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ")");
  w.exec("CREATE TABLE IF NOT EXISTS schema_version(version int NOT NULL)");
  pqxx::result r = w.exec("SELECT version FROM schema_version");
  int version = r.empty() ? 0 : r[0][0].as<int>();
  int last = static_cast<int>(std::size(kMigrations));
  if (version > last) throw StoreError("postgresql: the database's schema is newer than this server");
  for (int v = version; v < last; ++v) w.exec(kMigrations[v]);
  w.exec("DELETE FROM schema_version");
  w.exec("INSERT INTO schema_version VALUES(" + std::to_string(last) + ")");
  w.commit();
}

class PostgresStore : public RecordStore {
 public:
  PostgresStore(const std::string& url, int connections) : url_(url) {
    try {
      for (int i = 0; i < std::max(1, connections); ++i) {
        pool_.push_back(std::make_unique<pqxx::connection>(url));
        if (i == 0) Migrate(*pool_.back());
        PrepareAll(*pool_.back());
        free_.push_back(pool_.size() - 1);
      }
    } catch (const pqxx::failure& e) {
      throw StoreError(std::string("postgresql: ") + e.what());
    }
  }

  void Submit(const std::string& key, const std::string& name, std::int64_t score) override {
    Retrying([&](pqxx::connection& c) {
      pqxx::work w(c);
      Transaction tx(w);
      SubmitIn(tx, key, name, score);
      w.commit();
    });
  }
  std::vector<RankedUser> TopTen() override {
    std::vector<RankedUser> out;
    Retrying([&](pqxx::connection& c) {
      out.clear();
      pqxx::nontransaction w(c);
      for (const auto& row : w.exec_prepared("top"))
        out.push_back({row[0].as<std::string>(), row[1].as<std::int64_t>(), static_cast<std::int64_t>(out.size()) + 1});
    });
    return out;
  }
  std::optional<Neighbourhood> Around(const std::string& key) override {
    std::optional<Neighbourhood> out;
    Retrying([&](pqxx::connection& c) {
      // One statement: one snapshot for the player, its rank and its neighbours.
      pqxx::nontransaction w(c);
      std::vector<NeighbourRow> rows;
      for (const auto& r : w.exec_prepared("around", key))
        rows.push_back({r[0].as<int>(), r[1].as<std::string>(), r[2].as<std::int64_t>(), r[3].as<std::int64_t>()});
      out = NeighbourhoodFromRows(rows);
    });
    return out;
  }
  void BulkLoad(const std::vector<PlayerRow>& players) override;
  std::int64_t CountPlayers() override {
    std::int64_t n = 0;
    Retrying([&](pqxx::connection& c) {
      pqxx::nontransaction w(c);
      n = w.exec("SELECT count(*) FROM players")[0][0].as<std::int64_t>();
    });
    return n;
  }

 private:
  // Runs `body` on a pooled connection, again when it lost a race; a broken
  // connection is opened anew for the next call.
  template <class F>
  void Retrying(F&& body) {
    size_t slot = Take();
    struct Give {
      PostgresStore& s;
      size_t slot;
      ~Give() { s.Return(slot); }
    } give{*this, slot};
    for (int attempt = 0;; ++attempt) {
      try {
        body(*pool_[slot]);
        return;
      } catch (const pqxx::transaction_rollback&) {
        if (attempt >= 20) throw StoreError("postgresql: a transaction kept failing on conflicts");
      } catch (const pqxx::unique_violation&) {
        if (attempt >= 20) throw StoreError("postgresql: a transaction kept failing on conflicts");
      } catch (const pqxx::broken_connection& e) {
        Reconnect(slot);
        throw StoreError(std::string("postgresql: connection lost: ") + e.what());
      } catch (const pqxx::failure& e) {
        throw StoreError(std::string("postgresql: ") + e.what());
      }
    }
  }
  // Only the holder of a slot touches its connection.
  void Reconnect(size_t slot) {
    try {
      auto fresh = std::make_unique<pqxx::connection>(url_);
      PrepareAll(*fresh);
      pool_[slot] = std::move(fresh);
    } catch (const pqxx::failure&) {
      // Still down: the next call on this slot tries again.
    }
  }
  size_t Take() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [&] { return !free_.empty(); });
    size_t slot = free_.back();
    free_.pop_back();
    return slot;
  }
  void Return(size_t slot) {
    {
      std::lock_guard lock(mutex_);
      free_.push_back(slot);
    }
    available_.notify_one();
  }

  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<pqxx::connection>> pool_;
  std::vector<size_t> free_;
  std::string url_;
};

void PostgresStore::BulkLoad(const std::vector<PlayerRow>& players) {
  BulkTree tree = BuildBulkTree(players);
  Retrying([&](pqxx::connection& c) {
    pqxx::work w(c);
    {
      pqxx::stream_to out(w, "players", std::vector<std::string>{"key", "name", "score", "tie"});
      for (size_t i = 0; i < players.size(); ++i)
        out << std::make_tuple(players[i].key, players[i].name, players[i].score, tree.ties[i]);
      out.complete();
    }
    {
      pqxx::stream_to out(w, "score_ties", std::vector<std::string>{"score", "next_tie", "players"});
      for (const ScoreTie& s : tree.scores) out << std::make_tuple(s.score, s.nextTie, s.players);
      out.complete();
    }
    {
      pqxx::stream_to out(w, "rank_nodes", std::vector<std::string>{"level", "hi", "lo", "digit", "n"});
      for (const NodeDelta& d : tree.nodes)
        out << std::make_tuple(d.key.level, d.key.hi, d.key.lo, d.key.digit, d.change);
      out.complete();
    }
    w.commit();
    pqxx::nontransaction a(c);
    a.exec("ANALYZE");
  });
}

}  // namespace

std::unique_ptr<RecordStore> OpenPostgresStore(const std::string& url, int connections) {
  return std::make_unique<PostgresStore>(url, connections);
}

}  // namespace records
