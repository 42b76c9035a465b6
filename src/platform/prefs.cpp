#include "platform/prefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// One stored value with the type it was written as.
struct Value {
  enum class Type { Int, Float, String };
  Type type = Type::Int;
  long long i = 0;
  double f = 0;
  std::string s;
};

const char* TypeName(Value::Type type) {
  switch (type) {
    case Value::Type::Int:
      return "int";
    case Value::Type::Float:
      return "float";
    case Value::Type::String:
      return "string";
  }
  return "string";
}

int ClampToInt(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Truncates toward zero, saturating at the ends of int; NaN has no integer.
int FloatToInt(double d, int fallback) {
  if (std::isnan(d)) return fallback;
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(d);
}

// The whole of `text` must be the number; " 5" or "5px" are not numbers.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  T out{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return out;
}

int ToInt(const Value& v, int fallback) {
  switch (v.type) {
    case Value::Type::Int:
      return ClampToInt(v.i);
    case Value::Type::Float:
      return FloatToInt(v.f, fallback);
    case Value::Type::String:
      if (auto i = ParseWhole<long long>(v.s)) return ClampToInt(*i);
      if (auto d = ParseWhole<double>(v.s)) return FloatToInt(*d, fallback);
      return fallback;
  }
  return fallback;
}

float ToFloat(const Value& v, float fallback) {
  switch (v.type) {
    case Value::Type::Int:
      return static_cast<float>(v.i);
    case Value::Type::Float:
      return static_cast<float>(v.f);
    case Value::Type::String:
      if (auto f = ParseWhole<float>(v.s)) return *f;
      return fallback;
  }
  return fallback;
}

std::string ToString(const Value& v) {
  switch (v.type) {
    case Value::Type::Int:
      return std::to_string(v.i);
    case Value::Type::Float: {
      // Shortest text that reads back as the same float.
      char buf[64];
      auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v.f));
      return std::string(buf, res.ptr);
    }
    case Value::Type::String:
      return v.s;
  }
  return {};
}

Value IntValue(int i) {
  Value v;
  v.type = Value::Type::Int;
  v.i = i;
  return v;
}

Value FloatValue(float f) {
  Value v;
  v.type = Value::Type::Float;
  v.f = f;
  return v;
}

Value StringValue(std::string_view s) {
  Value v;
  v.type = Value::Type::String;
  v.s = std::string(s);
  return v;
}

// The typed getters and setters on top of three primitives, shared by both
// stores, and the bookkeeping of batches (a batch holds the lock from its
// start to its end, so the calls made inside it take it again).
class StoreBase : public PrefStore {
 public:
  bool HasKey(std::string_view key) override {
    std::lock_guard lock(mutex_);
    return Load(key).has_value();
  }
  int GetInt(std::string_view key, int fallback) override {
    std::lock_guard lock(mutex_);
    auto v = Load(key);
    return v ? ToInt(*v, fallback) : fallback;
  }
  float GetFloat(std::string_view key, float fallback) override {
    std::lock_guard lock(mutex_);
    auto v = Load(key);
    return v ? ToFloat(*v, fallback) : fallback;
  }
  std::string GetString(std::string_view key, std::string_view fallback) override {
    std::lock_guard lock(mutex_);
    auto v = Load(key);
    return v ? ToString(*v) : std::string(fallback);
  }
  void SetInt(std::string_view key, int value) override {
    std::lock_guard lock(mutex_);
    Save(key, IntValue(value));
  }
  void SetFloat(std::string_view key, float value) override {
    std::lock_guard lock(mutex_);
    Save(key, FloatValue(value));
  }
  void SetString(std::string_view key, std::string_view value) override {
    std::lock_guard lock(mutex_);
    Save(key, StringValue(value));
  }
  void DeleteKey(std::string_view key) override {
    std::lock_guard lock(mutex_);
    Erase(key);
  }
  void DeleteAll() override {
    std::lock_guard lock(mutex_);
    EraseAll();
  }
  std::vector<std::string> Keys() override {
    std::lock_guard lock(mutex_);
    return AllKeys();
  }
  const std::string& backupPath() const override { return backupPath_; }
  void set_backupPath(std::string path) { backupPath_ = std::move(path); }

