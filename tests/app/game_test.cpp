// The game as the executable runs it (Main and Game): the summary line and
// its state hash for a seed, and bad options or bad content stopping the
// game with the reason and an exit code.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

struct Result {
  int code;
  std::string out;
};

Result RunGame(const std::string& args) {
  std::string dataDir = std::string(RINGFIRE_TEST_TMP) + "/exe-data";
  std::filesystem::create_directories(dataDir);
  std::string cmd = std::string(RINGFIRE_BINARY) + " --data-dir " + dataDir + " " + args + " 2>&1";
  Result r{0, ""};
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int status = pclose(p);
  r.code = WEXITSTATUS(status);
  return r;
}

nlohmann::json LastJsonLine(const std::string& out) {
  size_t start = out.rfind("\n{");
  start = start == std::string::npos ? out.find('{') : start + 1;
  return nlohmann::json::parse(out.substr(start));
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
      {"--headless --frames 1 --scene Nowhere", "no scene named \"Nowhere\""},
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
      {"revolver.json", "Weapon", "initNumberOfBulletPerShot", "1000000000",
       "initNumberOfBulletPerShot: 1000000000 is outside the allowed range [0, 100]"},
      {"enemy_grunt.json", "Enemy", "initCrystalNumberCanDrop", "100000000",
       "initCrystalNumberCanDrop: 100000000 is outside the allowed range [0, 100]"},
      {"enemy_grunt.json", "NavAgent", "speed", "1e308", "speed: 1e+308 is outside the allowed range [0, 1000]"},
      {"enemy_grunt.json", "CircleCollider", "offset", "[0, -1e308]", "offset: y: -1e+308 is outside"},
      {"enemy_grunt.json", "", "scale", "[1e9, 1]", "enemy_grunt.json: scale: x: 1000000000.0 is outside"},
      {"revolver.json", "Weapon", "initKnockbackPower", "1e999", "revolver.json: not valid JSON: "},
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
