// Mutated content against the real game: whatever a mod does to the content
// files, the game either runs or stops with the bad file named (exit 3),
// never a signal, a sanitizer report or a hang.
//
// Each case copies the shipped content, changes one file in one of the ways
// that break games (extreme or overflowing numbers, a value of another type,
// a deleted or repeated key, deep nesting, an emptied list, a cut-off file)
// and plays the gameplay scene with the autoplayer for a few seconds, with a
// data folder of its own. A case depends only on the seed and its number:
// RINGFIRE_FUZZ_SEED and RINGFIRE_FUZZ_CASES pick others, and a failing case
// keeps its folder and prints the command that repeats it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;  // keeps the files' order of fields

constexpr const char* kPlaceholder = "@@mutation@@";
constexpr const char* kDuplicateKey = "@@duplicate@@";
constexpr auto kTimeLimit = std::chrono::seconds(30);
constexpr int kDefaultCases = 240;
constexpr unsigned long long kDefaultSeed = 20240611;

unsigned long long EnvNumber(const char* name, unsigned long long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One changed file of the content folder and what was done to it.
struct Mutation {
  fs::path file;  // relative to the content folder
  std::string what;
  std::string text;
};

// Makes the mutation of one case from the shipped files.
class Mutator {
 public:
  Mutator(const std::vector<fs::path>& files, unsigned long long seed) : files_(files), rng_(seed) {}

  Mutation Make() {
    Mutation m;
    m.file = files_[Pick(files_.size())];
    std::string text = ReadFile(fs::path(RINGFIRE_CONTENT_DIR) / m.file);
    Json doc = Json::parse(text);
    std::vector<Json::json_pointer> nodes, numbers, members, lists;
    Collect(doc, Json::json_pointer(), nodes, numbers, members, lists);
    switch (Pick(10)) {
      case 0:
      case 1:
      case 2:
      case 3:  // numbers are what most content is made of
        if (!numbers.empty()) return Replace(m, doc, numbers, OneOf(kExtremes), "an extreme number");
        [[fallthrough]];
      case 4:
        if (!numbers.empty()) return Replace(m, doc, numbers, OneOf({"1e999", "-1e999"}), "an overflowing number");
        [[fallthrough]];
      case 5:
        return Replace(m, doc, nodes, OneOf(kOtherTypes), "a value of another type");
      case 6:
        if (!members.empty()) return DeleteOrRepeat(m, doc, members);
        [[fallthrough]];
      case 7:
        if (!lists.empty()) return Replace(m, doc, lists, "[]", "an emptied list");
        [[fallthrough]];
      case 8: {
        std::size_t depth = Pick(2) ? 65 + Pick(100) : 150000;
        std::string deep = std::string(depth, '[') + std::string(depth, ']');
        return Replace(m, doc, nodes, deep, std::to_string(depth) + " nested lists");
      }
      default: {
        std::size_t at = Pick(text.size());
        m.text = text.substr(0, at);
        m.what = "cut off after " + std::to_string(at) + " of " + std::to_string(text.size()) + " bytes";
        return m;
      }
    }
  }

 private:
  static inline const std::vector<std::string> kExtremes = {"0",
                                                            "-1",
                                                            "1e9",
                                                            "-1e9",
                                                            "1e308",
                                                            "-1e308",
                                                            "2147483648",
                                                            "-2147483649",
                                                            "1e-300",
                                                            "4294967296",
                                                            "18446744073709551615",
                                                            "123456789012345678901234567890",
                                                            "0.5",
                                                            "1e38"};
  static inline const std::vector<std::string> kOtherTypes = {
      "\"x\"", "\"\"", "[]", "{}", "null", "true", "7", "[1, 2, 3]", "{\"x\": 1}", "[\"#ffffff\", 2]"};

  std::size_t Pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  std::string OneOf(const std::vector<std::string>& options) { return options[Pick(options.size())]; }

  static void Collect(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& nodes,
                      std::vector<Json::json_pointer>& numbers, std::vector<Json::json_pointer>& members,
                      std::vector<Json::json_pointer>& lists) {
    nodes.push_back(at);
    if (j.is_number()) numbers.push_back(at);
    if (j.is_array()) {
      lists.push_back(at);
      for (std::size_t i = 0; i < j.size(); ++i) Collect(j[i], at / i, nodes, numbers, members, lists);
    }
    if (j.is_object())
      for (auto it = j.begin(); it != j.end(); ++it) {
        members.push_back(at / it.key());
        Collect(it.value(), at / it.key(), nodes, numbers, members, lists);
      }
  }

  // Puts `raw` (JSON text, which may be what no parser accepts) at one of `where`.
  Mutation Replace(Mutation m, Json doc, const std::vector<Json::json_pointer>& where, const std::string& raw,
                   const std::string& what) {
    const Json::json_pointer& at = where[Pick(where.size())];
    doc[at] = kPlaceholder;
    m.text = doc.dump(2);
    m.text.replace(m.text.find(std::string("\"") + kPlaceholder + "\""), std::string(kPlaceholder).size() + 2, raw);
    m.what = what + " " + (raw.size() > 40 ? raw.substr(0, 40) + "..." : raw) + " at \"" + at.to_string() + "\"";
    return m;
  }

  Mutation DeleteOrRepeat(Mutation m, Json doc, const std::vector<Json::json_pointer>& members) {
    const Json::json_pointer& at = members[Pick(members.size())];
    Json& parent = doc[at.parent_pointer()];
    std::string key = at.back();
    if (Pick(2)) {
      parent.erase(key);
      m.text = doc.dump(2);
      m.what = "deleted \"" + at.to_string() + "\"";
    } else {
      // The same key twice, the second time with another value.
      parent[kDuplicateKey] = Json::array();
      m.text = doc.dump(2);
      m.text.replace(m.text.find(std::string("\"") + kDuplicateKey + "\""), std::string(kDuplicateKey).size() + 2,
                     Json(key).dump());
      m.what = "repeated \"" + at.to_string() + "\" with []";
    }
    return m;
  }

  const std::vector<fs::path>& files_;
  std::mt19937_64 rng_;
};

// A run of the game executable, its output going to a file.
struct GameRun {
  pid_t pid = -1;
  std::chrono::steady_clock::time_point started;
  int status = 0;
  bool timedOut = false;
};

std::string Game() {
  const char* other = std::getenv("RINGFIRE_FUZZ_GAME");  // another build of the game, to compare
  return other && *other ? other : RINGFIRE_BINARY;
}

std::vector<std::string> GameArgs(const fs::path& dir) {
  return {Game(),
          "--headless",
          "--scene",
          "GamePlay",
          "--bot",
          "--frames",
          "240",
          "--content",
          (dir / "content").string(),
          "--data-dir",
          (dir / "data").string()};
}

GameRun Start(const fs::path& dir) {
  std::vector<std::string> args = GameArgs(dir);
  std::string out = (dir / "output.txt").string();
  GameRun r;
  r.started = std::chrono::steady_clock::now();
  r.pid = fork();
  if (r.pid == 0) {
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return r;
}

// Whether the run has ended (killing it once past the time limit).
bool Ended(GameRun& r) {
  if (waitpid(r.pid, &r.status, WNOHANG) == r.pid) return true;
  if (std::chrono::steady_clock::now() - r.started > kTimeLimit) {
    kill(r.pid, SIGKILL);
    waitpid(r.pid, &r.status, 0);
    r.timedOut = true;
    return true;
  }
  return false;
}

// What is wrong with how the run ended, or "".
std::string Verdict(const GameRun& r, const std::string& output) {
  if (r.timedOut) return "still running after " + std::to_string(kTimeLimit.count()) + " s (killed)";
  if (WIFSIGNALED(r.status)) return "killed by signal " + std::to_string(WTERMSIG(r.status));
  int code = WEXITSTATUS(r.status);
  if (code == 0) return "";
  if (code != 3) return "exit code " + std::to_string(code);
  if (output.find("bad content") == std::string::npos || output.find(".json") == std::string::npos)
    return "exit code 3 without a content file named";
  return "";
}

TEST(ContentFuzz, MutatedContentRunsOrStopsWithTheFileNamedNeverCrashesOrHangs) {
  const unsigned long long seed = EnvNumber("RINGFIRE_FUZZ_SEED", kDefaultSeed);
  const int cases = static_cast<int>(EnvNumber("RINGFIRE_FUZZ_CASES", kDefaultCases));
  const fs::path root = fs::path(RINGFIRE_TEST_TMP) / "content-fuzz";
  fs::remove_all(root);
  std::vector<fs::path> files;
  for (auto& e : fs::recursive_directory_iterator(RINGFIRE_CONTENT_DIR))
    if (e.is_regular_file() && e.path().extension() == ".json")
      files.push_back(fs::relative(e.path(), RINGFIRE_CONTENT_DIR));
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());

  struct Slot {
    int index;
    Mutation m;
    fs::path dir;
    GameRun run;
  };
  std::vector<Slot> running;
  int next = 0, refused = 0, played = 0;
  auto launch = [&] {
    Slot s{next, Mutator(files, seed + static_cast<unsigned long long>(next)).Make(), root / std::to_string(next), {}};
    ++next;
    fs::create_directories(s.dir / "data");
    fs::copy(RINGFIRE_CONTENT_DIR, s.dir / "content", fs::copy_options::recursive);
    std::ofstream(s.dir / "content" / s.m.file, std::ios::binary | std::ios::trunc) << s.m.text;
    s.run = Start(s.dir);
    running.push_back(std::move(s));
  };
  // Two games at a time: one per core.
  while (next < cases || !running.empty()) {
    while (next < cases && running.size() < 2) launch();
    for (std::size_t i = 0; i < running.size();) {
      Slot& s = running[i];
      if (!Ended(s.run)) {
        ++i;
        continue;
      }
      std::string output = ReadFile(s.dir / "output.txt");
      std::string wrong = Verdict(s.run, output);
      if (wrong.empty()) {
        (WEXITSTATUS(s.run.status) == 3 ? refused : played)++;
        fs::remove_all(s.dir);
      } else {
        std::string cmd;
        for (auto& a : GameArgs(s.dir)) cmd += (cmd.empty() ? "" : " ") + a;
        ADD_FAILURE() << "seed " << seed << " case " << s.index << ": " << s.m.file.string() << ": " << s.m.what
                      << "\n  " << wrong << "\n  repeat: RINGFIRE_FUZZ_SEED=" << seed + s.index
                      << " RINGFIRE_FUZZ_CASES=1, or run: " << cmd << "\n  output (end):\n"
                      << (output.size() > 3000 ? output.substr(output.size() - 3000) : output);
      }
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::cout << "content fuzz: seed " << seed << ", " << cases << " cases: " << played << " played, " << refused
            << " refused as bad content\n";
}

}  // namespace