 protected:
  void BeginBatch() override {
    mutex_.lock();
    if (batchDepth_++ == 0) {
      batchFailed_ = false;
      if (!Begin()) batchFailed_ = true;
    }
  }

  bool EndBatch(bool commit) override {
    if (!commit) batchFailed_ = true;
    bool kept = commit;
    if (--batchDepth_ == 0) {
      if (batchFailed_) {
        Rollback();
        kept = false;
      } else {
        kept = CommitBatch();
      }
      batchFailed_ = false;
    }
    mutex_.unlock();
    return kept;
  }

  bool inBatch() const { return batchDepth_ > 0; }
  // A write inside the batch went wrong: the whole batch is undone at its end.
  void FailBatch() {
    if (inBatch()) batchFailed_ = true;
  }
  bool batchFailed() const { return batchFailed_; }

  virtual std::optional<Value> Load(std::string_view key) = 0;
  virtual void Save(std::string_view key, const Value& value) = 0;
  virtual void Erase(std::string_view key) = 0;
  virtual void EraseAll() = 0;
  virtual std::vector<std::string> AllKeys() = 0;
  // The outermost batch starts, commits or is undone.
  virtual bool Begin() = 0;
  virtual bool CommitBatch() = 0;
  virtual void Rollback() = 0;

 private:
  std::recursive_mutex mutex_;
  int batchDepth_ = 0;
  bool batchFailed_ = false;
  std::string backupPath_;
};

class MemoryStore final : public StoreBase {
 public:
  explicit MemoryStore(StoreStatus status) : status_(std::move(status)) {}
  StoreStatus status() const override { return status_; }
  // Fills the store (a copy of a file that cannot be written).
  void Put(std::string key, Value value) { values_.insert_or_assign(std::move(key), std::move(value)); }

 protected:
  std::optional<Value> Load(std::string_view key) override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void Save(std::string_view key, const Value& value) override {
    auto it = values_.find(key);
    if (it == values_.end())
      values_.emplace(std::string(key), value);
    else
      it->second = value;
  }
  void Erase(std::string_view key) override {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
  }
  void EraseAll() override { values_.clear(); }
  std::vector<std::string> AllKeys() override {
    std::vector<std::string> keys;
    for (auto& [key, value] : values_) keys.push_back(key);
    return keys;
  }

  // A batch keeps what the values were at its start, to go back to.
  bool Begin() override {
    before_ = values_;
    return true;
  }
  bool CommitBatch() override {
    before_.clear();
    return true;
  }
  void Rollback() override {
    values_ = std::move(before_);
    before_.clear();
  }

 private:
  StoreStatus status_;
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, Value, std::less<>> before_;
};

// ---------------------------------------------------------------------------
// The SQLite store.

// Why opening a file did not work out.
enum class OpenFailure {
  None,
  Damaged,      // not a database, or corrupt (the integrity check included): move aside
  Unavailable,  // anything else (read-only, full disk, I/O error, busy): leave the file alone
};

// Only what SQLite itself calls damage is damage: a failure of the disk, the
// folder or the moment says nothing about the file, and moving a good file
// aside would start the player over.
OpenFailure Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
      return OpenFailure::None;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return OpenFailure::Damaged;
    default:
      return OpenFailure::Unavailable;
  }
}

// Binds a view as text; an empty view may have a null data pointer, which
// SQLite would take as NULL.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// A report of the integrity check on one line, without its "*** in database
// main ***" heading.
std::string OneLine(std::string text) {
  if (text.rfind("***", 0) == 0) {
    size_t eol = text.find('\n');
    text.erase(0, eol == std::string::npos ? text.size() : eol + 1);
  }
  for (size_t at; (at = text.find('\n')) != std::string::npos;) text.replace(at, 1, "; ");
  return text;
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
  const unsigned char* text = sqlite3_column_text(stmt, col);
  return std::string(reinterpret_cast<const char*>(text ? text : reinterpret_cast<const unsigned char*>("")),
                     sqlite3_column_bytes(stmt, col));
}

