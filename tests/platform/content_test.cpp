// Content files: records read through their tuning declaration, with every
// problem named by file and field.
#include "platform/content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/engine.h"
#include "platform/templates.h"
#include "platform/tuning.h"

namespace rf {
namespace {
namespace fs = std::filesystem;

enum class Kind { normal, Fire, explosive };

// An element read from JSON starts from these defaults and overwrites just the fields it names, so
// {"delay": 0.5} still has a count of 3.
struct Wave {
  float delay = 1;
  int count = 3;
  void Tune(Tuner& t) { t("delay", delay)("count", count); }
};
// The record mixes plain values, a name-to-value choice, a list of records and a list of integers,
// so one file can exercise each way of reading. The names given in Tune are the JSON keys and also
// the names that appear in error paths.
struct Catalogue {
  std::string title = "none";
  bool hard = false;
  Vec2 origin;
  Color tint;
  Kind kind = Kind::normal;
  std::vector<Wave> waves;
  std::vector<int> weights;
  void Tune(Tuner& t) {
    t("title", title)("hard", hard)("origin", origin)("tint", tint)("waves", waves)("weights", weights);
    // The table ties the text in the file to the enum value. Its order shows in the error for an
    // unlisted name, which gives the choices as "normal", "Fire", "explosive".
    t("kind", kind, {{"normal", Kind::normal}, {"Fire", Kind::Fire}, {"explosive", Kind::explosive}});
  }
};

class ContentTest : public ::testing::Test {
 protected:
  // The content root and the registered templates are shared by the whole process, so each test
  // gets a folder named after itself and starts with no templates. The folder is wiped first
  // because files left by an earlier run would otherwise still be read.
  void SetUp() override {
    dir = fs::path(RINGFIRE_TEST_TMP) /
          ("content-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir / "templates");
    saved = Content::Root();
    Content::SetRoot(dir.string());
    Templates::Clear();
  }
  // Puts the shared root back for tests that follow in the same process. The folder stays on disk
  // until this test's next SetUp removes it.
  void TearDown() override {
    Content::SetRoot(saved);
    Templates::Clear();
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the next line reads it. Folders are not created here: SetUp makes "templates", the one
  // subfolder used.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  fs::path dir;
  std::string saved;
};

TEST_F(ContentTest, ReadsARecordByAssetName) {
  Write("test_catalogue.json", R"({"title": "First", "hard": true, "origin": [1, 2], "tint": "#ff8000",
      "kind": "Fire", "waves": [{"delay": 0.5}, {"count": 9}], "weights": [30, 30, 40]})");
  Catalogue c;
  // The asset name is turned into a file name: "Test Catalogue" finds test_catalogue.json, in
  // lower case with an underscore for the space.
  Content::LoadInto("Test Catalogue", c);
  EXPECT_EQ(c.title, "First");
  EXPECT_TRUE(c.hard);
  EXPECT_EQ(c.origin, Vec2(1, 2));
  // The green byte of #ff8000 is 0x80, which is 128 of 255, or about 0.502 rather than exactly one
  // half.
  EXPECT_FLOAT_EQ(c.tint.g, 128 / 255.0f);
  EXPECT_EQ(c.kind, Kind::Fire);
  ASSERT_EQ(c.waves.size(), 2u);
  EXPECT_FLOAT_EQ(c.waves[0].delay, 0.5f);
  EXPECT_EQ(c.waves[0].count, 3) << "missing fields keep their defaults";
  EXPECT_EQ(c.waves[1].count, 9);
  EXPECT_EQ(c.weights, (std::vector<int>{30, 30, 40}));
}

TEST_F(ContentTest, EveryProblemIsNamedWithFileAndFieldPath) {
  // Five separate faults sit in one file: a wrong type, a wrong type inside a list, a misspelt
  // key, a name not in the enum table and a pair with one number. Reading has to go on after each
  // fault for all of them to reach the one exception.
  Write("bad.json", R"({"title": 5, "waves": [{"delay": "soon"}, {"cnt": 2}], "kind": "Ice", "origin": [1]})");
  Catalogue c;
  try {
    Content::LoadInto("bad", c);
    FAIL() << "expected a content error";
  } catch (const ContentError& e) {
    std::string m = e.what();
    std::string file = (dir / "bad.json").string();
    // Only this check includes the full path of the file. The others look for the field path and
    // the reason, wherever they stand in the message.
    EXPECT_NE(m.find(file + ": title: expected a string, got an integer"), std::string::npos) << m;
    EXPECT_NE(m.find("waves[0].delay: expected a number, got a string"), std::string::npos) << m;
    EXPECT_NE(m.find("waves[1].cnt: unknown field"), std::string::npos) << m;
    EXPECT_NE(m.find("kind: expected one of \"normal\", \"Fire\", \"explosive\", got \"Ice\""), std::string::npos) << m;
    EXPECT_NE(m.find("origin: expected a pair of numbers"), std::string::npos) << m;
  }
}

TEST_F(ContentTest, ColoursReadAsHexWithOrWithoutAnAlphaOfTheirOwnOrAsFractions) {
  struct Case {
    // The value of the "tint" field alone; the loop wraps it in an object before parsing.
    const char* json;
    bool ok;
    Color want;
  };
  const Case cases[] = {
      {R"("#ff8000")", true, Color::Hex(0xff8000)},
      {R"("#ff800080")", true, Color::Hex(0xff8000, 128 / 255.0f)},
      {R"(["#ff8000", 0.85])", true, Color::Hex(0xff8000, 0.85f)},  // exactly 0.85, which no n/255 is
      {R"([1, 0.5, 0])", true, {1, 0.5f, 0, 1}},
      {R"(["#ff800080", 0.5])", false, {}},  // two alphas
      {R"(["#ff80", 0.5])", false, {}},
      {R"(["#ff8000", "half"])", false, {}},
  };
  for (const Case& c : cases) {
    // Parsed from memory, so no file is written; "colours.json" serves only as the label for
    // errors.
    Content::Value source = Content::Value::Parse(std::string(R"({"tint": )") + c.json + "}");
    // Starts as fully transparent black, which no accepted case expects, so a reader that reported
    // success without storing a colour would fail the comparison.
    Color got{0, 0, 0, 0};
    Tuner t = Tuner::Reader(source, "colours.json");
    t("tint", got);
    EXPECT_EQ(t.ok(), c.ok) << c.json;
    if (c.ok) {
      EXPECT_EQ(got, c.want) << c.json;
    }
  }
}

TEST_F(ContentTest, MissingAndMalformedFilesAreClearErrors) {
  Write("broken.json", "{ \"title\": ");
  Catalogue c;
  EXPECT_THROW(Content::LoadInto("absent", c), ContentError);
  try {
    Content::LoadInto("broken", c);
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.json: not valid JSON"), std::string::npos);
  }
}

// Every number is finite and inside its field's range (the declared one or
// kAnyNumber); one outside is named with the range and leaves the default.
TEST_F(ContentTest, NumbersOutsideTheirRangeAreRefusedWithTheRangeNamed) {
  // Shows each way to declare a range: one for a number, one per axis for a pair, one applied to
  // every element of a list, and none for plain, which then gets -1000000 to 1000000.
  struct Ranged {
    int count = 3;
    float speed = 1;
    Vec2 offset{0, 1};
    double plain = 2;
    std::vector<int> levels;
    void Tune(Tuner& t) {
      t("count", count, Range{0, 1000})("speed", speed, Range{0, 100})("offset", offset, Range{-10, 10}, Range{0, 5});
      t("plain", plain)("levels", levels, Range{1, 10});
    }
  };
  struct Case {
    const char* json;
    const char* says;  // "" when it reads
  };
  // The first case sits on the limits, which are allowed. 1e9 is written as a float but is whole,
  // so it fails on range, while 2.5 fails earlier for not being whole. 18446744073709551615 would
  // become -1 if cut down to an int before the check, so the message must show the number as
  // written.
  const Case cases[] = {
      {R"({"count": 1000, "speed": 0, "offset": [-10, 5], "plain": -1e6, "levels": [1, 10]})", ""},
      {R"({"count": 1e9})", "count: 1000000000.0 is outside the allowed range [0, 1000]"},
      {R"({"count": 18446744073709551615})", "count: 18446744073709551615 is outside the allowed range [0, 1000]"},
      {R"({"count": -1})", "count: -1 is outside the allowed range [0, 1000]"},
      {R"({"count": 2.5})", "count: expected a whole number, got a number"},
      {R"({"speed": 1e308})", "speed: 1e+308 is outside the allowed range [0, 100]"},
      {R"({"speed": -0.5})", "speed: -0.5 is outside the allowed range [0, 100]"},
      {R"({"offset": [0, 6]})", "offset: y: 6 is outside the allowed range [0, 5]"},
      {R"({"offset": {"x": -1e308, "y": 0}})", "offset: x: -1e+308 is outside the allowed range [-10, 10]"},
      {R"({"plain": 1e9})", "plain: 1000000000.0 is outside the allowed range [-1000000, 1000000]"},
      {R"({"levels": [1, 2, 99]})", "levels[2]: 99 is outside the allowed range [1, 10]"},
  };
  for (const Case& c : cases) {
    Ranged r;
    Content::Value source = Content::Value::Parse(c.json);
    Tuner t = Tuner::Reader(source, "ranged.json");
    r.Tune(t);
    // Only the first error is compared, which is enough because each refused case holds a single
    // fault.
    std::string said = t.errors().empty() ? "" : t.errors()[0];
    if (*c.says == 0) {
      EXPECT_EQ(said, "") << c.json;
      EXPECT_EQ(r.count, 1000);
      EXPECT_EQ(r.offset, Vec2(-10, 5));
      continue;
    }
    EXPECT_EQ(said, std::string("ranged.json: ") + c.says) << c.json;
    EXPECT_EQ(r.count, 3) << "a refused value leaves the default: " << c.json;
    EXPECT_EQ(r.speed, 1) << c.json;
  }
  // The defaults can be written with the ranges, as a note a reader skips.
  Ranged r;
  // Writes the defaults of a fresh Ranged together with their ranges under "_ranges". A pair has
  // one range per axis there, and plain shows the range it was given by default. The levels list
  // is empty by default and has no entry.
  Content::Value dump = Content::Value::MakeObject();
  Tuner w = Tuner::Writer(dump, true);
  r.Tune(w);
  EXPECT_EQ(
      dump["_ranges"].Dump(),
      R"({"count":[0.0,1000.0],"offset":[[-10.0,10.0],[0.0,5.0]],"plain":[-1000000.0,1000000.0],"speed":[0.0,100.0]})");
  // The same Tune that wrote the dump reads it back, so the extra "_ranges" key must not count as
  // an unknown field.
  Tuner back = Tuner::Reader(dump, "dump.json");
  r.Tune(back);
  back.Finish();
  // The message is built only when the check fails, so errors()[0] is not touched while the list
  // is empty.
  EXPECT_TRUE(back.ok()) << back.errors()[0];
  // Values made by code, not parsed from text, may hold what text cannot.
  for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    Content::Value source = Content::Value::MakeObject();
    source["plain"] = bad;
    source["tint"] = Content::Value::MakeList({1, bad, 0});
    double plain = 2;
    Color tint;
    Tuner t = Tuner::Reader(source, "made.json");
    t("plain", plain)("tint", tint);
    // An ASSERT, because the next lines index both errors and must not run with fewer than two.
    ASSERT_EQ(t.errors().size(), 2u);
    EXPECT_NE(t.errors()[0].find("plain: expected a finite number"), std::string::npos) << t.errors()[0];
    EXPECT_NE(t.errors()[1].find("tint: expected a colour"), std::string::npos) << t.errors()[1];
    EXPECT_EQ(plain, 2);
  }
}

// Text no game can hold stops at the file, named with the place in it.
TEST_F(ContentTest, OverflowingNumbersAndDeepNestingNameTheFile) {
  struct Case {
    const char* file;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"templates/huge.json", R"({"components": [{"type": "Tuned", "speed": 1e999}]})",
       "huge.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e999' at line 1, column "
       "44"},
      {"templates/deep.json", "{\"children\": [" + std::string(150000, '[') + std::string(150000, ']') + "]}",
       "deep.json: lists and objects nested more than 64 levels deep at line 1, column"},
  };
  // ValidateAll goes through the template files, so each case removes its own file and clears the
  // cache afterwards. If huge.json stayed behind, its error could be the one reported in the
  // deep.json case.
  for (const Case& c : cases) {
    Write(c.file, c.text);
    try {
      Templates::ValidateAll();
      ADD_FAILURE() << "accepted " << c.file;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    fs::remove(dir / c.file);
    Content::ClearCache();
  }
}

// A component with one tunable field, enough to show a template file setting a component's value
// and misspelling its key.
class Tuned : public Component {
  RF_COMPONENT(Tuned)
 public:
  float speed = 1;
  void Tune(Tuner& t) override { t("speed", speed); }
};

TEST_F(ContentTest, TemplateFilesAreValidatedWithComponentFieldPaths) {
  // Must come before validation, or "Tuned" itself would be reported as an unknown type, as "Nope"
  // is.
  Components::Register<Tuned>();
  Write("templates/good.json", R"({"name": "Good", "components": [{"type": "Tuned", "speed": 4}]})");
  Write("templates/wrong.json",
        R"({"name": "Wrong", "children": [{"components": [{"type": "Tuned", "sped": 4}, {"type": "Nope"}]}]})");
  try {
    Templates::ValidateAll();
    FAIL() << "expected a content error";
  } catch (const ContentError& e) {
    std::string m = e.what();
    // The path leads from the root through the child and the component index to the key, with the
    // type in brackets. Both faults are in the same component list and both must be reported.
    EXPECT_NE(m.find("wrong.json: children[0].components[0] (Tuned): sped: unknown field"), std::string::npos) << m;
    EXPECT_NE(m.find("children[0].components[1].type: unknown component type \"Nope\""), std::string::npos) << m;
    EXPECT_EQ(m.find("good.json"), std::string::npos) << m;
  }
  Engine e;
  // The file says 4 where the class says 1, so the value shows that the file was applied. The
  // faulty wrong.json is still in the folder and does not prevent this one from being used.
  GameObject* o = Templates::Instantiate("good", {0, 0});
  EXPECT_FLOAT_EQ(o->GetComponent<Tuned>()->speed, 4);
  // The type's defaults keep the class's own 1, not the 4 of the copy just made.
  EXPECT_EQ(Components::Defaults("Tuned")["speed"], 1.0);
}

}  // namespace
}  // namespace rf
