#include "platform/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace rf {
namespace {

// The process id the holder wrote into the file, or "" when there is none.
std::string HolderPid(int fd) {
  char buf[32] = {};
  ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return "";
  std::string text(buf, static_cast<size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  for (char c : text)
    if (c < '0' || c > '9') return "";
  return text;
}

}  // namespace

std::unique_ptr<DataLock> DataLock::Acquire(const std::string& dataDir) {
  auto lock = std::unique_ptr<DataLock>(new DataLock);
  lock->path_ = (std::filesystem::path(dataDir) / kDataLockFile).string();
  const char* path = lock->path_.c_str();
  // A read-only folder still lets an existing lock file be opened for reading,
  // which is enough for flock.
  int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  bool writable = fd >= 0;
  if (fd < 0) fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    lock->detail_ = "cannot open " + lock->path_ + ": " + std::strerror(errno);
    return lock;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    if (err == EWOULDBLOCK) {
      std::string pid = HolderPid(fd);
      lock->result_ = Result::InUse;
      lock->detail_ = pid.empty() ? "another process holds " + lock->path_ : "process " + pid + " holds " + lock->path_;
    } else {
      lock->detail_ = "cannot lock " + lock->path_ + ": " + std::strerror(err);
    }
    close(fd);
    return lock;
  }
  lock->fd_ = fd;
  lock->result_ = Result::Held;
  if (writable) {
    // Who holds it, for the message a second copy prints; only a courtesy,
    // the lock works without it.
    std::string pid = std::to_string(getpid()) + "\n";
    bool noted = ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    (void)noted;
  }
  return lock;
}

DataLock::~DataLock() {
  if (fd_ >= 0) close(fd_);  // closing the last descriptor lets go of the lock
}

}  // namespace rf
