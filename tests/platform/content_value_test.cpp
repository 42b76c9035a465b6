// Content values: what parsing keeps (kinds of number, field order), what
// printing gives back, the readers' conversions and the writers that build
// the --summary line and the tuning defaults.
#include "platform/content_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using rf::ContentError;
using rf::Content::Value;
using Kind = Value::Kind;

// Each text is checked three ways: the kind it parses to, the text it prints as, and that parsing
// the printed text gives an equal value.
TEST(ContentValue, ParsingKeepsEachKindAndPrintingGivesTheTextBack) {
  struct Case {
    const char* text;
    Kind kind;
    const char* printed;  // null: the text itself
  };
  // A whole number without a sign is Unsigned, a negative one is Int, and a point or an exponent
  // makes it Float. So 1e3 prints as 1000.0, and the ".0" keeps it a Float when read again.
  // 18446744073709551615 is the largest value of 64 unsigned bits.
  const Case cases[] = {
      {"null", Kind::Null, nullptr},
      {"true", Kind::Bool, nullptr},
      {"7", Kind::Unsigned, nullptr},
      {"-7", Kind::Int, nullptr},
      {"18446744073709551615", Kind::Unsigned, nullptr},
      {"2.5", Kind::Float, nullptr},
      {"1e3", Kind::Float, "1000.0"},
      {"0.1", Kind::Float, nullptr},
      {"\"caf\\u00e9\"", Kind::String, "\"café\""},
      {"[1, [], {}]", Kind::List, "[1,[],{}]"},
      {R"({"b": 1, "a": {"c": null}})", Kind::Object, R"({"a":{"c":null},"b":1})"},  // fields sorted
  };
  for (const Case& c : cases) {
    Value v = Value::Parse(c.text);
    EXPECT_EQ(v.kind(), c.kind) << c.text;
    EXPECT_EQ(v.Dump(), c.printed ? c.printed : c.text) << c.text;
    EXPECT_EQ(Value::Parse(v.Dump()), v) << c.text;
  }
  // The argument is the indent per level, here two spaces; without it everything goes on one line.
  EXPECT_EQ(Value::Parse(R"({"a": [1, 2]})").Dump(2), "{\n  \"a\": [\n    1,\n    2\n  ]\n}");
}

TEST(ContentValue, BadTextIsAContentError) {
  // In turn: no text, an object never closed, a trailing comma, a missing colon and a literal cut
  // short.
  for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "tru"}) {
    try {
      Value::Parse(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ContentError& e) {
      // Searching backwards from position 0 can match only at the very start, so 0 means that the
      // message begins with this prefix.
      EXPECT_EQ(std::string(e.what()).rfind("not valid JSON: ", 0), 0u) << e.what();
    }
  }
}