// The value of a row from its type column and value column; nothing for a
// NULL of no known type.
std::optional<Value> DecodeValue(sqlite3_stmt* stmt, int typeCol, int valueCol) {
  std::string type = ColumnText(stmt, typeCol);
  int storage = sqlite3_column_type(stmt, valueCol);
  Value v;
  if (type == "int") {
    v.type = Value::Type::Int;
    v.i = sqlite3_column_int64(stmt, valueCol);
  } else if (type == "float") {
    v.type = Value::Type::Float;
    // SQLite stores a NaN as NULL.
    v.f = storage == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(stmt, valueCol);
  } else if (type == "string") {
    v.type = Value::Type::String;
    v.s = ColumnText(stmt, valueCol);
  } else {
    // Written by something else: go by what SQLite holds.
    switch (storage) {
      case SQLITE_INTEGER:
        v.type = Value::Type::Int;
        v.i = sqlite3_column_int64(stmt, valueCol);
        break;
      case SQLITE_FLOAT:
        v.type = Value::Type::Float;
        v.f = sqlite3_column_double(stmt, valueCol);
        break;
      case SQLITE_NULL:
        return std::nullopt;
      default:
        v.type = Value::Type::String;
        v.s = ColumnText(stmt, valueCol);
        break;
    }
  }
  return v;
}

// Resets a cached statement on every way out of a call, so no statement
// keeps a read transaction open between calls.
struct StatementUse {
  explicit StatementUse(sqlite3_stmt* s) : stmt(s) {}
  ~StatementUse() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  sqlite3_stmt* stmt;
};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL,"
    "  value)";
constexpr const char* kSelectSql = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kVersionSql = "PRAGMA data_version";

// Writes by any file store of this process.
std::atomic<uint64_t> gStoreWrites{0};

class SqliteStore final : public StoreBase {
 public:
  // Opens `path` and checks it. On failure returns null with `failure` and
  // `why` filled in; the file is closed again by then.
  static std::unique_ptr<SqliteStore> TryOpen(const std::string& path, OpenFailure& failure, std::string& why) {
    auto store = std::unique_ptr<SqliteStore>(new SqliteStore(path));
    int rc = store->Setup(why);
    failure = Classify(rc);
    if (failure == OpenFailure::None) return store;
    return nullptr;
  }

