// Reading and checking the form fields of the record server's requests.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace records {

// One validation failure, as it travels in the reply's "errors" array.
struct FieldError {
  std::string field;
  std::string type;
  std::string message;
  nlohmann::json expected;
  nlohmann::json actual;
};

// A form's fields: each name with every value it was given, in order.
using FormFields = std::map<std::string, std::vector<std::string>>;

// The shortest and longest display name, in characters, both allowed.
inline constexpr int kMinNameLength = 3;
inline constexpr int kMaxNameLength = 12;

// Parses an application/x-www-form-urlencoded body ('+' is a space, %XX a byte).
// A malformed escape gives an error naming the field it was in.
std::optional<FieldError> ParseUrlEncoded(std::string_view body, FormFields& out);

// A checked submission.
struct Submission {
  std::string name;
  std::string phone;  // trimmed
  std::int64_t score = 0;
};

// Checks the fields of a record submission ("name", "phoneNumber", "score");
// on success fills `out`. Errors never carry the phone number itself.
std::vector<FieldError> ValidateSubmission(const FormFields& fields, Submission& out);

// Checks the fields of a neighbourhood request ("phoneNumber").
std::vector<FieldError> ValidatePhoneRequest(const FormFields& fields, std::string& phone);

// The individual rules, exposed for the tests.
std::optional<FieldError> CheckName(const std::string& name);
std::optional<FieldError> CheckPhone(const std::string& raw, std::string& trimmed);
std::optional<FieldError> CheckScore(const std::string& text, std::int64_t& score);

// The error as the reply's JSON object.
nlohmann::json ToJson(const FieldError& error);

}  // namespace records
