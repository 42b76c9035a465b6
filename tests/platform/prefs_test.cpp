#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/log.h"

namespace fs = std::filesystem;

namespace rf {
namespace {

// A fresh folder per test under the build's scratch folder.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = fs::path(RINGFIRE_TEST_TMP) / "prefs" / (name + "." + std::to_string(getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Puts the log into capture mode for the length of a test.
class LogCapture {
 public:
  LogCapture() {
    log::SetCapture(true);
    log::ClearCaptured();
  }
  ~LogCapture() {
    log::SetCapture(false);
    log::ClearCaptured();
  }
  // Captured lines at `prefix` ("[warning]") that mention every one of `words`.
  int Count(const std::string& prefix, const std::vector<std::string>& words) const {
    int n = 0;
    for (const std::string& line : log::Captured()) {
      if (line.rfind(prefix, 0) != 0) continue;
      bool all = true;
      for (const std::string& w : words) all = all && line.find(w) != std::string::npos;
      n += all;
    }
    return n;
  }
};

// ---------------------------------------------------------------------------
// Behaviour shared by the file store and the in-memory store.

enum class Kind { Memory, File };

class StoreTest : public ::testing::TestWithParam<Kind> {
 protected:
  std::unique_ptr<PrefStore> Make() {
    if (GetParam() == Kind::Memory) return PrefStore::InMemory();
    return PrefStore::Open(dir_.File("prefs.db"));
  }
  TempDir dir_;
};

INSTANTIATE_TEST_SUITE_P(Kinds, StoreTest, ::testing::Values(Kind::Memory, Kind::File),
                         [](const auto& info) { return info.param == Kind::Memory ? "Memory" : "File"; });

TEST_P(StoreTest, PersistentOnlyForFiles) {
  auto store = Make();
  EXPECT_EQ(store->persistent(), GetParam() == Kind::File);
  EXPECT_EQ(store->status().state, GetParam() == Kind::File ? StoreState::Saving : StoreState::NotSaving);
  EXPECT_EQ(store->status().reason.empty(), GetParam() == Kind::File);
  EXPECT_EQ(store->backupPath(), "");
}

TEST_P(StoreTest, BatchKeepsAllItsWritesOrNone) {
  auto store = Make();
  store->SetInt("kept", 1);
  store->SetInt("overwritten", 1);
  store->SetInt("deleted", 1);
  auto write = [&] {
    store->SetInt("overwritten", 2);
    store->SetString("added", "new");
    store->DeleteKey("deleted");
  };
  {
    PrefStore::Batch batch(*store);
    write();
    EXPECT_EQ(store->GetInt("overwritten"), 2) << "a batch reads its own writes";
  }  // left without Commit: undone
  EXPECT_EQ(store->GetInt("overwritten"), 1);
  EXPECT_FALSE(store->HasKey("added"));
  EXPECT_EQ(store->GetInt("deleted"), 1);
  {
    PrefStore::Batch outer(*store);
    {
      PrefStore::Batch inner(*store);
      write();
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(outer.Commit());
  }
  EXPECT_EQ(store->GetInt("kept"), 1);
  EXPECT_EQ(store->GetInt("overwritten"), 2);
  EXPECT_EQ(store->GetString("added"), "new");
  EXPECT_FALSE(store->HasKey("deleted"));
  {
    PrefStore::Batch outer(*store);
    store->SetInt("kept", 5);
    { PrefStore::Batch inner(*store); }  // an inner batch given up gives up the whole batch
    EXPECT_FALSE(outer.Commit());
  }
  EXPECT_EQ(store->GetInt("kept"), 1);
}

const int kInts[] = {0, 1, -1, 42, INT_MAX, INT_MIN};
const float kFloats[] = {0.0f,
                         -0.0f,
                         0.1f,
                         -3.75f,
                         1e-45f,  // smallest denormal
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::lowest(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
const std::string kStrings[] = {
    "", "hello", "with 'quotes' and \"double\"", "ünïcødé ✓", std::string("nul\0inside", 10), std::string(10000, 'x')};

TEST_P(StoreTest, ValuesRoundTripExactly) {
  auto store = Make();
  for (int v : kInts) {
    store->SetInt("i", v);
    EXPECT_EQ(store->GetInt("i", 7), v);
  }
  for (float v : kFloats) {
    store->SetFloat("f", v);
    float got = store->GetFloat("f", 7.0f);
    EXPECT_EQ(got, v);
    EXPECT_EQ(std::signbit(got), std::signbit(v)) << v;
  }
  for (const std::string& v : kStrings) {
    store->SetString("s", v);
    EXPECT_EQ(store->GetString("s", "fallback"), v);
  }
}

TEST_P(StoreTest, NanFloatStaysNan) {
  auto store = Make();
  store->SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(store->HasKey("f"));
  EXPECT_TRUE(std::isnan(store->GetFloat("f", 1.0f)));
  EXPECT_EQ(store->GetInt("f", 9), 9);
}

TEST_P(StoreTest, MissingKeysGiveTheFallback) {
  auto store = Make();
  EXPECT_FALSE(store->HasKey("absent"));
  EXPECT_EQ(store->GetInt("absent"), 0);
  EXPECT_EQ(store->GetInt("absent", -5), -5);
  EXPECT_EQ(store->GetFloat("absent"), 0.0f);
  EXPECT_EQ(store->GetFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("absent"), "");
  EXPECT_EQ(store->GetString("absent", "dflt"), "dflt");
  EXPECT_FALSE(store->HasKey("absent"));  // reading does not create it
}

TEST_P(StoreTest, KeysAreExactBytes) {
  auto store = Make();
  const std::string keys[] = {"", "a", "A", "a ", std::string("a\0b", 3), "ключ"};
  for (size_t i = 0; i < std::size(keys); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
  for (size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_TRUE(store->HasKey(keys[i])) << i;
    EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 100) << i;
  }
  EXPECT_FALSE(store->HasKey("b"));
  std::vector<std::string> sorted(std::begin(keys), std::end(keys));
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(store->Keys(), sorted) << "every key, whole, in byte order";
}

TEST_P(StoreTest, HasKeyDeleteKeyAndDeleteAll) {
  auto store = Make();
  store->SetInt("a", 1);
  store->SetFloat("b", 2.0f);
  store->SetString("c", "three");
  store->SetString("empty", "");
  EXPECT_TRUE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("b"));
  EXPECT_TRUE(store->HasKey("c"));
  EXPECT_TRUE(store->HasKey("empty"));  // an empty string is still a value

  store->DeleteKey("b");
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetFloat("b", -1.0f), -1.0f);
  EXPECT_TRUE(store->HasKey("a"));
  store->DeleteKey("never-there");  // harmless

  store->DeleteAll();
  for (const char* k : {"a", "b", "c", "empty"}) EXPECT_FALSE(store->HasKey(k)) << k;
  store->SetInt("a", 5);  // usable after clearing
  EXPECT_EQ(store->GetInt("a"), 5);
}

// What a key written as one type reads as through the other getters.
struct Conversion {
  const char* name;
  std::function<void(PrefStore&)> write;
  int asInt;      // with fallback -99
  float asFloat;  // with fallback -99
  std::string asString;
};

const Conversion kConversions[] = {
    {"int", [](PrefStore& s) { s.SetInt("k", 42); }, 42, 42.0f, "42"},
    {"negative int", [](PrefStore& s) { s.SetInt("k", -7); }, -7, -7.0f, "-7"},
    {"big int to float", [](PrefStore& s) { s.SetInt("k", INT_MAX); }, INT_MAX, 2147483648.0f, "2147483647"},
    {"float truncates", [](PrefStore& s) { s.SetFloat("k", 3.9f); }, 3, 3.9f, "3.9"},
    {"negative float truncates toward zero", [](PrefStore& s) { s.SetFloat("k", -3.9f); }, -3, -3.9f, "-3.9"},
    {"huge float saturates", [](PrefStore& s) { s.SetFloat("k", 1e20f); }, INT_MAX, 1e20f, "1e+20"},
    {"huge negative float saturates", [](PrefStore& s) { s.SetFloat("k", -1e20f); }, INT_MIN, -1e20f, "-1e+20"},
    {"infinity", [](PrefStore& s) { s.SetFloat("k", std::numeric_limits<float>::infinity()); }, INT_MAX,
     std::numeric_limits<float>::infinity(), "inf"},
    {"integer text", [](PrefStore& s) { s.SetString("k", "123"); }, 123, 123.0f, "123"},
    {"decimal text", [](PrefStore& s) { s.SetString("k", "2.5"); }, 2, 2.5f, "2.5"},
    {"exponent text", [](PrefStore& s) { s.SetString("k", "1e3"); }, 1000, 1000.0f, "1e3"},
    {"overlong integer text", [](PrefStore& s) { s.SetString("k", "99999999999"); }, INT_MAX, 99999999999.0f,
     "99999999999"},
    {"word", [](PrefStore& s) { s.SetString("k", "abc"); }, -99, -99.0f, "abc"},
    {"number with trailing text", [](PrefStore& s) { s.SetString("k", "5px"); }, -99, -99.0f, "5px"},
    {"number with leading space", [](PrefStore& s) { s.SetString("k", " 5"); }, -99, -99.0f, " 5"},
    {"empty text", [](PrefStore& s) { s.SetString("k", ""); }, -99, -99.0f, ""},
    {"retyped float to int",
     [](PrefStore& s) {
       s.SetFloat("k", 8.5f);
       s.SetInt("k", 2);
     },
     2, 2.0f, "2"},
    {"retyped int to string",
     [](PrefStore& s) {
       s.SetInt("k", 8);
       s.SetString("k", "x");
     },
     -99, -99.0f, "x"},
};

TEST_P(StoreTest, ReadsOfAnotherTypeConvert) {
  for (const Conversion& c : kConversions) {
    SCOPED_TRACE(c.name);
    auto store = Make();
    store->DeleteAll();
    c.write(*store);
    EXPECT_EQ(store->GetInt("k", -99), c.asInt);
    EXPECT_EQ(store->GetFloat("k", -99.0f), c.asFloat);
    EXPECT_EQ(store->GetString("k", "fallback"), c.asString);
  }
}

// ---------------------------------------------------------------------------
// The file store.

TEST(PrefFileTest, ValuesSurviveReopening) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    auto store = PrefStore::Open(path);
    for (size_t i = 0; i < std::size(kInts); ++i) store->SetInt("i" + std::to_string(i), kInts[i]);
    for (size_t i = 0; i < std::size(kFloats); ++i) store->SetFloat("f" + std::to_string(i), kFloats[i]);
    for (size_t i = 0; i < std::size(kStrings); ++i) store->SetString("s" + std::to_string(i), kStrings[i]);
    store->SetInt("deleted", 1);
    store->DeleteKey("deleted");
  }
  auto store = PrefStore::Open(path);
  ASSERT_TRUE(store->persistent());
  EXPECT_EQ(store->backupPath(), "");
  for (size_t i = 0; i < std::size(kInts); ++i) EXPECT_EQ(store->GetInt("i" + std::to_string(i), 7), kInts[i]);
  for (size_t i = 0; i < std::size(kFloats); ++i) EXPECT_EQ(store->GetFloat("f" + std::to_string(i), 7.0f), kFloats[i]);
  for (size_t i = 0; i < std::size(kStrings); ++i)
    EXPECT_EQ(store->GetString("s" + std::to_string(i), "?"), kStrings[i]);
  // The type survives too: a float read back as a string is float text.
  store->SetFloat("typed", 0.5f);
  store.reset();
  store = PrefStore::Open(path);
  EXPECT_EQ(store->GetString("typed"), "0.5");
  EXPECT_FALSE(store->HasKey("deleted"));
}

TEST(PrefFileTest, TwoStoresOnOneFileSeeEachOthersWrites) {
  TempDir dir;
  auto a = PrefStore::Open(dir.File("prefs.db"));
  auto b = PrefStore::Open(dir.File("prefs.db"));
  a->SetInt("k", 1);
  EXPECT_EQ(b->GetInt("k"), 1);
  b->SetString("k", "two");
  EXPECT_EQ(a->GetString("k"), "two");
}

TEST(PrefFileTest, OtherConnectionsSeeABatchOnlyOnceCommitted) {
  TempDir dir;
  auto a = PrefStore::Open(dir.File("prefs.db"));
  auto b = PrefStore::Open(dir.File("prefs.db"));
  PrefStore::Batch batch(*a);
  a->SetInt("x", 1);
  a->SetInt("y", 2);
  EXPECT_FALSE(b->HasKey("x"));
  ASSERT_TRUE(batch.Commit());
  EXPECT_EQ(b->GetInt("x"), 1);
  EXPECT_EQ(b->GetInt("y"), 2);
  auto reopened = PrefStore::Open(dir.File("prefs.db"));
  EXPECT_EQ(reopened->GetInt("y"), 2);
}

// A child process that opens the store at `path` and runs `body` with it
// and the write end of a pipe for its reports; it never returns.
struct ChildWriter {
  pid_t pid = -1;
  int reports = -1;  // the read end of the child's reports
};
template <class Body>
ChildWriter StartChildWriter(const std::string& path, Body body) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    auto store = PrefStore::Open(path);
    body(*store, fds[1]);
    _exit(0);
  }
  close(fds[1]);
  return {pid, fds[0]};
}

