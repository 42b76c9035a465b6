// The game as the executable runs it (Main and Game): the summary line and
// its state hash for a seed, bad options or bad content stopping the game
// with the reason and an exit code, and the save in its data folder: one
// copy of the game per folder, a first launch that is all or nothing, a
// store file that is the whole save after a clean exit, and a save that
// cannot be written kept as it is while the player is told.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "platform/prefs.h"
#include "support/run_command.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int code;
  std::string out;
};

// A fresh data folder of the running test's own (`suffix` tells apart
// several in one test).
std::string TestDataDir(const std::string& suffix = "") {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string dir = std::string(RINGFIRE_TEST_TMP) + "/exe-" + info->test_suite_name() + "." + info->name() + suffix;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

Result RunGame(const std::string& args, const std::string& dataDir) {
  std::string cmd = std::string(RINGFIRE_BINARY) + " --data-dir " + dataDir + " " + args + " 2>&1";
  auto [code, out] = rf::testing_support::RunCommand(cmd);
  return {code, out};
}

Result RunGame(const std::string& args) { return RunGame(args, TestDataDir()); }

// The summary line (a sanitizer build may print its report after it).
nlohmann::json LastJsonLine(const std::string& out) {
  size_t start = rf::testing_support::LastJsonLineStart(out);
  return nlohmann::json::parse(out.substr(start, out.find('\n', start) - start));
}

TEST(Executable, SameSeedSameHashOtherSeedOtherHash) {
  auto a = RunGame("--headless --frames 300 --summary --seed 5");
  auto b = RunGame("--headless --frames 300 --summary --seed 5");
  auto c = RunGame("--headless --frames 300 --summary --seed 6");
  ASSERT_EQ(a.code, 0) << a.out;
  auto ja = LastJsonLine(a.out), jb = LastJsonLine(b.out), jc = LastJsonLine(c.out);
  EXPECT_EQ(ja["frames"], 300);
  EXPECT_NEAR(ja["game_time"].get<double>(), 5.0, 1e-3);
  EXPECT_TRUE(ja.contains("scene"));
  EXPECT_EQ(ja["state_hash"], jb["state_hash"]);
  EXPECT_NE(ja["state_hash"], jc["state_hash"]);
}

// --chapter starts a run of that chapter (or of the endless mode) at once,
// and the journal of such a run replays it without being told again. The
// seed is one whose bot lives through the minute in both.
TEST(Executable, AChapterChosenOnTheCommandLineIsPlayedAndReplayed) {
  struct Case {
    const char* chapter;
    const char* onlyThere;  // a type whose first stage of the chapter has it, and the first chapter's does not
  };
  const Case cases[] = {{"3", "ClusterPhantom"}, {"endless", "FireMortarPhantom"}};
  for (const Case& c : cases) {
    std::string journal = TestDataDir(std::string("-journal-") + c.chapter) + "/run.journal";
    auto played = RunGame(
        std::string("--headless --bot --seed 3 --seconds 60 --summary --chapter ") + c.chapter + " --record " + journal,
        TestDataDir(std::string("-") + c.chapter));
    ASSERT_EQ(played.code, 0) << played.out;
    auto j = LastJsonLine(played.out);
    EXPECT_EQ(j["scene"], "GamePlay") << c.chapter;
    EXPECT_TRUE(j["kills_by_type"].contains(c.onlyThere)) << c.chapter << ": " << j["kills_by_type"].dump();
    auto again = RunGame("--headless --seconds 60 --summary --replay " + journal,
                         TestDataDir(std::string("-replay-") + c.chapter));
    ASSERT_EQ(again.code, 0) << again.out;
    EXPECT_EQ(LastJsonLine(again.out)["state_hash"], j["state_hash"]) << c.chapter;
  }
}

// In a window the devices' keys are read before the bot's hands every
// frame: its Confirm taps must still click, so it starts a run from the menu.
// The game gets a display of its own, where no other test's window takes the
// focus away (which would stop its time).
TEST(Executable, TheBotStartsARunInAWindowToo) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  std::string cmd = "xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(RINGFIRE_BINARY) + " --data-dir " +
                    TestDataDir() + " --bot --frames 300 --summary 2>&1";
  auto [code, out] = rf::testing_support::RunCommand(cmd);
  ASSERT_EQ(code, 0) << out;
  auto j = LastJsonLine(out);
  EXPECT_GE(j["runs"].get<int>(), 1) << j.dump();
  EXPECT_EQ(j["scene"], "GamePlay");
}

