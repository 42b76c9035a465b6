// The field rules of the record server's requests.
#include "records/validation.h"

#include <gtest/gtest.h>

namespace {

using records::FormFields;

// Checks the rules for single fields, the decoding of URL-encoded forms and the validation of a
// whole submission. The field checkers give back something false for an accepted value, and
// otherwise an error whose type says which rule was broken. Most cases are table rows whose label
// or text is printed on failure. A parsed form maps each field name to a list of values, which is
// what lets validation tell a missing field from a repeated one.
struct FieldCase {
  const char* what;
  std::string value;
  const char* errorType;  // nullptr: accepted
};

TEST(ValidationTest, NameRules) {
  std::string twelveAccents;
  // Each round adds one character of two bytes, 24 bytes in the end, so a limit of twelve counted
  // in bytes would wrongly refuse this name.
  for (int i = 0; i < 12; ++i) twelveAccents += "\xc3\xa9";
  const FieldCase cases[] = {
      {"three characters", "abc", nullptr},
      {"twelve characters", "abcdefghijkl", nullptr},
      {"three two-byte characters", "\xc3\xa9\xc3\xa9\xc3\xa9", nullptr},
      {"spaces as typed", "a b", nullptr},
      {"two characters", "ab", "length"},
      {"thirteen characters", "abcdefghijklm", "length"},
      {"twelve characters of two bytes each", twelveAccents, nullptr},
      {"empty", "", "required"},
      {"not UTF-8", "ab\xff", "encoding"},
      {"overlong UTF-8", "a\xc0\xafz", "encoding"},
      {"cut-off UTF-8", "abc\xe2\x82", "encoding"},
      {"a control character", "ab\x01", "characters"},
  };
  for (const FieldCase& c : cases) {
    auto error = records::CheckName(c.value);
    if (!c.errorType) {
      EXPECT_FALSE(error) << c.what;
    } else {
      // An assertion that ends the test here keeps the lines below from reading an error that
      // isn't there.
      ASSERT_TRUE(error) << c.what;
      EXPECT_EQ(error->type, c.errorType) << c.what;
      EXPECT_EQ(error->field, "name");
    }
  }
}

TEST(ValidationTest, PhoneRulesAndNoEchoOfTheNumber) {
  const FieldCase cases[] = {
      {"eleven digits starting 09", "09123456789", nullptr},
      {"surrounding white space is trimmed", " \t09123456789\n ", nullptr},
      {"starting with 9", "91234567890", "format"},
      {"starting with 08", "08123456789", "format"},
      {"ten digits", "0912345678", "format"},
      {"twelve digits", "091234567890", "format"},
      {"one character", "0", "format"},
      {"an Arabic-Indic digit", "0912345678\xd9\xa3", "format"},
      {"a letter", "0912345678a", "format"},
      {"inner space", "0912 345678", "format"},
      {"empty", "", "required"},
      {"only spaces", "   ", "required"},
  };
  for (const FieldCase& c : cases) {
    std::string trimmed;
    auto error = records::CheckPhone(c.value, trimmed);
    if (!c.errorType) {
      EXPECT_FALSE(error) << c.what;
      // Both accepted rows hold the same number, one of them padded, so one expected value serves
      // both.
      EXPECT_EQ(trimmed, "09123456789") << c.what;
    } else {
      ASSERT_TRUE(error) << c.what;
      EXPECT_EQ(error->type, c.errorType) << c.what;
      std::string shown = records::ToJson(*error).dump();
      // Long refused inputs such as 08123456789 contain this run of digits, so finding it in the
      // JSON would mean the error repeats what was typed.
      EXPECT_EQ(shown.find("1234567"), std::string::npos) << c.what << ": " << shown;
    }
  }
}

TEST(ValidationTest, ScoreRules) {
  struct ScoreCase {
    std::string text;
    const char* errorType;
    std::int64_t value;
  };
  // The largest accepted score is INT64_MAX; one more must be a range error and not wrap to a
  // negative number. Signs, fractions, exponents and spaces are format errors, while leading zeros
  // are fine: 007 is 7.
  const ScoreCase cases[] = {
      {"0", nullptr, 0},
      {"007", nullptr, 7},
      {"9223372036854775807", nullptr, INT64_MAX},
      {"9223372036854775808", "range", 0},
      {"99999999999999999999999", "range", 0},
      {"-1", "format", 0},
      {"+1", "format", 0},
      {"1.5", "format", 0},
      {" 5", "format", 0},
      {"1e3", "format", 0},
      {"", "required", 0},
  };
  for (const ScoreCase& c : cases) {
    // No accepted row expects -1, so a checker that accepts the text without storing a number is
    // caught.
    std::int64_t value = -1;
    auto error = records::CheckScore(c.text, value);
    if (!c.errorType) {
      EXPECT_FALSE(error) << c.text;
      EXPECT_EQ(value, c.value) << c.text;
    } else {
      ASSERT_TRUE(error) << c.text;
      EXPECT_EQ(error->type, c.errorType) << c.text;
    }
  }
}

TEST(ValidationTest, UrlEncodedForms) {
  FormFields fields;
  // A plus sign and %20 both decode to a space, and %21 to an exclamation mark. The empty piece
  // between the two ampersands is no error, and "score=" still yields one empty value. The space
  // before the phone number stays, since trimming belongs to CheckPhone.
  EXPECT_FALSE(records::ParseUrlEncoded("name=a+b%21&phoneNumber=%2009123456789&&score=", fields));
  EXPECT_EQ(fields["name"], std::vector<std::string>{"a b!"});
  EXPECT_EQ(fields["phoneNumber"], std::vector<std::string>{" 09123456789"});
  EXPECT_EQ(fields["score"], std::vector<std::string>{""});
  // Escapes with no digit, one digit or non-hex digits are refused, in a field's name as well as
  // in its value.
  for (const char* broken : {"name=%", "name=%4", "name=%zz", "na%g1me=x"}) {
    FormFields f;
    auto error = records::ParseUrlEncoded(broken, f);
    ASSERT_TRUE(error) << broken;
    EXPECT_EQ(error->type, "encoding") << broken;
  }
}

TEST(ValidationTest, SubmissionFieldsMissingRepeatedOrUnknown) {
  records::Submission sub;
  FormFields ok = {{"name", {"alice"}}, {"phoneNumber", {"09123456789"}}, {"score", {"12"}}};
  EXPECT_TRUE(records::ValidateSubmission(ok, sub).empty());
  EXPECT_EQ(sub.score, 12);

  FormFields missing = {{"name", {"alice"}}};
  auto errors = records::ValidateSubmission(missing, sub);
  // The size must hold before the errors are indexed, and their order is part of what is checked.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].field, "phoneNumber");
  EXPECT_EQ(errors[1].field, "score");

  FormFields repeated = ok;
  // The score now holds both 12 and 13, which must be reported, not settled by picking one.
  repeated["score"].push_back("13");
  repeated["extra"] = {"x"};
  errors = records::ValidateSubmission(repeated, sub);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].type, "unknown");
  EXPECT_EQ(errors[0].field, "extra");
  EXPECT_EQ(errors[1].type, "repeated");
}

}  // namespace
