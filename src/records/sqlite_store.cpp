// The SQLite store: one file in WAL mode, one writer connection that takes
// the submissions in batches, and a pool of reader connections that run side
// by side and never wait for the writer.
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "records/record_store.h"
#include "records/store_steps.h"

namespace records {
namespace {

// The schema, one step per version; a file is brought up to the last one at open.
const char* const kMigrations[] = {
    "CREATE TABLE players(key TEXT PRIMARY KEY, name TEXT NOT NULL, score INTEGER NOT NULL,"
    " tie INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE UNIQUE INDEX players_order ON players(score DESC, tie);"
    "CREATE TABLE score_ties(score INTEGER PRIMARY KEY, next_tie INTEGER NOT NULL, players INTEGER NOT NULL);"
    "CREATE TABLE rank_nodes(level INTEGER NOT NULL, hi INTEGER NOT NULL, lo INTEGER NOT NULL,"
    " digit INTEGER NOT NULL, n INTEGER NOT NULL, PRIMARY KEY(level, hi, lo, digit)) WITHOUT ROWID;",
};

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw StoreError("sqlite: " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
      Fail(db, "prepare");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int i, std::int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  Statement& Bind(int i, const std::string& v) {
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // Steps once: true when a row came.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail(db_, "step");
    return false;
  }
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  std::int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
  std::string Text(int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement when the scope ends, however it ends.
struct Use {
  explicit Use(Statement& s) : s(s) {}
  ~Use() { s.Reset(); }
  Statement& s;
};

void Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "unknown";
    sqlite3_free(message);
    throw StoreError(std::string("sqlite: ") + text);
  }
}

// One open connection with its statements prepared once.
class Connection : public StoreTransaction {
 public:
  explicit Connection(const std::string& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw StoreError("sqlite: cannot open " + file + ": " + message);
    }
    sqlite3_busy_timeout(db_, 10000);
    // The file is read through each connection's page cache, never mapped: in
    // WAL mode a connection drops its mapping at every read that follows a
    // commit, and unmapping a large file stalls every thread of the process
    // (the address space lock, a TLB flush on every core) for milliseconds.
    Exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA mmap_size=0;");
  }
  ~Connection() override {
    statements_.clear();
    sqlite3_close(db_);
  }

  sqlite3* db() { return db_; }

  void Prepare() {
    find_ = Make("SELECT name, score, tie FROM players WHERE key = ?1");
    setName_ = Make("UPDATE players SET name = ?2 WHERE key = ?1");
    leave_ = Make("UPDATE score_ties SET players = players - 1 WHERE score = ?1 RETURNING next_tie");
    join_ = Make(
        "INSERT INTO score_ties(score, next_tie, players) VALUES(?1, 1, 1) ON CONFLICT(score) DO UPDATE SET"
        " next_tie = next_tie + 1, players = players + 1 RETURNING next_tie, players");
    node_ = Make(
        "INSERT INTO rank_nodes(level, hi, lo, digit, n) VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(level, hi, lo,"
        " digit) DO UPDATE SET n = n + excluded.n");
    insert_ = Make("INSERT INTO players(key, name, score, tie) VALUES(?1, ?2, ?3, ?4)");
    update_ = Make("UPDATE players SET name = ?2, score = ?3, tie = ?4 WHERE key = ?1");
    around_ = Make(NeighbourhoodSql(false));
    top_ = Make("SELECT name, score FROM players ORDER BY score DESC, tie ASC LIMIT 10");
    count_ = Make("SELECT count(*) FROM players");
    begin_ = Make("BEGIN IMMEDIATE");
    commit_ = Make("COMMIT");
    savepoint_ = Make("SAVEPOINT one");
    release_ = Make("RELEASE one");
  }

  // The steps of a write transaction, prepared once like the queries.
  void Begin() { Run(*begin_); }
  void Commit() { Run(*commit_); }
  void Savepoint() { Run(*savepoint_); }
  void Release() { Run(*release_); }