// A child writes many keys in one batch and is killed before it commits:
// none of them is in the file, and the file is still a good store.
TEST(PrefFileTest, BatchKilledBeforeCommitLeavesNothing) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  PrefStore::Open(path)->SetString("before", "kept");
  ChildWriter child = StartChildWriter(path, [](PrefStore& store, int reports) {
    PrefStore::Batch batch(store);
    for (int i = 0; i < 300; ++i) store.SetString("batched" + std::to_string(i), std::string(100, 'b'));
    char done = 1;
    if (write(reports, &done, 1) != 1) _exit(1);
    pause();
  });
  ASSERT_GT(child.pid, 0);
  char done = 0;
  ASSERT_EQ(read(child.reports, &done, 1), 1);
  close(child.reports);
  kill(child.pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
  auto store = PrefStore::Open(path);
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->backupPath(), "");
  EXPECT_EQ(store->GetString("before"), "kept");
  for (int i = 0; i < 300; ++i) ASSERT_FALSE(store->HasKey("batched" + std::to_string(i))) << i;
}

// Closing folds the log into the store file even while another connection
// keeps the log open, so a copy of the store file alone holds everything.
TEST(PrefFileTest, AfterCloseTheStoreFileAloneHoldsEverything) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  auto other = PrefStore::Open(path);
  {
    auto store = PrefStore::Open(path);
    for (int i = 0; i < 20; ++i) store->SetInt("k" + std::to_string(i), i);
  }
  EXPECT_EQ(fs::exists(path + "-wal") ? fs::file_size(path + "-wal") : 0u, 0u) << "the log is emptied";
  fs::create_directories(dir.path() / "copy");
  const std::string copy = dir.File("copy/prefs.db");
  fs::copy_file(path, copy);
  auto copied = PrefStore::Open(copy);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(copied->GetInt("k" + std::to_string(i), -1), i);
}