  ~SqliteStore() override {
    for (sqlite3_stmt* s : {select_, upsert_, delete_, deleteAll_, version_}) sqlite3_finalize(s);
    // A clean close folds the log into the store file and empties it, so the
    // file alone is the whole save even when another connection (a second
    // store, a backup tool) keeps the log files open.
    if (ready_ && sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) != SQLITE_OK)
      log::Warning("preference store " + path_ + ": cannot fold the log into the file: " + sqlite3_errmsg(db_));
    sqlite3_close_v2(db_);
  }

  StoreStatus status() const override { return {}; }

 protected:
  // Reads come from a cache of what this connection read or wrote, kept for
  // as long as no other connection (another store on the file, another copy
  // of the game) has committed a change: a read in the middle of a fight
  // then costs a lookup, not a query.
  std::optional<Value> Load(std::string_view key) override {
    CheckVersion();
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::optional<Value> v = LoadFromFile(key);
    cache_.emplace(std::string(key), v);
    return v;
  }

  std::optional<Value> LoadFromFile(std::string_view key) {
    StatementUse use(select_);
    BindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
      Fail("read", key);
      return std::nullopt;
    }
    return DecodeValue(select_, 0, 1);
  }

  void Save(std::string_view key, const Value& value) override {
    if (DroppedInBatch("write", key)) return;
    StatementUse use(upsert_);
    BindText(upsert_, 1, key);
    BindText(upsert_, 2, TypeName(value.type));
    switch (value.type) {
      case Value::Type::Int:
        sqlite3_bind_int64(upsert_, 3, value.i);
        break;
      case Value::Type::Float:
        sqlite3_bind_double(upsert_, 3, value.f);
        break;
      case Value::Type::String:
        BindText(upsert_, 3, value.s);
        break;
    }
    // Outside an explicit transaction each statement commits on its own; with
    // synchronous=FULL the commit is on disk when step returns.
    Commit(upsert_, "write", key, value);
  }

  void Erase(std::string_view key) override {
    if (DroppedInBatch("delete", key)) return;
    StatementUse use(delete_);
    BindText(delete_, 1, key);
    Commit(delete_, "delete", key, std::nullopt);
  }

  void EraseAll() override {
    if (DroppedInBatch("delete", "(all keys)")) return;
    StatementUse use(deleteAll_);
    if (sqlite3_step(deleteAll_) != SQLITE_DONE) {
      Fail("delete", "(all keys)");
      FailBatch();
    }
    cache_.clear();
    Wrote();
  }

  // Keys may hold any byte (also a zero), so each is taken by its length.
  std::vector<std::string> AllKeys() override {
    std::vector<std::string> keys;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key FROM prefs ORDER BY key", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const void* text = sqlite3_column_blob(stmt, 0);
      keys.emplace_back(text ? static_cast<const char*>(text) : "", sqlite3_column_bytes(stmt, 0));
      rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) Fail("list", "(all keys)");
    return keys;
  }

  // A batch is one SQLite transaction. It takes the write lock at once, so
  // its writes cannot fail halfway for want of it.
  bool Begin() override {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Fail("start a batch of writes", "");
    return false;
  }

  bool CommitBatch() override {
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
      Wrote();
      return true;
    }
    Fail("commit a batch of writes", "");
    Rollback();
    return false;
  }

  void Rollback() override {
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    cache_.clear();  // it holds the undone writes
    Wrote();
  }

 private:
  explicit SqliteStore(std::string path) : path_(std::move(path)) {}

  // Drops the cache when another connection has committed since the last
  // look. Asking the file costs as much as a read, so it is asked after any
  // write by another store of this process, and otherwise (another copy of
  // the game on the same file) at most every half second.
  void CheckVersion() {
    auto now = std::chrono::steady_clock::now();
    uint64_t writes = gStoreWrites.load();
    if (dataVersion_ >= 0 && writes == seenWrites_ && now - lastCheck_ < std::chrono::milliseconds(500)) return;
    seenWrites_ = writes;
    lastCheck_ = now;
    StatementUse use(version_);
    if (sqlite3_step(version_) != SQLITE_ROW) {
      cache_.clear();
      return;
    }
    long long v = sqlite3_column_int64(version_, 0);
    if (v != dataVersion_) {
      cache_.clear();
      dataVersion_ = v;
    }
  }

  // Inside a batch that could not start, writes are dropped: committed one by
  // one they would undo the batch's all-or-nothing.
  bool DroppedInBatch(const char* what, std::string_view key) {
    if (!inBatch() || !batchFailed()) return false;
    log::Error("preference store " + path_ + ": a batch of writes failed, so '" + std::string(key) + "' is not " +
               (std::string_view(what) == "write" ? "written" : "deleted"));
    return true;
  }

  // Runs a bound write of `key` and notes what the key now holds.
  void Commit(sqlite3_stmt* stmt, const char* what, std::string_view key, std::optional<Value> now) {
    CheckVersion();
    if (sqlite3_step(stmt) != SQLITE_DONE) {
      Fail(what, key);
      FailBatch();
      cache_.erase(std::string(key));  // read back from the file, whatever it holds
      return;
    }
    cache_.insert_or_assign(std::string(key), std::move(now));
    Wrote();
  }

  // Other stores of this process look at the file again before their next read.
  void Wrote() { seenWrites_ = ++gStoreWrites; }

  void Fail(const char* what, std::string_view key) {
    std::string subject = key.empty() ? std::string() : " '" + std::string(key) + "'";
    log::Error("preference store " + path_ + ": cannot " + what + subject + ": " + sqlite3_errmsg(db_));
  }

  // Runs a statement that may return rows and collects the first column of each.
  int Query(const char* sql, std::vector<std::string>* rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (rows) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  int Setup(std::string& why) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto failed = [&](int code) {
      why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
      return code;
    };
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    // Until the file has passed its checks, closing must not checkpoint or
    // delete a log next to it: a damaged store is moved aside as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another copy of the game may be writing for a moment.
    sqlite3_busy_timeout(db_, 2000);
    // A file SQLite may only read (a read-only file) opens without an error.
    if (sqlite3_db_readonly(db_, "main") == 1) {
      why = "attempt to write a readonly database";
      return SQLITE_READONLY;
    }

    // The first read of the file: "file is not a database" shows up here.
    std::vector<std::string> check;
    if ((rc = Query("PRAGMA quick_check", &check)) != SQLITE_OK) return failed(rc);
    if (check.size() != 1 || check[0] != "ok") {
      why = "integrity check failed: " + (check.empty() ? std::string("no result") : OneLine(check[0]));
      return SQLITE_CORRUPT;
    }

    std::vector<std::string> mode;
    if ((rc = Query("PRAGMA journal_mode = WAL", &mode)) != SQLITE_OK) return failed(rc);
    if (mode.empty() || mode[0] != "wal")
      log::Warning("preference store " + path_ + ": write-ahead log not available, journal mode is " +
                   (mode.empty() ? std::string("unknown") : mode[0]));
    if ((rc = Query("PRAGMA synchronous = FULL", nullptr)) != SQLITE_OK) return failed(rc);
    if ((rc = Query(kSchema, nullptr)) != SQLITE_OK) return failed(rc);

    // A "prefs" table of some other layout fails to prepare here.
    for (auto [sql, stmt] :
         {std::pair{kSelectSql, &select_}, std::pair{kUpsertSql, &upsert_}, std::pair{kDeleteSql, &delete_},
          std::pair{kDeleteAllSql, &deleteAll_}, std::pair{kVersionSql, &version_}}) {
      rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
      if (rc != SQLITE_OK) return failed(rc);
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    ready_ = true;
    return SQLITE_OK;
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* version_ = nullptr;
  bool ready_ = false;  // passed its checks: closing may fold the log into the file
  long long dataVersion_ = -1;
  uint64_t seenWrites_ = 0;
  std::chrono::steady_clock::time_point lastCheck_{};
  std::map<std::string, std::optional<Value>, std::less<>> cache_;
};

// The files SQLite keeps next to a database.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Renames `path` and its companion files to "<path>.corrupt-<YYYYMMDD-HHMMSS>",
// with "-2", "-3"... added when that name is taken. Returns the new name of
// the store file, or "" (with `error` set) when a rename failed.
std::string MoveAside(const std::string& path, std::string& error) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".corrupt-" + stamp;

  auto taken = [](const std::string& name) {
    if (Exists(name)) return true;
    for (const char* c : kCompanions)
      if (Exists(name + c)) return true;
    return false;
  };
  std::string backup = base;
  for (int n = 2; taken(backup); ++n) backup = base + "-" + std::to_string(n);

  std::error_code ec;
  fs::rename(path, backup, ec);
  if (ec) {
    error = "cannot rename " + path + " to " + backup + ": " + ec.message();
    return "";
  }
  for (const char* c : kCompanions) {
    if (!Exists(path + c)) continue;
    fs::rename(path + c, backup + c, ec);
    if (ec) {
      error = "cannot rename " + path + c + " to " + backup + c + ": " + ec.message();
      return "";
    }
  }
  return backup;
}