  std::optional<StoredPlayer> Find(const std::string& key) override {
    Use u(*find_);
    if (!find_->Bind(1, key).Step()) return std::nullopt;
    return StoredPlayer{find_->Text(0), find_->Int(1), find_->Int(2)};
  }
  void SetName(const std::string& key, const std::string& name) override {
    Use u(*setName_);
    setName_->Bind(1, key).Bind(2, name).Step();
  }
  std::int64_t LeaveScore(std::int64_t score) override {
    Use u(*leave_);
    if (!leave_->Bind(1, score).Step()) throw StoreError("sqlite: a stored score has no tie counter");
    return leave_->Int(0);
  }
  std::pair<std::int64_t, std::int64_t> JoinScore(std::int64_t score) override {
    Use u(*join_);
    if (!join_->Bind(1, score).Step()) throw StoreError("sqlite: the tie counter gave no row");
    return {join_->Int(0), join_->Int(1)};
  }
  void ApplyDeltas(const std::vector<NodeDelta>& deltas) override {
    for (const NodeDelta& d : deltas) {
      Use u(*node_);
      node_->Bind(1, d.key.level).Bind(2, d.key.hi).Bind(3, d.key.lo).Bind(4, d.key.digit).Bind(5, d.change).Step();
    }
  }
  void PutPlayer(const std::string& key, const StoredPlayer& p, bool exists) override {
    Statement& s = exists ? *update_ : *insert_;
    Use u(s);
    s.Bind(1, key).Bind(2, p.name).Bind(3, p.score).Bind(4, p.tie).Step();
  }
  std::optional<Neighbourhood> Around(const std::string& key) {
    Use u(*around_);
    around_->Bind(1, key);
    std::vector<NeighbourRow> rows;
    while (around_->Step())
      rows.push_back({static_cast<int>(around_->Int(0)), around_->Text(1), around_->Int(2), around_->Int(3)});
    return NeighbourhoodFromRows(rows);
  }
  std::vector<RankedUser> Top() {
    Use u(*top_);
    std::vector<RankedUser> out;
    while (top_->Step()) out.push_back({top_->Text(0), top_->Int(1), static_cast<std::int64_t>(out.size()) + 1});
    return out;
  }
  std::int64_t Count() {
    Use u(*count_);
    count_->Step();
    return count_->Int(0);
  }