TEST(Executable, BadOptionsExitWithCodeTwoAndSayWhy) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"--frobnicate", "unknown option \"--frobnicate\""},
      {"--seed banana", "--seed: \"banana\" is not a whole number"},
      {"--frames -3", "--frames: \"-3\""},
      {"--seconds", "--seconds needs a value"},
      {"--frames 1 --seconds 1", "not both"},
      {"--headless --screenshot x.png", "--screenshot needs the window"},
      {"--screenshot /no/such/folder/x.png", "--screenshot: cannot write \"/no/such/folder/x.png\""},
      {"--frames 1 --screenshot /", "it is a folder"},
      {"--headless --frames 1 --scene Nowhere", "no scene named \"Nowhere\""},
      {"--headless --frames 1 --chapter 99", "--chapter: 99 is past the last chapter"},
  };
  for (const Case& c : cases) {
    auto r = RunGame(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << " printed: " << r.out;
  }
}

TEST(Executable, BadContentStopsWithTheFileNamed) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(RINGFIRE_TEST_TMP) / "bad-content";
  fs::remove_all(dir);
  fs::create_directories(dir.parent_path());  // the test's own folder, whatever ran before it
  fs::copy(RINGFIRE_CONTENT_DIR, dir, fs::copy_options::recursive);
  fs::create_directories(dir / "templates");
  std::ofstream(dir / "templates" / "zz_broken.json") << R"({"components": [{"type": "NoSuchThing"}]})";
  auto r = RunGame("--headless --frames 1 --content " + dir.string());
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.out.find("zz_broken.json: components[0].type: unknown component type \"NoSuchThing\""), std::string::npos)
      << r.out;
}

