/*
 * Turns reply text into typed models in three steps: ReadResponse parses the envelope, ReadPayload
 * unwraps its data, and a Read overload checks the payload for one model. A step that refuses its
 * input returns false and puts the reason in `why`, with the path of the bad field where there is
 * one. The Read overloads assign their result only after every check has passed.
 */
#include "online/server_models.h"

namespace rf::ServerModels {

namespace {

// Returns false so that callers can set the reason and leave in one statement.
bool Fail(std::string& why, std::string reason) {
  why = std::move(reason);
  return false;
}

// A string field of `o`; false when missing or not a string.
bool ReadString(const Content::Value& o, const char* key, std::string& out, std::string& why,
                const std::string& where) {
  const Content::Value* v = o.Find(key);
  // A missing field and one of the wrong type are refused with the same message.
  if (!v || !v->IsString()) return Fail(why, where + "\"" + key + "\" is not a string");
  out = v->AsString();
  return true;
}

// A whole-number field of `o` that fits a long long.
bool ReadInteger(const Content::Value& o, const char* key, long long& out, std::string& why, const std::string& where) {
  const Content::Value* v = o.Find(key);
  if (!v || !v->IsInteger()) return Fail(why, where + "\"" + key + "\" is not a whole number");
  // Larger unsigned values would not fit the signed result: 9223372036854775807 passes and
  // 9223372036854775808 is refused.
  if (v->IsUnsigned() && v->AsUnsigned() > static_cast<std::uint64_t>(INT64_MAX))
    return Fail(why, where + "\"" + key + "\" is too large");
  out = v->AsInt();
  return true;
}

bool ReadMedianUser(const Content::Value& o, const char* key, std::optional<MedianUser>& out, std::string& why) {
  const Content::Value* v = o.Find(key);
  // A missing or null player is a valid answer and leaves the optional empty. One that is present
  // but malformed fails the whole reply.
  if (!v || v->IsNull()) {
    out.reset();
    return true;
  }
  std::string where = std::string("medianUserScore.") + key + ": ";
  if (!v->IsObject()) return Fail(why, where + "not an object");
  MedianUser u;
  if (!ReadString(*v, "name", u.name, why, where) || !ReadInteger(*v, "topScore", u.topScore, why, where) ||
      !ReadInteger(*v, "rank", u.rank, why, where))
    return false;
  out = std::move(u);
  return true;
}

}  // namespace

bool ReadResponse(const std::string& text, Response& out, std::string& why) {
  Content::Value root;
  try {
    root = Content::Value::Parse(text);
  } catch (const ContentError& e) {
    return Fail(why, std::string("the reply is not JSON (") + e.what() + ")");
  }
  if (!root.IsObject()) return Fail(why, "the reply is not a JSON object");
  // Until here `out` is untouched; a failure further down leaves it partly filled, so use it only
  // when the result is true.
  out = Response{};
  if (const Content::Value* m = root.Find("message")) {
    if (!m->IsString() && !m->IsNull()) return Fail(why, "the reply's \"message\" is not a string");
    if (m->IsString()) out.message = m->AsString();
  }
  // Missing data is no error at this point, because an error reply may carry only a message;
  // ReadPayload judges it.
  if (const Content::Value* d = root.Find("data")) out.data = *d;
  if (const Content::Value* errors = root.Find("errors"); errors && !errors->IsNull()) {
    if (!errors->IsList()) return Fail(why, "the reply's \"errors\" is not a list");
    for (const Content::Value& e : errors->items()) {
      ResponseError re;
      // An entry that is not an object still adds a blank error, so the list keeps the server's
      // count and order.
      if (e.IsObject()) {
        re.field = e["field"].AsString();
        re.type = e["type"].AsString();
        re.message = e["message"].AsString();
        re.expected = e["expected"];
        re.actual = e["actual"];
      }
      out.errors.push_back(std::move(re));
    }
  }
  return true;
}

bool ReadPayload(const Content::Value& data, Content::Value& out, std::string& why) {
  // The data may be an object or a string holding one as JSON text: {"topUsers": []} and the same
  // text in quotes give an equal payload. Only one layer is unwrapped, so a string inside the
  // string is refused.
  if (data.IsObject()) {
    out = data;
    return true;
  }
  if (!data.IsString()) return Fail(why, data.IsNull() ? "the reply has no data" : "the reply's data is no object");
  try {
    out = Content::Value::Parse(data.AsString());
  } catch (const ContentError& e) {
    return Fail(why, std::string("the reply's data text is not JSON (") + e.what() + ")");
  }
  if (!out.IsObject()) return Fail(why, "the reply's data text is no JSON object");
  return true;
}

// Nothing is read from the payload; being an object is enough.
bool Read(const Content::Value& payload, Record&, std::string& why) {
  if (!payload.IsObject()) return Fail(why, "the submission's reply is no object");
  return true;
}

bool Read(const Content::Value& payload, Top10& out, std::string& why) {
  const Content::Value* users = payload.Find("topUsers");
  if (!users || !users->IsList()) return Fail(why, "\"topUsers\" is not a list");
  // Built aside, so one bad entry refuses the whole list and leaves `out` as it was. Indexes in
  // the reasons start at 0: a bad second entry is reported as "topUsers[1]".
  Top10 top;
  for (size_t i = 0; i < users->size(); ++i) {
    const Content::Value& u = (*users)[i];
    std::string where = "topUsers[" + std::to_string(i) + "]: ";
    if (!u.IsObject()) return Fail(why, where + "not an object");
    User user;
    // topScore is text here, while a median player's topScore must be a whole number.
    if (!ReadString(u, "name", user.name, why, where) || !ReadString(u, "topScore", user.topScore, why, where))
      return false;
    top.topUsers.push_back(std::move(user));
  }
  out = std::move(top);
  return true;
}

// The outer object is required but its three players are not: {"medianUserScore": {}} succeeds
// with all three empty.
bool Read(const Content::Value& payload, Median& out, std::string& why) {
  const Content::Value* m = payload.Find("medianUserScore");
  if (!m || !m->IsObject()) return Fail(why, "\"medianUserScore\" is not an object");
  Median median;
  // A reference into `median`, so the reads below fill the model that is moved out at the end.
  MedainClass& c = median.medianUserScore;
  if (!ReadMedianUser(*m, "userWithHigherScore", c.userWithHigherScore, why) ||
      !ReadMedianUser(*m, "userScore", c.userScore, why) ||
      !ReadMedianUser(*m, "userWithLowerScore", c.userWithLowerScore, why))
    return false;
  out = std::move(median);
  return true;
}

}  // namespace rf::ServerModels