// Text the parser reads but a game cannot hold: numbers past a double and
// nesting deep enough to exhaust the stack of any recursive walk later.
TEST(ContentValue, OverflowingNumbersAndDeepNestingAreRefusedWithTheirPlace) {
  // One level more than allowed, so the bracket at column 65 is the one refused.
  std::string deep = std::string(Value::kMaxDepth + 1, '[') + std::string(Value::kMaxDepth + 1, ']');
  // The object counts as the first level, so the 64th bracket is level 65. Six characters come
  // before the brackets, which puts it at column 70.
  std::string far = "{\"a\": " + std::string(150000, '[') + std::string(150000, ']') + "}";
  struct Case {
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"{\"speed\": 1e999}", "number overflow parsing '1e999' at line 1, column 11"},
      {"{\n  \"a\": [1,\n    -1e400]}", "number overflow parsing '-1e400' at line 3, column 5"},
      {deep, "nested more than 64 levels deep at line 1, column 65"},
      {far, "nested more than 64 levels deep at line 1, column 70"},
  };
  for (const Case& c : cases) {
    try {
      Value::Parse(c.text);
      // Shortened because the longest text runs to some 300,000 characters.
      ADD_FAILURE() << "accepted: " << c.text.substr(0, 40);
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  std::string deepest = std::string(Value::kMaxDepth, '[') + std::string(Value::kMaxDepth, ']');
  EXPECT_EQ(Value::Parse(deepest).Dump(), deepest) << "the limit itself is fine";
  // 1e308 still fits a double. The 30-digit integer is too big for 64 bits, so it is kept as a
  // double and loses its last digits instead of being refused.
  EXPECT_EQ(Value::Parse("[1e308, 123456789012345678901234567890]").Dump(), "[1e+308,1.2345678901234568e+29]");
  EXPECT_EQ(Value::Parse(R"({"a": 1, "a": 2})")["a"], Value(2)) << "a repeated key: the last one wins";
}

TEST(ContentValue, ReadersConvertLikeACastAndAnswerEmptyForOtherKinds) {
  // The value is const, so [] can only look things up and never adds a field.
  const Value v = Value::Parse(R"({"u": 3, "i": -2, "f": 2.75, "s": "x", "b": true, "l": [4, 5]})");
  EXPECT_EQ(v["u"].AsInt(), 3);
  EXPECT_EQ(v["i"].AsInt(), -2);
  // The fraction is dropped, as in a cast: 2.75 gives 2, not 3.
  EXPECT_EQ(v["f"].AsInt(), 2);
  EXPECT_EQ(v["f"].AsFloat(), 2.75f);
  EXPECT_EQ(v["u"].AsDouble(), 3.0);
  EXPECT_TRUE(v["u"].IsInteger() && v["i"].IsInteger() && !v["f"].IsInteger());
  EXPECT_TRUE(v["u"].IsNumber() && v["f"].IsNumber() && !v["s"].IsNumber());
  EXPECT_EQ(v["s"].AsString(), "x");
  EXPECT_TRUE(v["b"].AsBool());
  EXPECT_EQ(v["l"].size(), 2u);
  EXPECT_EQ(v["l"][1].AsInt(), 5);
  // Absent fields and other kinds read as null, 0, "" and empty.
  EXPECT_TRUE(v["nothing"].IsNull());
  EXPECT_EQ(v.Find("nothing"), nullptr);
  EXPECT_EQ(v["s"].AsInt(), 0);
  EXPECT_EQ(v["u"].AsString(), "");
  EXPECT_FALSE(v["u"].AsBool());
  // Looking up a field in a string gives null, so a chain of lookups needs no check at each step.
  EXPECT_TRUE(v["s"]["deeper"].IsNull());
  EXPECT_EQ(v["s"].size(), 0u);
  EXPECT_TRUE(v["u"].items().empty() && v["u"].fields().empty());
  // Still the six fields of the text: asking for "nothing" did not add one.
  EXPECT_EQ(v.fields().size(), 6u);
}

TEST(ContentValue, EqualityComparesNumbersByValue) {
  EXPECT_EQ(Value::Parse("1"), Value(1));
  EXPECT_EQ(Value::Parse("1"), Value(1.0));
  EXPECT_EQ(Value::Parse("-1"), Value(-1.0f));
  // As 64-bit patterns these two are the same, so the comparison has to take the sign into
  // account.
  EXPECT_NE(Value(-1), Value(18446744073709551615ull));
  // A bool is not a number here, and text is not converted either, as the next line shows.
  EXPECT_NE(Value(1), Value(true));
  EXPECT_NE(Value("1"), Value(1));
  // Lists and objects compare element by element under the same rule, so 1 equals 1.0 inside them
  // too.
  EXPECT_EQ(Value::Parse(R"({"a": [1, "x"]})"), Value::Parse(R"({"a": [1.0, "x"]})"));
  EXPECT_NE(Value::Parse(R"({"a": [1, "x"]})"), Value::Parse(R"({"a": [1, "y"]})"));
  EXPECT_EQ(Value(), Value(nullptr));
}

TEST(ContentValue, WritersBuildObjectsAndLists) {
  // Starts as null; the first write by name turns it into an object. The same happens one level
  // down for "deep", while an index or Append makes a list.
  Value j;
  j["frames"] = 600LL;
  j["scene"] = std::string("Horde");
  j["pos"] = Value::MakeList({1.5f, -2.0f});
  j["hash"] = "00ff";
  j["deep"]["er"] = false;
  j["list"][2] = 7;  // grows with nulls
  j["names"].Append("a");
  j["names"].Append("b");
  EXPECT_EQ(j.Dump(), R"({"deep":{"er":false},"frames":600,"hash":"00ff","list":[null,null,7],"names":["a","b"],)"
                      R"("pos":[1.5,-2.0],"scene":"Horde"})");
  EXPECT_TRUE(j.Erase("deep"));
  // Erase tells whether the field was there, so the second call returns false.
  EXPECT_FALSE(j.Erase("deep"));
  EXPECT_FALSE(j.Contains("deep"));
  // Copies are deep; moves leave null behind.
  Value copy = j;
  copy["names"].Append("c");
  EXPECT_EQ(j["names"].size(), 2u);
  Value moved = std::move(copy);
  EXPECT_TRUE(copy.IsNull());  // NOLINT: a moved-from value is null
  // The two names from the original plus the "c" added to the copy, carried over by the move.
  EXPECT_EQ(moved["names"].size(), 3u);
  // Floats are kept as the double they convert to, as the printer shows.
  Value f = 0.1f;
  // The float nearest to 0.1 is slightly larger, and widening it to a double makes the difference
  // visible.
  EXPECT_EQ(f.Dump(), "0.10000000149011612");
  // This value is not const, so [] is a request to write, and a number cannot hold fields. The
  // same lookup on a const value would read as null.
  EXPECT_THROW(Value(3)["field"], std::logic_error);
}

}  // namespace