// Starts the game headless on `dataDir` in the background, its output thrown away.
pid_t StartGame(const std::string& dataDir, const std::string& frames) {
  pid_t pid = fork();
  if (pid == 0) {
    FILE* null = std::fopen("/dev/null", "w");
    if (null) {
      dup2(fileno(null), 1);
      dup2(fileno(null), 2);
    }
    execl(RINGFIRE_BINARY, RINGFIRE_BINARY, "--headless", "--frames", frames.c_str(), "--data-dir", dataDir.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Waits until `pred` holds, for at most `seconds`, looking every `step`.
template <class Pred>
bool WaitFor(Pred pred, double seconds, std::chrono::microseconds step = std::chrono::microseconds(5000)) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(step);
  }
  return true;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Executable, ASecondCopyOnTheSameDataFolderStops) {
  const std::string dir = TestDataDir();
  pid_t first = StartGame(dir, "1000000");
  ASSERT_GT(first, 0);
  // The folder is taken before the store is opened.
  bool started = WaitFor([&] { return fs::exists(dir + "/prefs.sqlite"); }, 60);
  if (!started) kill(first, SIGKILL);
  ASSERT_TRUE(started) << "the first copy never opened its store";
  EXPECT_NE(ReadAll(dir + "/ringfire.lock").find(std::to_string(first)), std::string::npos) << "it holds the lock";

  const std::string logBefore = ReadAll(dir + "/ringfire.log");
  auto second = RunGame("--headless --frames 5", dir);
  EXPECT_EQ(second.code, 2) << second.out;
  EXPECT_NE(second.out.find("is in use by another copy of the game"), std::string::npos) << second.out;
  EXPECT_NE(second.out.find(dir), std::string::npos) << "names the folder: " << second.out;
  EXPECT_EQ(second.out.find("preference store"), std::string::npos) << "never opened the store: " << second.out;
  EXPECT_EQ(ReadAll(dir + "/ringfire.log").substr(0, logBefore.size()), logBefore);

  auto elsewhere = RunGame("--headless --frames 5", TestDataDir("-other"));
  EXPECT_EQ(elsewhere.code, 0) << "a copy with its own folder runs alongside: " << elsewhere.out;

  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  auto after = RunGame("--headless --frames 5", dir);
  EXPECT_EQ(after.code, 0) << "a killed copy lets go of the folder: " << after.out;
}

// The keys a first launch writes, starting guns included.
const char* const kFirstLaunchKeys[] = {"MUSIC_VOLUME",
                                        "SFX_VOLUME",
                                        "DAMAGE_COUNTER_ACTIVATION",
                                        "AUTO_AIM_ACTIVATION",
                                        "CAMERA_SHAKE_ACTIVITION",
                                        "WIDTH_RESOLATION",
                                        "HEIGHT_RESOLATION",
                                        "RESOLATION_LEVEL",
                                        "RevolverIS_UNLOCKED",
                                        "CRYSTAL_NUMBER"};

// How many commits the store's write-ahead log holds: a frame whose header
// (24 bytes, after the log's own 32) gives a page count is a commit.
int CommitsInLog(const std::string& path) {
  std::string log = ReadAll(path);
  if (log.size() < 32) return 0;
  auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(log[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(log[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(log[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(log[at + 3]));
  };
  size_t frame = 24 + u32(8);
  int commits = 0;
  for (size_t at = 32; at + frame <= log.size(); at += frame) commits += u32(at + 4) != 0;
  return commits;
}

// Killed at random moments around its first launch, the game leaves either
// every default (with "FIRST_START") or none of them, never a part. The
// store's first commit makes its table; the kill comes at a random moment
// after that one (anywhere up to and through the first launch) or after the
// next one (in the few milliseconds the first launch's writes take).
TEST(Executable, AFirstLaunchKilledAnywhereLeavesAllDefaultsOrNone) {
  std::mt19937 random(20240501);
  int none = 0, all = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string dir = TestDataDir("-" + std::to_string(round));
    const std::string log = dir + "/prefs.sqlite-wal";
    const int after = round % 3 == 0 ? 1 : 2;
    const int delayUs = std::uniform_int_distribution<int>(0, after == 1 ? 150000 : 8000)(random);
    pid_t game = StartGame(dir, "1000000");
    ASSERT_GT(game, 0);
    bool reached = WaitFor([&] { return CommitsInLog(log) >= after; }, 60, std::chrono::microseconds(100));
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    ASSERT_TRUE(reached);

    auto store = rf::PrefStore::Open(dir + "/prefs.sqlite");
    ASSERT_TRUE(store->persistent());
    std::string missing, present;
    for (const char* key : kFirstLaunchKeys) (store->HasKey(key) ? present : missing) += std::string(" ") + key;
    if (store->GetInt("FIRST_START") == 1) {
      EXPECT_EQ(missing, "") << "FIRST_START is there, these are not";
      EXPECT_EQ(store->GetInt("CRYSTAL_NUMBER"), 100);
      ++all;
    } else {
      EXPECT_EQ(present, "") << "FIRST_START is not there, these are";
      ++none;
    }
  }
  std::cout << "kills before the first launch was stored: " << none << ", after: " << all << "\n";
}

// A first launch stores the display's size as the player's resolution: in a
// windowed run the desktop's own (read before the window opens, here a
// 1600 x 900 screen of its own), without a window 1920 x 1080.
TEST(Executable, AFirstLaunchStoresTheDisplaysSize) {
  struct Case {
    const char* what;
    std::string before, args;
    int width, height;
  };
  const Case cases[] = {
      {"headless", "", "--headless --frames 2", 1920, 1080},
      {"windowed", "timeout 120 xvfb-run -a -s \"-screen 0 1600x900x24\" ", "--frames 2", 1600, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = TestDataDir(std::string("-") + c.what);
    std::string cmd = c.before + RINGFIRE_BINARY + " --data-dir " + dir + " " + c.args + " 2>&1";
    auto [code, out] = rf::testing_support::RunCommand(cmd);
    ASSERT_EQ(code, 0) << out;
    auto store = rf::PrefStore::Open(dir + "/prefs.sqlite");
    EXPECT_EQ(store->GetInt("WIDTH_RESOLATION"), c.width) << out;
    EXPECT_EQ(store->GetInt("HEIGHT_RESOLATION"), c.height) << out;
  }
}

// After a clean exit the store file alone is the whole profile, also when
// something else (a backup tool, a file viewer) had the store open meanwhile.
TEST(Executable, AfterACleanExitTheStoreFileAloneIsTheWholeProfile) {
  for (bool otherReader : {false, true}) {
    SCOPED_TRACE(otherReader ? "with another connection open" : "alone");
    const std::string dir = TestDataDir(otherReader ? "-reader" : "-alone");
    std::unique_ptr<rf::PrefStore> reader;
    if (otherReader) reader = rf::PrefStore::Open(dir + "/prefs.sqlite");
    auto run = RunGame("--headless --frames 30", dir);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(fs::exists(dir + "/prefs.sqlite-wal") ? fs::file_size(dir + "/prefs.sqlite-wal") : 0u, 0u);

    const std::string copy = TestDataDir(otherReader ? "-reader-copy" : "-alone-copy");
    fs::copy_file(dir + "/prefs.sqlite", copy + "/prefs.sqlite");
    auto store = rf::PrefStore::Open(copy + "/prefs.sqlite");
    EXPECT_EQ(store->GetInt("FIRST_START"), 1);
    for (const char* key : kFirstLaunchKeys) EXPECT_TRUE(store->HasKey(key)) << key;
    EXPECT_EQ(store->GetInt("CRYSTAL_NUMBER"), 100);
  }
}

// A save that cannot be written for now (here a folder where SQLite keeps
// its log) is played as it is, the player is told, and nothing is moved or
// lost: the next start saves again.
TEST(Executable, ASaveThatCannotBeWrittenIsPlayedAsItIsAndKept) {
  const std::string dir = TestDataDir();
  const std::string file = dir + "/prefs.sqlite";
  ASSERT_EQ(RunGame("--headless --frames 5", dir).code, 0);
  rf::PrefStore::Open(file)->SetInt("CRYSTAL_NUMBER", 777);
  fs::create_directory(file + "-wal");
  const std::string saved = ReadAll(file);

  auto run = RunGame("--headless --scene GamePlay --frames 30 --summary", dir);
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("Progress is not being saved: \"prefs.sqlite-wal\" next to the save file is not a file"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(LastJsonLine(run.out)["banked_crystals"], 777) << "the saved profile is played";
  EXPECT_TRUE(ReadAll(file) == saved) << "the store file is left as it was";
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();

  fs::remove(file + "-wal");
  auto next = RunGame("--headless --scene GamePlay --frames 30 --summary", dir);
  ASSERT_EQ(next.code, 0) << next.out;
  EXPECT_EQ(next.out.find("Progress is not being saved"), std::string::npos) << next.out;
  EXPECT_EQ(LastJsonLine(next.out)["banked_crystals"], 777);
}

// Numbers that once crashed, hung or exhausted the game (a grid cell index
// from an infinite width, a heart per hit point, a shot per bullet, a drop
// per crystal) are refused before a frame runs, with the file, the field and
// the range named; so is a number past a double, which the parser used to
// report as an unexpected error (exit 2) without the file.
TEST(Executable, NumbersNoGameCanHoldStopWithTheFileFieldAndRange) {
  namespace fs = std::filesystem;
  struct Case {
    const char* file;       // under templates/
    const char* component;  // the first of this type in the file gets the field
    const char* field;
    const char* value;  // JSON text
    const char* says;
  };
  const Case cases[] = {
      {"player.json", "CircleCollider", "radius", "1e9",
       "components[2] (CircleCollider): radius: 1000000000.0 is "
       "outside the allowed range [0, 1000]"},
      {"player.json", "Player", "InitMaxHP", "1e9",
       "InitMaxHP: 1000000000.0 is outside the allowed range [0.01, 1000]"},
      {"revolver.json", "Revolver", "initNumberOfBulletPerShot", "1000000000",
       "initNumberOfBulletPerShot: 1000000000 is outside the allowed range [0, 100]"},
      {"enemy_grunt.json", "Enemy", "initCrystalNumberCanDrop", "100000000",
       "initCrystalNumberCanDrop: 100000000 is outside the allowed range [0, 100]"},
      {"enemy_grunt.json", "NavAgent", "speed", "1e308", "speed: 1e+308 is outside the allowed range [0, 1000]"},
      {"enemy_grunt.json", "CircleCollider", "offset", "[0, -1e308]", "offset: y: -1e+308 is outside"},
      {"enemy_grunt.json", "", "scale", "[1e9, 1]", "enemy_grunt.json: scale: x: 1000000000.0 is outside"},
      {"revolver.json", "Revolver", "initKnockbackPower", "1e999", "revolver.json: not valid JSON: "},
  };
  for (const Case& c : cases) {
    fs::path dir = fs::path(RINGFIRE_TEST_TMP) / "numbers-no-game-can-hold";
    fs::remove_all(dir);
    fs::create_directories(dir.parent_path());
    fs::copy(RINGFIRE_CONTENT_DIR, dir, fs::copy_options::recursive);
    fs::path file = dir / "templates" / c.file;
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(std::ifstream(file));
    nlohmann::ordered_json* target = &j;
    if (*c.component)
      for (auto& comp : j["components"])
        if (comp["type"] == c.component) {
          target = &comp;
          break;
        }
    (*target)[c.field] = "@@value@@";
    std::string text = j.dump(2);
    text.replace(text.find("\"@@value@@\""), 11, c.value);
    std::ofstream(file) << text;
    auto r = RunGame("--headless --scene GamePlay --frames 1 --content " + dir.string());
    EXPECT_EQ(r.code, 3) << c.field << ": " << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.field << " printed: " << r.out;
  }
}

}  // namespace
