#pragma once
// The JSON shapes of the record server's replies, and their readers.
//
// Every reply body is an envelope: {"message": text, "data": payload,
// "errors": [...]}, where the payload is either an object or a string
// holding the object's JSON text. The readers check the whole shape and
// return false (with what was wrong) rather than hand on half a payload.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/content_value.h"

namespace rf::ServerModels {

struct ResponseError {
  std::string field, type, message;
  Content::Value expected, actual;
};

struct Response {
  std::string message;
  Content::Value data;
  std::vector<ResponseError> errors;
};

// The reply to a submission: accepted, not read.
struct Record {};

// One line of the top ten; its score comes as text.
struct User {
  std::string name;
  std::string topScore;
};

struct Top10 {
  std::vector<User> topUsers;
};

// One line of the neighbourhood; score and rank come as integers.
struct MedianUser {
  std::string name;
  long long topScore = 0;
  long long rank = 0;
};

// The player and the players just above and below; null where there is none.
struct MedainClass {
  std::optional<MedianUser> userWithHigherScore, userScore, userWithLowerScore;
};

struct Median {
  MedainClass medianUserScore;
};

// Reads an envelope from JSON text; false with the reason in `why` for text
// that is not JSON or not an object, or whose "message" or "errors" has the
// wrong type. A missing "data" reads as null.
bool ReadResponse(const std::string& text, Response& out, std::string& why);

// The payload of `data`: an object, or a string holding an object's JSON
// text. False for null, other types and text that is not a JSON object.
bool ReadPayload(const Content::Value& data, Content::Value& out, std::string& why);

// Payload readers: false, with the first mismatch in `why`, when a key is
// missing or has the wrong type.
bool Read(const Content::Value& payload, Record& out, std::string& why);
bool Read(const Content::Value& payload, Top10& out, std::string& why);
bool Read(const Content::Value& payload, Median& out, std::string& why);

}  // namespace rf::ServerModels