std::unique_ptr<PrefStore> InMemoryFallback(std::string backup, std::string reason) {
  auto store = std::make_unique<MemoryStore>(StoreStatus{StoreState::NotSaving, std::move(reason)});
  store->set_backupPath(std::move(backup));
  return store;
}

// Why a store file that is not damaged cannot be written, as a player would
// put it: a read-only file, folder or file system. "" when none of them is.
std::string ReadOnlyReason(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  const std::string dir = parent.empty() ? "." : parent.string();
  if (Exists(path) && access(path.c_str(), W_OK) != 0)
    return errno == EROFS ? "the file system is read-only" : "the save file is read-only";
  if (access(dir.c_str(), W_OK) != 0)
    return errno == EROFS ? "the file system is read-only" : "the data folder is read-only";
  return "";
}

// A thing other than a file where SQLite keeps a log next to the store (a
// folder named "prefs.sqlite-wal") stops it from opening; says so by name.
std::string CompanionInTheWay(const std::string& path) {
  for (const char* c : kCompanions) {
    std::error_code ec;
    auto st = fs::symlink_status(path + c, ec);
    if (fs::exists(st) && !fs::is_regular_file(st))
      return "\"" + fs::path(path + c).filename().string() + "\" next to the save file is not a file";
  }
  return "";
}

// "file:" URI of a path, with the characters a URI gives a meaning escaped.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri + query;
}

