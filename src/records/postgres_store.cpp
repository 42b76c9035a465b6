// The PostgreSQL store: everything lives in the database, so any number of
// server instances can share it. A submission is one call of a function kept
// in the database (one round trip, and the counting tree's rows stay locked
// only while the database itself works, never while a reply travels). It
// locks the player's row and takes the tree's rows in a fixed order; a
// submission that still loses a race (a deadlock, two first submissions of
// one phone) is tried again.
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
    // The changes of the counting tree for one player joining (+1) or leaving
    // (-1) a score, as AddPlayerDeltas in rank_tree.cpp has them: the node of
    // each level on the player's path, without score digits of 0 and without
    // the tie levels the score's counter has not reached yet.
    "CREATE FUNCTION record_path(p_score bigint, p_tie bigint, p_counter bigint, p_change bigint)"
    " RETURNS TABLE(level int, hi bigint, lo bigint, digit int, n bigint) LANGUAGE sql IMMUTABLE AS $$"
    " SELECT l, CASE WHEN l = 0 THEN 0 ELSE p_score >> (8 * (7 - l) + 8) END, 0::bigint,"
    "   ((p_score >> (8 * (7 - l))) & 255)::int, p_change FROM generate_series(0, 7) AS l"
    "   WHERE ((p_score >> (8 * (7 - l))) & 255) <> 0"
    " UNION ALL"
    " SELECT l, p_score, p_tie >> (8 * (12 - l) + 8), ((p_tie >> (8 * (12 - l))) & 255)::int, p_change"
    "   FROM generate_series(8, 12) AS l WHERE p_counter > (1::bigint << (8 * (12 - l)))"
    " $$;"
    // One submission, as SubmitIn in store_steps.cpp: keep the better score
    // and always the new name.
    "CREATE FUNCTION record_submit(p_key text, p_name text, p_score bigint) RETURNS void LANGUAGE plpgsql AS $$"
    " DECLARE prev players%ROWTYPE; had boolean; counter bigint; now_at bigint; old_counter bigint; my_tie bigint;"
    " BEGIN"
    "   SELECT * INTO prev FROM players WHERE key = p_key FOR UPDATE;"
    "   had := FOUND;"
    "   IF had AND p_score <= prev.score THEN"
    "     IF prev.name <> p_name THEN UPDATE players SET name = p_name WHERE key = p_key; END IF;"
    "     RETURN;"
    "   END IF;"
    "   IF had THEN"
    "     UPDATE score_ties SET players = players - 1 WHERE score = prev.score RETURNING next_tie INTO old_counter;"
    "     IF NOT FOUND THEN RAISE EXCEPTION 'a stored score has no tie counter'; END IF;"
    "   END IF;"
    "   INSERT INTO score_ties(score, next_tie, players) VALUES(p_score, 1, 1) ON CONFLICT(score) DO UPDATE"
    "     SET next_tie = score_ties.next_tie + 1, players = score_ties.players + 1"
    "     RETURNING next_tie, players INTO counter, now_at;"
    "   my_tie := counter - 1;"
    // The first tie index of a new weight turns on that level: it starts
    // with the players already there. The rows are taken in key order.
    "   INSERT INTO rank_nodes(level, hi, lo, digit, n)"
    "     SELECT d.level, d.hi, d.lo, d.digit, sum(d.n) FROM ("
    "       SELECT * FROM record_path(prev.score, prev.tie, old_counter, -1) WHERE had"
    "       UNION ALL SELECT l, p_score, 0, 0, now_at - 1 FROM generate_series(8, 12) AS l"
    "         WHERE my_tie = (1::bigint << (8 * (12 - l))) AND now_at > 1"
    "       UNION ALL SELECT * FROM record_path(p_score, my_tie, counter, 1)) AS d"
    "     GROUP BY d.level, d.hi, d.lo, d.digit HAVING sum(d.n) <> 0 ORDER BY d.level, d.hi, d.lo, d.digit"
    "     ON CONFLICT(level, hi, lo, digit) DO UPDATE SET n = rank_nodes.n + excluded.n;"
    "   IF had THEN"
    "     UPDATE players SET name = p_name, score = p_score, tie = my_tie WHERE key = p_key;"
    "   ELSE"
    "     INSERT INTO players(key, name, score, tie) VALUES(p_key, p_name, p_score, my_tie);"
    "   END IF;"
    " END $$;",
};

// Any number for the lock that keeps two instances from migrating at once.
constexpr long kMigrationLock = 7412093;

void PrepareAll(pqxx::connection& c) {
  // A commit does not wait for its log to reach the disk (as the SQLite store's
  // synchronous=NORMAL): a crash of the database may lose the last moments of
  // submissions, never the consistency of what is kept.
  pqxx::nontransaction(c).exec("SET synchronous_commit = off");
  // Each statement is planned once for the connection: the plans do not
  // depend on the values (index seeks by key and order), and planning the
  // neighbourhood's many sub-queries again for the first calls of every
  // connection costs milliseconds each.
  pqxx::nontransaction(c).exec("SET plan_cache_mode = force_generic_plan");
  c.prepare("submit", "SELECT record_submit($1, $2, $3)");
  c.prepare("around", NeighbourhoodSql(true));
  c.prepare("top", "SELECT name, score FROM players ORDER BY score DESC, tie ASC LIMIT 10");
  // Plan the reads now, before the connection serves its first request.
  pqxx::nontransaction warm(c);
  warm.exec_prepared("top");
  warm.exec_prepared("around", std::string());
}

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
    // One statement is one transaction of its own.
    Retrying([&](pqxx::connection& c) { pqxx::nontransaction(c).exec_prepared("submit", key, name, score); });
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
