/*
 * Checks the form fields of a request before they are used. ParseUrlEncoded splits and decodes a
 * body into a map from field name to its values, and the two Validate functions test such a map
 * against the fields their request takes. A broken escape ends parsing at once, while the
 * validators gather at most one error for each field and report success as an empty list. Phone
 * numbers are described in errors by their shape only.
 */
#include "records/validation.h"

#include <limits>
#include <set>

namespace records {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes one URL-encoded component; false on a broken %XX escape.
bool DecodeComponent(std::string_view in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      // Both hex digits must lie inside the input: "%4" fails here, while "%41" passes and gives 4
      // * 16 + 1 = 65, the letter A.
      if (i + 2 >= in.size()) return false;
      int hi = HexValue(in[i + 1]);
      int lo = HexValue(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return true;
}

// Counts the code points of a UTF-8 string; nullopt when it is not valid UTF-8
// (overlong forms, surrogates and values past U+10FFFF are refused too).
std::optional<int> Utf8Length(const std::string& s, bool& hasControl) {
  int count = 0;
  hasControl = false;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return std::nullopt;
    }
    // The lead byte announces `extra` more bytes; this test keeps the loop below from reading past
    // the end of the string.
    if (i + static_cast<size_t>(extra) >= s.size() && extra > 0) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr std::uint32_t kMinOf[] = {0, 0x80, 0x800, 0x10000};
    // kMinOf holds the smallest value that needs that many extra bytes: C0 80 decodes to 0, which
    // is below 0x80, so it is refused as overlong.
    if (cp < kMinOf[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    // A control character is flagged but still counted, so the caller can tell it from broken
    // UTF-8 and report it differently.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) hasControl = true;
    i += static_cast<size_t>(extra) + 1;
    ++count;
  }
  return count;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

FieldError Error(std::string field, std::string type, std::string message, nlohmann::json expected,
                 nlohmann::json actual) {
  return FieldError{std::move(field), std::move(type), std::move(message), std::move(expected), std::move(actual)};
}

// Takes the single value of a field: a missing field and a repeated one are errors.
std::optional<FieldError> SingleValue(const FormFields& fields, const std::string& name, const std::string*& value) {
  // On success `value` points into `fields`, so it holds only while that entry stays unchanged; on
  // an error it is left as it was.
  auto it = fields.find(name);
  if (it == fields.end() || it->second.empty())
    return Error(name, "required", "the field is missing", "one value", nullptr);
  if (it->second.size() > 1)
    return Error(name, "repeated", "the field is given more than once", 1, static_cast<int>(it->second.size()));
  value = &it->second.front();
  return std::nullopt;
}

// Fields the request does not know are refused (their names are echoed, cut short, never their values).
void CheckKnownFields(const FormFields& fields, const std::set<std::string>& known, std::vector<FieldError>& errors) {
  for (const auto& [name, values] : fields) {
    if (known.count(name)) continue;
    std::string shown = name.substr(0, 32);
    bool control = false;
    // The cut at 32 bytes can split a character, and then the placeholder is shown. The test also
    // keeps invalid UTF-8 out of the JSON, which nlohmann refuses to dump by default.
    if (!Utf8Length(shown, control) || control) shown = "(not printable)";
    errors.push_back(Error(shown, "unknown", "the request has no such field", nlohmann::json(known), nullptr));
  }
}

}  // namespace

std::optional<FieldError> ParseUrlEncoded(std::string_view body, FormFields& out) {
  size_t pos = 0;
  std::string key;
  std::string value;
  // `pos` passes the end only after the piece behind the last '&' is handled. Splitting comes
  // before decoding, so %26 stays part of a value. "a=1&&a=2" skips the empty piece and stores
  // both values under "a", which lets SingleValue notice the repeat.
  while (pos <= body.size()) {
    size_t end = body.find('&', pos);
    if (end == std::string_view::npos) end = body.size();
    std::string_view pair = body.substr(pos, end - pos);
    pos = end + 1;
    if (pair.empty()) continue;
    size_t eq = pair.find('=');
    // Without '=' the count is npos, so the whole pair becomes the name and the value is empty.
    std::string_view rawKey = pair.substr(0, eq);
    std::string_view rawValue = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    if (!DecodeComponent(rawKey, key))
      return Error("(form)", "encoding", "a field name has a broken %-escape", "%XX with two hex digits", nullptr);
    if (!DecodeComponent(rawValue, value))
      return Error(key.substr(0, 32), "encoding", "the value has a broken %-escape", "%XX with two hex digits",
                   nullptr);
    out[key].push_back(value);
  }
  return std::nullopt;
}

std::optional<FieldError> CheckName(const std::string& name) {
  bool control = false;
  // The length is in code points, not bytes: "é" takes two bytes and counts as one. Nothing is
  // trimmed, so spaces count too.
  std::optional<int> length = Utf8Length(name, control);
  if (!length) return Error("name", "encoding", "the name is not valid UTF-8 text", "UTF-8 text", nullptr);
  if (*length == 0) return Error("name", "required", "the name is empty", "a name", "");
  if (control) return Error("name", "characters", "the name holds control characters", "printable characters", nullptr);
  if (*length < kMinNameLength || *length > kMaxNameLength) {
    nlohmann::json expected = {{"min", kMinNameLength}, {"max", kMaxNameLength}};
    return Error("name", "length", "the name must be 3 to 12 characters long", expected, *length);
  }
  return std::nullopt;
}

std::optional<FieldError> CheckPhone(const std::string& raw, std::string& trimmed) {
  size_t begin = 0;
  size_t end = raw.size();
  while (begin < end && IsSpace(raw[begin])) ++begin;
  while (end > begin && IsSpace(raw[end - 1])) --end;
  trimmed = raw.substr(begin, end - begin);
  const char* expected = "11 ASCII digits starting with 09";
  if (trimmed.empty()) return Error("phoneNumber", "required", "the phone number is empty", expected, nullptr);
  // The test goes byte by byte, so digits of other scripts fail it, and the length reported below
  // is in bytes as well.
  bool digits = true;
  for (char c : trimmed) digits = digits && c >= '0' && c <= '9';
  bool prefix = trimmed.size() >= 2 && trimmed[0] == '0' && trimmed[1] == '9';
  if (trimmed.size() == 11 && digits && prefix) return std::nullopt;
  // Describe what is wrong without ever repeating the number.
  nlohmann::json actual = {{"length", trimmed.size()}, {"asciiDigitsOnly", digits}, {"startsWith09", prefix}};
  // A refused number is wiped from the output, so the caller cannot go on with it by mistake.
  trimmed.clear();
  return Error("phoneNumber", "format", "the phone number must be 11 ASCII digits starting with 09", expected, actual);
}

std::optional<FieldError> CheckScore(const std::string& text, std::int64_t& score) {
  const char* expected = "a whole number from 0 to 9223372036854775807 in decimal digits";
  std::string shown = text.size() > 32 ? text.substr(0, 32) + "..." : text;
  bool control = false;
  if (!Utf8Length(shown, control) || control) shown = "(not printable)";
  if (text.empty()) return Error("score", "required", "the score is empty", expected, "");
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return Error("score", "format", "the score must be decimal digits only", expected, shown);
    std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    constexpr std::uint64_t kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Tests before multiplying, so `value` never exceeds kMax. After 922337203685477580 a final 7
    // gives the limit 922337203685477580 and passes; a final 8 lowers the limit to
    // 922337203685477579 and is refused. Leading zeros do no harm: "007" gives 7.
    if (value > (kMax - digit) / 10) return Error("score", "range", "the score is too large", expected, shown);
    value = value * 10 + digit;
  }
  score = static_cast<std::int64_t>(value);
  return std::nullopt;
}

// `out` is filled field by field, even when another field fails, so use it only when the returned
// list is empty. `value` is shared by the three checks and is read only in the branch where
// SingleValue succeeded.
std::vector<FieldError> ValidateSubmission(const FormFields& fields, Submission& out) {
  std::vector<FieldError> errors;
  CheckKnownFields(fields, {"name", "phoneNumber", "score"}, errors);
  const std::string* value = nullptr;
  if (auto e = SingleValue(fields, "name", value)) {
    errors.push_back(*e);
  } else if (auto e2 = CheckName(*value)) {
    errors.push_back(*e2);
  } else {
    out.name = *value;
  }
  if (auto e = SingleValue(fields, "phoneNumber", value)) {
    errors.push_back(*e);
  } else if (auto e2 = CheckPhone(*value, out.phone)) {
    errors.push_back(*e2);
  }
  if (auto e = SingleValue(fields, "score", value)) {
    errors.push_back(*e);
  } else if (auto e2 = CheckScore(*value, out.score)) {
    errors.push_back(*e2);
  }
  return errors;
}

// Here "name" and "score" count as unknown fields and are refused. As above, `phone` has a meaning
// only when the list is empty.
std::vector<FieldError> ValidatePhoneRequest(const FormFields& fields, std::string& phone) {
  std::vector<FieldError> errors;
  CheckKnownFields(fields, {"phoneNumber"}, errors);
  const std::string* value = nullptr;
  if (auto e = SingleValue(fields, "phoneNumber", value)) {
    errors.push_back(*e);
  } else if (auto e2 = CheckPhone(*value, phone)) {
    errors.push_back(*e2);
  }
  return errors;
}

nlohmann::json ToJson(const FieldError& error) {
  // Each inner list is a pair that starts with a string, so nlohmann builds an object here and not
  // an array of arrays.
  return {{"field", error.field},
          {"type", error.type},
          {"message", error.message},
          {"expected", error.expected},
          {"actual", error.actual}};
}

}  // namespace records
