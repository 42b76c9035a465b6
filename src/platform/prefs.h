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
// returns, so a crash or kill never loses an earlier write. A store file that
// cannot be opened or is corrupt is moved aside to
// "<file>.corrupt-<YYYYMMDD-HHMMSS>", the log says so, and a fresh store is
// started in its place.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

class PrefStore {
 public:
  // Opens (or creates) the store at `path`. Never fails: a damaged file is
  // backed up and replaced; if even a fresh file cannot be made, the store
  // keeps its values in memory only and `persistent()` is false.
  static std::unique_ptr<PrefStore> Open(const std::string& path);
  // A store that lives in memory only (tests, tools).
  static std::unique_ptr<PrefStore> InMemory();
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

  virtual bool persistent() const = 0;
  // Path of the backup made at open time, or "" when none was needed.
  virtual const std::string& backupPath() const = 0;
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
}  // namespace PlayerPrefs

}  // namespace rf
