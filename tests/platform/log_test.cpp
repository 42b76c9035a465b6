/*
 * Checks where a log line ends up: in the in-memory capture, in a file and on stderr, each
 * switched separately. The level set for stderr holds back lines there but not from the other two.
 * These settings belong to the whole process, so the fixture puts them back before and after each
 * test and gives each test its own directory. Most tests write a few lines, then compare the
 * captured or re-read text, and the last one does so with several threads writing at once.
 */
#include "platform/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace rf::log {
namespace {

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id keep runs that go on side by side out of each other's
    // files.
    dir_ = fs::path(RINGFIRE_TEST_TMP) / "log" / (std::string(info->name()) + "." + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Reset();
  }
  void TearDown() override {
    // Reset comes first so that the log lets go of its file before the directory is removed. The
    // error code keeps a failed removal from throwing.
    Reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static void Reset() {
    SetFile("");
    SetStderrLevel(Level::Info);
    SetCapture(false);
    ClearCaptured();
  }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// Pairs each level with its named function, so both ways of writing can be held to the same
// prefix.
struct LevelCase {
  Level level;
  void (*write)(std::string_view);
  const char* prefix;
};

const LevelCase kLevels[] = {
    {Level::Info, Info, "[info] "},
    {Level::Warning, Warning, "[warning] "},
    {Level::Error, Error, "[error] "},
};

TEST_F(LogTest, EachLevelHasItsPrefix) {
  SetStderrLevel(Level::Error);  // keep the test output quiet
  SetCapture(true);
  for (const LevelCase& c : kLevels) {
    ClearCaptured();
    c.write("via the named function");
    Write(c.level, "via Write");
    EXPECT_EQ(Captured(), (std::vector<std::string>{std::string(c.prefix) + "via the named function",
                                                    std::string(c.prefix) + "via Write"}));
  }
}

TEST_F(LogTest, CaptureOnlyWhileOnAndKeepsTheLatestLines) {
  SetStderrLevel(Level::Error);
  Info("before capture");
  SetCapture(true);
  for (int i = 0; i < 1500; ++i) Info("line " + std::to_string(i));
  SetCapture(false);
  Info("after capture");
  // Turning capture off keeps what was gathered. Of 1500 lines the latest 1000 remain, 500 to
  // 1499, and the lines written before and after capture are absent.
  std::vector<std::string> lines = Captured();
  ASSERT_EQ(lines.size(), 1000u);
  EXPECT_EQ(lines.front(), "[info] line 500");
  EXPECT_EQ(lines.back(), "[info] line 1499");
  ClearCaptured();
  EXPECT_TRUE(Captured().empty());
}

TEST_F(LogTest, FileGetsTimestampedLinesAppended) {
  const std::string path = File("ringfire.log");
  { std::ofstream(path) << "from an earlier run\n"; }
  SetStderrLevel(Level::Error);  // the file gets every level regardless
  ASSERT_TRUE(SetFile(path));
  Info("one");
  Warning("two");
  Error("three");
  // An empty path stops writing to the file and counts as success. It also comes before the read,
  // so the file is finished by then.
  ASSERT_TRUE(SetFile(""));
  Info("not in the file");

  std::vector<std::string> lines = ReadLines(path);
  // The earlier line plus three new ones: opening did not truncate the file, and the line logged
  // after it was let go is missing.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "from an earlier run");
  const std::string stamp = R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} )";
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(stamp + R"(\[info\] one)"))) << lines[1];
  EXPECT_TRUE(std::regex_match(lines[2], std::regex(stamp + R"(\[warning\] two)"))) << lines[2];
  EXPECT_TRUE(std::regex_match(lines[3], std::regex(stamp + R"(\[error\] three)"))) << lines[3];

  // Opening it again appends after what is there.
  ASSERT_TRUE(SetFile(path));
  Info("four");
  SetFile("");
  lines = ReadLines(path);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[4].find("[info] four"), std::string::npos);
}

TEST_F(LogTest, UnopenableFileIsRefused) {
  SetStderrLevel(Level::Error);
  SetCapture(true);
  // A plain file stands where the path needs a directory, so the open fails whatever permissions
  // the user running the tests has.
  std::ofstream(File("blocker")) << "x";
  EXPECT_FALSE(SetFile(File("blocker/ringfire.log")));
  std::vector<std::string> lines = Captured();
  // The refusal is itself logged, as one line naming the path, so a bad setting can be traced.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(File("blocker/ringfire.log")), std::string::npos);
}

// Runs `body` with the process's stderr sent to a file and returns what it wrote.
std::string StderrOf(const std::string& file, void (*body)()) {
  // Text already buffered must go to the real stderr before descriptor 2 is switched, or it would
  // be counted as the body's output.
  std::fflush(stderr);
  // Keeps a second descriptor for the real stderr, as dup2 below closes what 2 refers to.
  int saved = dup(2);
  FILE* sink = std::fopen(file.c_str(), "w");
  dup2(fileno(sink), 2);
  body();
  // Flushed while 2 still points at the file. After the restore, leftover text would go to the
  // terminal and be missing from the result.
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::fclose(sink);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(LogTest, StderrLevelFiltersStderrButNotTheCapture) {
  struct Case {
    Level threshold;
    const char* expected;
  };
  const Case cases[] = {
      {Level::Info, "[info] i\n[warning] w\n[error] e\n"},
      {Level::Warning, "[warning] w\n[error] e\n"},
      {Level::Error, "[error] e\n"},
  };
  SetCapture(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.threshold));
    ClearCaptured();
    SetStderrLevel(c.threshold);
    // StderrOf takes a plain function pointer, so this lambda cannot capture anything.
    std::string out = StderrOf(File("stderr.txt"), [] {
      Info("i");
      Warning("w");
      Error("e");
    });
    EXPECT_EQ(out, c.expected);
    // All three lines are captured at every threshold, even when stderr shows only the error.
    EXPECT_EQ(Captured().size(), 3u);
  }
}

TEST_F(LogTest, LinesFromManyThreadsStayWhole) {
  const std::string path = File("threads.log");
  SetStderrLevel(Level::Error);
  ASSERT_TRUE(SetFile(path));
  SetCapture(true);
  constexpr int kThreads = 8, kLines = 100;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      // Each thread pads its lines with its own letter, 'a' for thread 0 up to 'h' for thread 7,
      // so a piece of another thread's line would stand out.
      for (int i = 0; i < kLines; ++i)
        Info("thread " + std::to_string(t) + " line " + std::to_string(i) + " " + std::string(100, 'a' + t));
    });
  // Every writer has to finish before the file is let go, or its last lines would be lost.
  for (auto& th : threads) th.join();
  SetFile("");

  std::vector<std::string> lines = ReadLines(path);
  ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
  std::set<std::string> seen;
  // One captured letter followed by 99 repeats of it makes exactly the 100 letters of padding; a
  // mixed or cut line does not match.
  const std::regex shape(R"(\S+ \S+ \[info\] thread (\d) line (\d+) ([a-z])\3{99})");
  for (const std::string& line : lines) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
    EXPECT_EQ(m[3].str()[0], 'a' + std::stoi(m[1].str())) << line;
    // Keys such as "3/42" are unique to a thread and line, so 800 of them in 800 lines means none
    // was lost or doubled.
    seen.insert(m[1].str() + "/" + m[2].str());
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kLines));
  // 800 lines stay under the 1000 that the capture keeps, so none has been pushed out.
  EXPECT_EQ(Captured().size(), static_cast<size_t>(kThreads * kLines));
}

}  // namespace
}  // namespace rf::log