 private:
  static void Run(Statement& s) {
    Use u(s);
    s.Step();
  }
  Statement* Make(const std::string& sql) {
    statements_.push_back(std::make_unique<Statement>(db_, sql));
    return statements_.back().get();
  }
  sqlite3* db_ = nullptr;
  std::vector<std::unique_ptr<Statement>> statements_;
  Statement *find_ = nullptr, *setName_ = nullptr, *leave_ = nullptr, *join_ = nullptr, *node_ = nullptr;
  Statement *insert_ = nullptr, *update_ = nullptr, *around_ = nullptr;
  Statement *top_ = nullptr, *count_ = nullptr;
  Statement *begin_ = nullptr, *commit_ = nullptr, *savepoint_ = nullptr, *release_ = nullptr;
};

void Migrate(sqlite3* db) {
  Exec(db, "BEGIN IMMEDIATE");
  try {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
    int version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    int last = static_cast<int>(std::size(kMigrations));
    if (version > last) throw StoreError("sqlite: the file's schema is newer than this server");
    for (int v = version; v < last; ++v) Exec(db, kMigrations[v]);
    Exec(db, ("PRAGMA user_version = " + std::to_string(last)).c_str());
    Exec(db, "COMMIT");
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

class SqliteStore : public RecordStore {
 public:
  SqliteStore(const std::string& file, int connections, SqliteLogLimits log) : file_(file), log_(log) {
    {
      Connection first(file);
      Migrate(first.db());
    }
    // The writer keeps a large cache: it is the only connection whose pages
    // stay valid from one transaction to the next (every commit resets the
    // readers' caches), and a submission touches the same upper pages of
    // every index and of the counting tree.
    writer_ = OpenConnection();
    Exec(writer_->db(), "PRAGMA cache_size=-65536");
    for (int i = 0; i < std::max(1, connections); ++i) {
      pool_.push_back(OpenConnection());
      free_.push_back(pool_.back().get());
    }
    checkpointer_ = std::thread([this] { Checkpoints(); });
  }
  ~SqliteStore() override {
    {
      std::lock_guard lock(checkpointMutex_);
      closing_ = true;
    }
    checkpointWake_.notify_all();
    checkpointer_.join();
  }

  // Submissions that arrive while one is being written are written together,
  // in one transaction (each in a savepoint of its own, so one failing fails
  // alone): SQLite takes one writer at a time, and one commit for many is
  // what lets the writes keep up with many clients. Only the writer
  // connection writes, so no write ever waits in SQLite's busy handler.
  void Submit(const std::string& key, const std::string& name, std::int64_t score) override {
    PendingWrite me{&key, &name, score};
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&me);
    if (writing_) me.wake.wait(lock, [&] { return me.done || me.lead; });
    if (!me.done) {
      // This thread writes everything queued, itself included, then hands the
      // lead to the first that came meanwhile: only the threads concerned wake.
      writing_ = true;
      std::vector<PendingWrite*> batch;
      batch.swap(queue_);
      lock.unlock();
      WriteBatch(batch);
      lock.lock();
      for (PendingWrite* w : batch) {
        w->done = true;
        if (w != &me) w->wake.notify_one();
      }
      if (queue_.empty()) {
        writing_ = false;
      } else {
        queue_.front()->lead = true;
        queue_.front()->wake.notify_one();
      }
    }
    if (me.error) std::rethrow_exception(me.error);
  }
  std::vector<RankedUser> TopTen() override {
    Lease c(*this);
    return c.conn->Top();
  }
  std::optional<Neighbourhood> Around(const std::string& key) override {
    Lease c(*this);
    return c.conn->Around(key);
  }
  void BulkLoad(const std::vector<PlayerRow>& players) override;
  std::int64_t CountPlayers() override {
    Lease c(*this);
    return c.conn->Count();
  }

 private:
  std::unique_ptr<Connection> OpenConnection() {
    auto c = std::make_unique<Connection>(file_);
    c->Prepare();
    // Checkpoints run on their own thread, never inside a commit.
    Exec(c->db(), "PRAGMA wal_autocheckpoint=0");
    return c;
  }

  // Borrows a reader connection for one call. When every one is busy another
  // is opened: the pool grows to the number of requests reading at once, so
  // no reader waits for another.
  struct Lease {
    explicit Lease(SqliteStore& s) : store(s) {
      {
        std::lock_guard lock(s.poolMutex_);
        if (!s.free_.empty()) {
          conn = s.free_.back();
          s.free_.pop_back();
          return;
        }
      }
      std::unique_ptr<Connection> fresh = s.OpenConnection();
      conn = fresh.get();
      std::lock_guard lock(s.poolMutex_);
      s.pool_.push_back(std::move(fresh));
    }
    ~Lease() {
      std::lock_guard lock(store.poolMutex_);
      store.free_.push_back(conn);
    }
    SqliteStore& store;
    Connection* conn = nullptr;
  };

  struct PendingWrite {
    PendingWrite(const std::string* k, const std::string* n, std::int64_t s) : key(k), name(n), score(s) {}
    const std::string* key;
    const std::string* name;
    std::int64_t score;
    bool done = false;
    bool lead = false;
    std::exception_ptr error;
    std::condition_variable wake;
  };

  void WriteBatch(const std::vector<PendingWrite*>& batch) {
    std::lock_guard lock(writerMutex_);
    Connection& c = *writer_;
    try {
      InTransaction(c, [&] {
        for (PendingWrite* w : batch) {
          c.Savepoint();
          try {
            SubmitIn(c, *w->key, *w->name, w->score);
            c.Release();
          } catch (...) {
            w->error = std::current_exception();
            sqlite3_exec(c.db(), "ROLLBACK TO one; RELEASE one", nullptr, nullptr, nullptr);
          }
        }
      });
    } catch (...) {
      for (PendingWrite* w : batch) w->error = std::current_exception();
    }
  }

  // Folds the log back into the file on a thread of its own, so no request
  // waits for it (the connections' own checkpoints are off). A passive
  // checkpoint takes no lock anyone waits for, but the log starts again from
  // its beginning only at a moment when all of it is folded back and no
  // reader is inside it; with writes and reads following each other that
  // moment never comes by itself, and the log would grow without end. So
  // when it is long, the writer is held on its mutex (no write waits in
  // SQLite's busy handler) while a restarting checkpoint folds back the
  // little written since the passive one and waits, in short steps, for the
  // readers of the moment to finish. The file keeps its size and is written
  // again from its start (shortening it would cost the next write more).
  void Checkpoints() {
    Connection c(file_);
    sqlite3_busy_handler(
        c.db(),
        [](void*, int tries) {
          std::this_thread::sleep_for(std::chrono::microseconds(50));
          return tries < 100 ? 1 : 0;  // a few milliseconds, then again at the next round
        },
        nullptr);
    sqlite3_int64 pageSize = 4096;
    {
      Statement size(c.db(), "PRAGMA page_size");
      if (size.Step()) pageSize = size.Int(0);
    }
    std::unique_lock lock(checkpointMutex_);
    while (!closing_) {
      checkpointWake_.wait_for(lock, log_.checkpointEvery);
      int frames = 0;
      sqlite3_wal_checkpoint_v2(c.db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, nullptr);
      if (frames * pageSize > log_.restartAboveBytes) {
        std::lock_guard writing(writerMutex_);
        sqlite3_wal_checkpoint_v2(c.db(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
      }
    }
  }

  template <class F>
  static void InTransaction(Connection& c, F&& body) {
    c.Begin();
    try {
      body();
      c.Commit();
    } catch (...) {
      sqlite3_exec(c.db(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  std::string file_;
  SqliteLogLimits log_;
  std::mutex writerMutex_;
  std::unique_ptr<Connection> writer_;
  std::mutex poolMutex_;
  std::vector<std::unique_ptr<Connection>> pool_;
  std::vector<Connection*> free_;
  std::mutex queueMutex_;
  std::vector<PendingWrite*> queue_;
  bool writing_ = false;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool closing_ = false;
  std::thread checkpointer_;
};

void SqliteStore::BulkLoad(const std::vector<PlayerRow>& players) {
  BulkTree tree = BuildBulkTree(players);
  std::lock_guard lock(writerMutex_);
  sqlite3* db = writer_->db();
  InTransaction(*writer_, [&] {
    Statement player(db, "INSERT INTO players(key, name, score, tie) VALUES(?1, ?2, ?3, ?4)");
    for (size_t i = 0; i < players.size(); ++i) {
      player.Bind(1, players[i].key).Bind(2, players[i].name).Bind(3, players[i].score).Bind(4, tree.ties[i]);
      player.Step();
      player.Reset();
    }
    Statement tie(db, "INSERT INTO score_ties(score, next_tie, players) VALUES(?1, ?2, ?3)");
    for (const ScoreTie& s : tree.scores) {
      tie.Bind(1, s.score).Bind(2, s.nextTie).Bind(3, s.players).Step();
      tie.Reset();
    }
    Statement node(db, "INSERT INTO rank_nodes(level, hi, lo, digit, n) VALUES(?1, ?2, ?3, ?4, ?5)");
    for (const NodeDelta& d : tree.nodes) {
      node.Bind(1, d.key.level).Bind(2, d.key.hi).Bind(3, d.key.lo).Bind(4, d.key.digit).Bind(5, d.change).Step();
      node.Reset();
    }
  });
  Exec(db, "ANALYZE");
  // Fold the large log into the file now, not while requests are served.
  Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
}

}  // namespace

std::unique_ptr<RecordStore> OpenSqliteStore(const std::string& file, int connections, SqliteLogLimits log) {
  // SQLite counts the memory it allocates under one lock for the whole
  // process by default; with many connections busy at once every allocation
  // waits there. The count is not used: turn it off before the first open
  // (it cannot change once SQLite is in use, and then it stays as it was).
  static std::once_flag once;
  std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
  return std::make_unique<SqliteStore>(file, connections, log);
}

}  // namespace records