TEST(PrefFileTest, CreatesMissingParentFolders) {
  TempDir dir;
  const std::string path = dir.File("a/b/c/prefs.db");
  auto store = PrefStore::Open(path);
  EXPECT_TRUE(store->persistent());
  store->SetInt("k", 3);
  EXPECT_TRUE(fs::is_regular_file(path));
}

TEST(PrefFileTest, UsesWriteAheadLog) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  auto store = PrefStore::Open(path);
  store->SetInt("k", 1);
  // Bytes 18 and 19 of the header are 2 in a database in WAL mode.
  std::string header = ReadFile(path).substr(0, 20);
  ASSERT_EQ(header.size(), 20u);
  EXPECT_EQ(header.substr(0, 16), std::string("SQLite format 3\0", 16));
  EXPECT_EQ(header[18], 2);
  EXPECT_EQ(header[19], 2);
  EXPECT_TRUE(fs::exists(path + "-wal"));
}

// A child writes keys one by one and reports each finished write over a pipe
// until it is killed. Every write it reported must be in the file afterwards.
TEST(PrefFileTest, EveryReturnedWriteSurvivesSigkill) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  PrefStore::Open(path)->SetString("before", "kept");

  ChildWriter child = StartChildWriter(path, [](PrefStore& store, int reports) {
    for (int32_t i = 0;; ++i) {
      store.SetInt("n" + std::to_string(i), i);
      store.SetString("s" + std::to_string(i), "value " + std::to_string(i));
      if (write(reports, &i, sizeof i) != sizeof i) _exit(1);
    }
  });
  ASSERT_GT(child.pid, 0);
  const int fd = child.reports;

  // Kill it while it is still writing: after a fair number of reports.
  std::vector<int32_t> reported;
  int32_t index;
  while (reported.size() < 40 && read(fd, &index, sizeof index) == sizeof index) reported.push_back(index);
  kill(child.pid, SIGKILL);
  // Reports already in the pipe count too.
  while (read(fd, &index, sizeof index) == sizeof index) reported.push_back(index);
  close(fd);
  int status = 0;
  ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own: " << status;
  ASSERT_GE(reported.size(), 40u);

  LogCapture capture;
  auto store = PrefStore::Open(path);
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->backupPath(), "") << "the killed writer left a damaged file";
  EXPECT_EQ(store->GetString("before"), "kept");
  for (size_t k = 0; k < reported.size(); ++k) {
    int32_t i = reported[k];
    ASSERT_EQ(i, static_cast<int32_t>(k)) << "reports out of order";
    EXPECT_EQ(store->GetInt("n" + std::to_string(i), -1), i);
    EXPECT_EQ(store->GetString("s" + std::to_string(i)), "value " + std::to_string(i));
  }
  EXPECT_EQ(capture.Count("[warning]", {}) + capture.Count("[error]", {}), 0);
  store->SetInt("after", 1);  // and it still takes writes
  EXPECT_EQ(store->GetInt("after"), 1);
}

