#pragma once
// The persistent key-value preference store: integers, floats and strings by
// key. A missing key reads as 0, 0.0 or "". Booleans are stored as 1 and 0.
//
// Each key remembers the type it was last written as; a read of another type
// converts:
//   GetInt of a float     truncates toward zero, saturating at INT_MIN/INT_MAX;
//                         a NaN gives the fallback.
//   GetInt of a string    the number when the whole text is one ("42", "-7",
//                         "3.9" -> 3, "1e3" -> 1000), else the fallback.
//   GetFloat of an int    the nearest float.
//   GetFloat of a string  the number when the whole text is one, else the fallback.
//   GetString of a number its decimal text: "42", shortest round-trip float
//                         text ("0.1", "1e+20", "inf", "nan").
// A fallback is only used for a missing key or a text that is not a number.
//
// Backed by an SQLite file in WAL mode. Every write is durable once the call
// returns, so a crash or kill never loses an earlier write; a Batch commits
// several writes as one, all or nothing. Closing the store folds the log back
// into the file, so after a clean exit the store file alone is the whole save.
//
// Only a file that SQLite reports as not a database or corrupt, or that fails
// its integrity check, is damaged: it is moved aside with its log files to
// "<file>.corrupt-<YYYYMMDD-HHMMSS>" (where it still opens as it was), the
// log says so, and a fresh store is started in its place. Any other failure
// (a read-only file or folder, a full disk, an I/O error, a log file that
// cannot be made) leaves the file as it is: the store runs on an in-memory
// copy of what could be read from it, `status()` says why nothing is saved,
// and the next start tries the file again.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

// Whether writes reach the disk, and why not.
enum class StoreState {
  Saving,     // writes go to the store file
  NotSaving,  // the file could not be used (reason says why); writes are kept in memory only
  ReadOnly,   // the file or its folder is read-only: the saved values are shown, writes are kept in memory only
};

struct StoreStatus {
  StoreState state = StoreState::Saving;
  std::string reason;  // short and plain ("the data folder is read-only"); "" while saving
};

class PrefStore {
 public:
  // Opens (or creates) the store at `path`. Never fails: a damaged file is
  // backed up and replaced; a file that cannot be used for another reason is
  // read into memory and left alone (see status()).
  static std::unique_ptr<PrefStore> Open(const std::string& path);
  // A store that lives in memory only (tests, tools, no data folder);
  // `reason` is what status() reports.
  static std::unique_ptr<PrefStore> InMemory(std::string reason = "preferences are kept in memory only");
  virtual ~PrefStore() = default;

  virtual bool HasKey(std::string_view key) = 0;
  virtual int GetInt(std::string_view key, int fallback = 0) = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Every stored key, in byte order.
  virtual std::vector<std::string> Keys() = 0;

  // Writes made while a Batch is open are kept back and become visible to
  // other connections, and durable, together at Commit(); a Batch left
  // without Commit() (an exception, an early return) undoes them all. Other
  // threads wait for the batch to end. Batches nest: an inner one joins the
  // outer one, and only the outermost commits.
  //
  //   PrefStore::Batch batch(store);
  //   store.SetInt("a", 1);
  //   store.SetInt("b", 2);
  //   batch.Commit();
  class Batch {
   public:
    explicit Batch(PrefStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // False when the writes could not be committed (they are undone then).
    bool Commit();

   private:
    PrefStore* store_;
    bool open_ = true;
  };

  // True while writes reach the disk (status().state == Saving).
  bool persistent() const { return status().state == StoreState::Saving; }
  virtual StoreStatus status() const = 0;
  // Path of the backup made at open time, or "" when none was needed.
  virtual const std::string& backupPath() const = 0;

 protected:
  virtual void BeginBatch() = 0;
  // Ends the batch opened last: commits it (when `commit` and it is the
  // outermost) or undoes it. Returns whether the writes were kept.
  virtual bool EndBatch(bool commit) = 0;
};

// The store of the running game. Game code reads and writes through this.
namespace PlayerPrefs {
PrefStore& Store();
// Installs the store used by the facade (the app does this at start-up,
// tests with their own file). Without one, an in-memory store is used.
void SetStore(PrefStore* store);
inline bool HasKey(std::string_view k) { return Store().HasKey(k); }
inline int GetInt(std::string_view k, int d = 0) { return Store().GetInt(k, d); }
inline float GetFloat(std::string_view k, float d = 0.0f) { return Store().GetFloat(k, d); }
inline std::string GetString(std::string_view k, std::string_view d = "") { return Store().GetString(k, d); }
inline void SetInt(std::string_view k, int v) { Store().SetInt(k, v); }
inline void SetFloat(std::string_view k, float v) { Store().SetFloat(k, v); }
inline void SetString(std::string_view k, std::string_view v) { Store().SetString(k, v); }
inline void DeleteKey(std::string_view k) { Store().DeleteKey(k); }
inline void DeleteAll() { Store().DeleteAll(); }
inline StoreStatus Status() { return Store().status(); }
}  // namespace PlayerPrefs

}  // namespace rf