// Copies every row of the store file that can be read into `into`, without
// writing to the file. The file is read with its log when that works, else
// on its own. Returns how many rows were read.
size_t CopyRows(const std::string& path, MemoryStore& into) {
  if (!Exists(path)) return 0;
  std::vector<std::pair<std::string, Value>> best;
  for (const std::string& name : {FileUri(path, "?mode=ro"), FileUri(path, "?mode=ro&immutable=1")}) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::pair<std::string, Value>> rows;
    int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        if (auto v = DecodeValue(stmt, 1, 2)) rows.emplace_back(ColumnText(stmt, 0), std::move(*v));
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    bool complete = rc == SQLITE_DONE;
    if (complete || rows.size() > best.size()) best = std::move(rows);
    if (complete) break;  // read with its log, when that worked: the newest values
  }
  for (auto& [key, value] : best) into.Put(std::move(key), std::move(value));
  return best.size();
}

// A store file that is not damaged but cannot be used as it is: runs on a
// copy of what it holds, in memory, and leaves the file alone.
std::unique_ptr<PrefStore> MemoryCopy(const std::string& path, const std::string& why) {
  const std::string label = "preference store " + path;
  // Why nothing is saved, most telling first.
  std::string reason = Exists(path) && access(path.c_str(), R_OK) != 0 ? "the save file cannot be read" : "";
  std::string readOnly = reason.empty() ? ReadOnlyReason(path) : "";
  if (reason.empty()) reason = readOnly;
  if (reason.empty()) reason = CompanionInTheWay(path);
  if (reason.empty()) reason = why;
  StoreStatus status{readOnly.empty() ? StoreState::NotSaving : StoreState::ReadOnly, reason};
  auto store = std::make_unique<MemoryStore>(status);
  size_t rows = CopyRows(path, *store);
  std::string cause = status.reason == why ? why : why + "; " + status.reason;
  std::string message = label + " cannot be written (" + cause + "); read " + std::to_string(rows) +
                        " saved values into memory, progress is not saved this time and the file is left as it is";
  if (status.state == StoreState::ReadOnly)
    log::Warning(message);
  else
    log::Error(message);
  return store;
}

}  // namespace

PrefStore::Batch::Batch(PrefStore& store) : store_(&store) { store_->BeginBatch(); }

PrefStore::Batch::~Batch() {
  if (open_) store_->EndBatch(false);
}

bool PrefStore::Batch::Commit() {
  if (!open_) return false;
  open_ = false;
  return store_->EndBatch(true);
}

std::unique_ptr<PrefStore> PrefStore::InMemory(std::string reason) {
  return std::make_unique<MemoryStore>(StoreStatus{StoreState::NotSaving, std::move(reason)});
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path) {
  const std::string label = "preference store " + path;
  if (path.empty()) {
    log::Error("preference store: no file name given; preferences are kept in memory only");
    return InMemoryFallback("", "no save file was given");
  }
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    // A failure shows up again, with SQLite's reason, when the file is opened.
  }

  OpenFailure failure = OpenFailure::None;
  std::string why;
  if (auto store = SqliteStore::TryOpen(path, failure, why)) return store;

  std::error_code ec;
  if (failure == OpenFailure::Unavailable || !fs::is_regular_file(path, ec)) return MemoryCopy(path, why);

  std::string moveError;
  std::string backup = MoveAside(path, moveError);
  if (backup.empty()) {
    log::Error(label + " is damaged (" + why + ") and could not be moved aside (" + moveError +
               "); preferences are kept in memory only");
    return InMemoryFallback("", "the save file is damaged and cannot be moved aside");
  }
  log::Warning(label + " is damaged (" + why + "); moved it to " + backup + " and started a fresh one");

  if (auto store = SqliteStore::TryOpen(path, failure, why)) {
    store->set_backupPath(backup);
    return store;
  }
  log::Error(label + ": a fresh store cannot be made either (" + why + "); preferences are kept in memory only");
  return InMemoryFallback(backup, "a new save file cannot be made (" + why + ")");
}

namespace PlayerPrefs {
namespace {

std::atomic<PrefStore*> installed{nullptr};

PrefStore& DefaultStore() {
  // Never destroyed, so game code running at exit can still use it.
  static PrefStore* store = PrefStore::InMemory().release();
  return *store;
}

}  // namespace

PrefStore& Store() {
  PrefStore* store = installed.load();
  return store ? *store : DefaultStore();
}

void SetStore(PrefStore* store) { installed.store(store); }

}  // namespace PlayerPrefs

}  // namespace rf