// Makes a real store file with a few keys, closed again.
void MakeStore(const std::string& path, int keys) {
  auto store = PrefStore::Open(path);
  for (int i = 0; i < keys; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

// Ways a file at the store's path can be unusable. Each is given the path
// and leaves the bad file there.
struct Damage {
  const char* name;
  std::function<void(const std::string&)> make;
};

const Damage kDamage[] = {
    {"garbage bytes",
     [](const std::string& p) {
       std::string bytes;
       for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
       WriteFile(p, bytes);
     }},
    {"text file", [](const std::string& p) { WriteFile(p, "volume=3\nfullscreen=1\n"); }},
    {"database header then garbage",
     [](const std::string& p) { WriteFile(p, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a')); }},
    {"database with a wrecked page",
     [](const std::string& p) {
       MakeStore(p, 200);
       std::string bytes = ReadFile(p);
       ASSERT_GT(bytes.size(), 3 * 4096u);
       for (size_t i = 4096 + 8; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
       WriteFile(p, bytes);
     }},
    {"database with a broken free list",
     [](const std::string& p) {
       // Every row still reads; only the integrity check notices.
       MakeStore(p, 3);
       std::string bytes = ReadFile(p);
       const char trunk[] = {0, 0, 0x03, static_cast<char>(0xe7), 0, 0, 0, 1};  // page 999, one free page
       bytes.replace(32, sizeof trunk, trunk, sizeof trunk);
       WriteFile(p, bytes);
     }},
    {"database cut short",
     [](const std::string& p) {
       MakeStore(p, 200);
       WriteFile(p, ReadFile(p).substr(0, 4096 + 100));
     }},
};

TEST(PrefFileTest, DamagedFileIsMovedAsideAndReplaced) {
  for (const Damage& d : kDamage) {
    SCOPED_TRACE(d.name);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    d.make(path);
    if (::testing::Test::HasFatalFailure()) return;
    // A leftover log next to it goes along with it.
    fs::remove(path + "-shm");
    WriteFile(path + "-wal", "stale log");
    const std::string original = ReadFile(path);

    LogCapture capture;
    auto store = PrefStore::Open(path);
    ASSERT_TRUE(store->persistent());
    const std::string backup = store->backupPath();
    ASSERT_NE(backup, "");
    ASSERT_EQ(backup.substr(0, path.size()), path);
    EXPECT_TRUE(std::regex_match(backup.substr(path.size()), std::regex(R"(\.corrupt-\d{8}-\d{6})"))) << backup;
    EXPECT_EQ(ReadFile(backup), original);
    EXPECT_EQ(ReadFile(backup + "-wal"), "stale log");
    EXPECT_EQ(capture.Count("[warning]", {path, backup}), 1);

    // The fresh store is empty and works, and so does reopening it.
    EXPECT_FALSE(store->HasKey("key0"));
    store->SetInt("fresh", 11);
    store.reset();
    store = PrefStore::Open(path);
    EXPECT_EQ(store->backupPath(), "");
    EXPECT_EQ(store->GetInt("fresh"), 11);
    EXPECT_EQ(ReadFile(backup), original);
  }
}

TEST(PrefFileTest, EmptyFileIsAFreshStoreNotDamage) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  WriteFile(path, "");
  LogCapture capture;
  auto store = PrefStore::Open(path);
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->backupPath(), "");
  store->SetInt("k", 1);
  EXPECT_EQ(store->GetInt("k"), 1);
  EXPECT_EQ(capture.Count("[warning]", {}), 0);
}

TEST(PrefFileTest, SecondDamageDoesNotOverwriteFirstBackup) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  WriteFile(path, std::string(3000, 'A'));
  std::string first = PrefStore::Open(path)->backupPath();
  WriteFile(path, std::string(3000, 'B'));
  std::string second = PrefStore::Open(path)->backupPath();
  ASSERT_NE(first, "");
  ASSERT_NE(second, "");
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadFile(first), std::string(3000, 'A'));
  EXPECT_EQ(ReadFile(second), std::string(3000, 'B'));
}

TEST(PrefFileTest, UnmakeableFileFallsBackToMemory) {
  TempDir dir;
  // The parent "folder" is a regular file, so nothing can be created under it.
  WriteFile(dir.File("blocker"), "not a folder");
  const std::string path = dir.File("blocker/prefs.db");
  LogCapture capture;
  auto store = PrefStore::Open(path);
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(store->backupPath(), "");
  EXPECT_EQ(capture.Count("[error]", {path}), 1);
  store->SetString("k", "still works");
  EXPECT_EQ(store->GetString("k"), "still works");
  EXPECT_EQ(ReadFile(dir.File("blocker")), "not a folder");
}

// Writes a key into the store's log and leaves the log there, as a game
// killed after the write would: the write is in "-wal", not yet in the file.
void WriteIntoTheLog(const std::string& path, const std::string& key, const std::string& value) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = PrefStore::Open(path);
    store->SetString(key, value);
    _exit(store->persistent() ? 0 : 1);  // no close: the log stays as it is
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_GT(fs::file_size(path + "-wal"), 0u);
}

TEST(PrefFileTest, MovedAsideStoreOpensInPlaceWithWhatItsLogHeld) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  MakeStore(path, 3);
  WriteIntoTheLog(path, "in-log", "kept");
  // A broken free list in the file: every row still reads, the check fails.
  std::string bytes = ReadFile(path);
  const char trunk[] = {0, 0, 0x03, static_cast<char>(0xe7), 0, 0, 0, 1};
  bytes.replace(32, sizeof trunk, trunk, sizeof trunk);
  WriteFile(path, bytes);

  const std::string backup = PrefStore::Open(path)->backupPath();
  ASSERT_NE(backup, "");
  EXPECT_TRUE(fs::exists(backup + "-wal"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(backup.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::set<std::string> keys;
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr), SQLITE_OK);
  std::string inLog;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (key == "in-log") inLog = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    keys.insert(key);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  EXPECT_EQ(inLog, "kept");
  EXPECT_EQ(keys, (std::set<std::string>{"in-log", "key0", "key1", "key2"}));
}

// Runs `body` in a child process (with the file-size limit or the user the
// case asks for) and returns what it wrote to the pipe it is given.
std::string InChild(const std::function<void()>& prepare, const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    prepare();
    std::string out = body();
    if (write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  waitpid(child, nullptr, 0);
  return out;
}

// Root may write anything; a read-only case gives up root in its child.
void BecomeAnOrdinaryUser() {
  if (geteuid() != 0) return;
  if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
}

// Ways a good store cannot be written for a while (each leaves the store
// file as it is; `undo` puts things back).
struct PassingFailure {
  const char* name;
  StoreState state;
  const char* says;  // in the reason
  bool withLog;      // a log not yet folded into the file is there too
  std::function<void(const std::string& path)> make;
  std::function<void()> inChild;  // the child's set-up before it opens the store
  std::function<void(const std::string& path)> undo;
};

const PassingFailure kPassingFailures[] = {
    {"a folder where the log goes", StoreState::NotSaving, "prefs.db-wal", false,
     [](const std::string& p) { fs::create_directory(p + "-wal"); }, [] {},
     [](const std::string& p) { fs::remove(p + "-wal"); }},
    {"a write fails while opening", StoreState::NotSaving, "", false, [](const std::string&) {},
     [] {
       signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
       rlimit limit{1024, 1024};
       setrlimit(RLIMIT_FSIZE, &limit);
     },
     [](const std::string&) {}},
    {"a read-only store file", StoreState::ReadOnly, "save file is read-only", true,
     [](const std::string& p) {
       fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     BecomeAnOrdinaryUser,
     [](const std::string& p) { fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write); }},
    {"a read-only data folder", StoreState::ReadOnly, "data folder is read-only", false,
     [](const std::string& p) {
       // The files are the player's own; only the folder is read-only.
       if (geteuid() == 0)
         for (const char* c : {"", "-wal", "-shm"})
           if (fs::exists(p + c) && chown((p + c).c_str(), 65534, 65534) != 0) ADD_FAILURE() << "chown " << p << c;
       fs::permissions(fs::path(p).parent_path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                      fs::perms::others_read | fs::perms::others_exec);
       fs::permissions(fs::path(p).parent_path(),
                       fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                       fs::perm_options::remove);
     },
     BecomeAnOrdinaryUser,
     [](const std::string& p) { fs::permissions(fs::path(p).parent_path(), fs::perms::owner_all); }},
};

// A failure that says nothing about the file keeps it where it is: the game
// runs on a copy of what it holds, says why nothing is saved, never writes to
// it, and the next start uses the file as before.
TEST(PrefFileTest, PassingFailureKeepsTheFileAndRunsOnACopy) {
  for (const PassingFailure& f : kPassingFailures) {
    SCOPED_TRACE(f.name);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    MakeStore(path, 5);
    WriteIntoTheLog(path, "in-log", "kept");
    if (::testing::Test::HasFatalFailure()) return;
    if (!f.withLog) PrefStore::Open(path).reset();  // a clean close: the log is in the file
    fs::permissions(dir.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    f.make(path);
    const std::string file = ReadFile(path), log = fs::is_regular_file(path + "-wal") ? ReadFile(path + "-wal") : "";

    std::string report = InChild(f.inChild, [&] {
      auto store = PrefStore::Open(path);
      StoreStatus st = store->status();
      std::string out = std::to_string(static_cast<int>(st.state)) + "|" + st.reason + "|" + store->backupPath() + "|" +
                        store->GetString("key4") + "|" + store->GetString("in-log") + "|";
      store->SetString("key4", "changed");
      store->SetString("new", "memory only");
      return out + store->GetString("key4") + "|" + store->GetString("new");
    });
    f.undo(path);
    std::vector<std::string> parts;
    size_t at = 0;
    for (size_t bar; (bar = report.find('|', at)) != std::string::npos; at = bar + 1)
      parts.push_back(report.substr(at, bar - at));
    parts.push_back(report.substr(at));
    ASSERT_EQ(parts.size(), 7u) << report;
    EXPECT_EQ(parts[0], std::to_string(static_cast<int>(f.state))) << report;
    EXPECT_NE(parts[1].find(f.says), std::string::npos) << parts[1];
    EXPECT_FALSE(parts[1].empty());
    EXPECT_EQ(parts[2], "") << "moved aside";
    EXPECT_EQ(parts[3], std::string(200, 'a' + 4)) << "the saved values are shown";
    EXPECT_EQ(parts[5], "changed") << "writes are kept in memory";
    EXPECT_EQ(parts[6], "memory only");
    EXPECT_EQ(parts[4], "kept") << "what the log holds is read too";

    EXPECT_TRUE(ReadFile(path) == file) << "the store file is left as it was";
    EXPECT_TRUE(log.empty() || ReadFile(path + "-wal") == log) << "and so is its log";
    for (const auto& entry : fs::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();

    // The next start, with the cause gone, has the profile as it was saved.
    auto store = PrefStore::Open(path);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->GetString("key4"), std::string(200, 'a' + 4));
    EXPECT_EQ(store->GetString("in-log"), "kept");
    EXPECT_FALSE(store->HasKey("new"));
  }
}

// ---------------------------------------------------------------------------
// The facade.

TEST(PlayerPrefsTest, DefaultsToMemoryAndFollowsTheInstalledStore) {
  TempDir dir;
  PlayerPrefs::SetStore(nullptr);
  EXPECT_FALSE(PlayerPrefs::Store().persistent());
  PlayerPrefs::SetInt("default", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("default"), 1);

  auto file = PrefStore::Open(dir.File("prefs.db"));
  PlayerPrefs::SetStore(file.get());
  EXPECT_EQ(&PlayerPrefs::Store(), file.get());
  EXPECT_FALSE(PlayerPrefs::HasKey("default"));
  PlayerPrefs::SetInt("i", 4);
  PlayerPrefs::SetFloat("f", 1.5f);
  PlayerPrefs::SetString("s", "x");
  EXPECT_EQ(file->GetInt("i"), 4);
  EXPECT_EQ(file->GetFloat("f"), 1.5f);
  EXPECT_EQ(file->GetString("s"), "x");
  PlayerPrefs::DeleteKey("i");
  EXPECT_FALSE(file->HasKey("i"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(file->HasKey("f"));

  PlayerPrefs::SetStore(nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("default"), 1);  // the default store kept its value
  PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace rf
