#pragma once
// One copy of the game per data folder: an exclusive lock on
// "<data dir>/ringfire.lock", held for as long as the DataLock lives (the
// operating system lets go of it when the process ends, however it ends).
// Two copies on one folder would each overwrite the other's run and
// progress; the second one is told the folder is taken instead.
#include <memory>
#include <string>

namespace rf {

class DataLock {
 public:
  enum class Result {
    Held,       // this process holds the folder
    InUse,      // another process holds it
    Unlockable  // no lock file can be opened (a read-only folder): nothing is held
  };

  // Tries once, without waiting. `detail` says who holds it or why it failed.
  static std::unique_ptr<DataLock> Acquire(const std::string& dataDir);
  ~DataLock();
  DataLock(const DataLock&) = delete;
  DataLock& operator=(const DataLock&) = delete;

  Result result() const { return result_; }
  const std::string& detail() const { return detail_; }
  const std::string& path() const { return path_; }

 private:
  DataLock() = default;
  int fd_ = -1;
  Result result_ = Result::Unlockable;
  std::string path_;
  std::string detail_;
};

// The lock file's name inside a data folder.
inline constexpr const char* kDataLockFile = "ringfire.lock";

}  // namespace rf
