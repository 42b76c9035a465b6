// Tapes of a reading: a record tuned from a tape ends as the same record
// read from its content, for every kind of field; a Tune that asks other
// things than when the tape was made is told apart.
#include "platform/tuning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rf {
namespace {

enum class Shape { Round, Square };

struct Stage {
  float time = 1;
  std::string name = "first";
  void Tune(Tuner& t) { t("time", time, Range{0, 100})("name", name); }
};

// Every kind of field, a field read only when another is there, one that
// takes more than one shape (read through Raw and replayed as a number),
// and a value worked out from what was read.
struct Everything {
  bool on = false;
  int count = 1;
  float speed = 2;
  double precise = 3;
  std::string label = "plain";
  std::string longLabel = "short";
  Vec2 size{1, 1};
  Color tint;
  Shape shape = Shape::Round;
  Stage boss;
  std::vector<float> steps;
  std::vector<Stage> stages;
  float bonus = 0;
  int layer = 0;
  float twice = 0;
  void Tune(Tuner& t) {
    t("on", on)("count", count, Range{0, 10})("speed", speed)("precise", precise)("label", label)(
        "longLabel", longLabel)("size", size)("tint", tint);
    t("shape", shape, {{"round", Shape::Round}, {"square", Shape::Square}});
    t("boss", boss)("steps", steps, Range{0, 5})("stages", stages);
    if (t.reading() && t.Has("bonus")) t("bonus", bonus);
    if (t.reading() && !t.replaying()) {
      if (const Content::Value* j = t.Raw("layer")) layer = j->IsString() ? static_cast<int>(j->AsString().size()) : 0;
      t.ReadAs("layer", layer);
    } else {
      t("layer", layer);
    }
    if (t.reading()) twice = speed * 2;
  }
};

Content::Value Written(Everything& e) {
  Content::Value out = Content::Value::MakeObject();
  Tuner w = Tuner::Writer(out);
  e.Tune(w);
  out["twice"] = e.twice;
  return out;
}

TEST(TuneTape, AReplayMakesWhatTheReadingMadeForEveryKindOfField) {
  const char* cases[] = {
      "{}",
      R"({"on": true, "count": 7, "speed": 4.5, "precise": 0.1, "label": "x",
          "longLabel": "a label much longer than any short string", "size": [2, 3], "tint": "#ff000080",
          "shape": "square", "boss": {"time": 9, "name": "last of all the stages"}, "steps": [1, 2.5, 5],
          "stages": [{"time": 2}, {"name": "b"}], "bonus": 8, "layer": "Enemies"})",
      R"({"steps": [], "stages": [], "boss": {}})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    Content::Value source = Content::Value::Parse(text);
    TuneTape tape;
    Everything read;
    Tuner r = Tuner::Recorder(source, "everything.json", tape);
    read.Tune(r);
    r.Finish();
    ASSERT_TRUE(r.ok()) << r.errors().front();
    for (int copy = 0; copy < 2; ++copy) {
      Everything replayed;
      ASSERT_TRUE(tape.Replay(replayed));
      EXPECT_EQ(Written(replayed), Written(read)) << Written(replayed).Dump() << "\n" << Written(read).Dump();
    }
  }
}

// A Tune that asks for other fields on each reading.
struct Fickle {
  float a = 0, b = 0;
  void Tune(Tuner& t) {
    static int readings = 0;
    if (readings++ % 2 == 0)
      t("a", a);
    else
      t("b", b);
  }
};

TEST(TuneTape, AReplayThatAsksOtherFieldsOrFewerSaysSo) {
  Content::Value source = Content::Value::Parse(R"({"a": 1, "b": 2})");
  TuneTape tape;
  Fickle read;
  Tuner r = Tuner::Recorder(source, "fickle.json", tape);
  read.Tune(r);
  Fickle replayed;
  EXPECT_FALSE(tape.Replay(replayed)) << "asked \"b\" where the tape has \"a\"";

  Stage stage;
  Content::Value two = Content::Value::Parse(R"({"time": 3, "name": "n"})");
  Tuner s = Tuner::Recorder(two, "stage.json", tape);
  stage.Tune(s);
  Everything other;
  EXPECT_FALSE(tape.Replay(other)) << "another record's tape";
  struct TimeOnly {
    float time = 1;
    void Tune(Tuner& t) { t("time", time, Range{0, 100}); }
  } fewer;
  EXPECT_FALSE(tape.Replay(fewer)) << "asked fewer fields than the tape has";
}

}  // namespace
}  // namespace rf
