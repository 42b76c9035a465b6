/*
 * Sends requests to the record server and turns the replies into typed models for the callbacks.
 * Each request method joins the base address with its path and passes Http a completion built by
 * Finish. That completion runs IsOK, then ReadReply, then the owner test, and stops at the first
 * that fails. The base address is the one piece of shared state, loaded on first use unless it was
 * set before.
 */
#include "online/server_connection.h"

#include <cctype>
#include <optional>
#include <utility>

#include "platform/content.h"
#include "platform/log.h"
#include "run/score_manager.h"

namespace rf {

namespace {

constexpr const char* kRecordsPath = "/api/v1/records";
constexpr const char* kTopTenPath = "/api/v1/records/top-ten/";
constexpr const char* kMedianPath = "/api/v1/records/median/";
// How much of a failed reply's body the warning quotes.
constexpr size_t kLoggedBodyChars = 300;

// The optional tells "not asked for yet" from "known to be empty", which BaseAddress relies on.
std::optional<std::string>& BaseSetting() {
  static std::optional<std::string> base;
  return base;
}

std::string Url(const char* path) {
  // Works on a copy, so the stored address keeps its own spelling. The paths begin with a slash,
  // hence trailing ones are dropped here.
  std::string base = ServerConnection::BaseAddress();
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

// Reads the reply of a request that IsOK judged a success into `Model`;
// false (with one log line) when the envelope or the payload is malformed.
template <class Model>
bool ReadReply(const Http::Response& r, const std::string& phoneNumber, Model& out) {
  // The three steps run in order and stop at the first failure, so `why` holds the reason of the
  // step that failed.
  ServerModels::Response envelope;
  Content::Value payload;
  std::string why;
  if (ServerModels::ReadResponse(r.body, envelope, why) && ServerModels::ReadPayload(envelope.data, payload, why) &&
      ServerModels::Read(payload, out, why))
    return true;
  log::Error("Record server: malformed reply: " + ServerConnection::Masked(why, phoneNumber));
  return false;
}

// The completion of one request: judge, read, then call back if the owner lives.
template <class Model>
Http::Completion Finish(std::function<void(const Model&)> callback, const Living* owner, std::string phoneNumber) {
  // Takes a life handle now, because the owner may be destroyed by the time the reply comes and
  // its pointer must not be used then. Without an owner the life test is skipped.
  std::optional<LifeRef> life;
  if (owner) life = owner->life();
  return [callback = std::move(callback), life = std::move(life),
          phoneNumber = std::move(phoneNumber)](const Http::Response& r) {
    if (!ServerConnection::IsOK(r, phoneNumber)) return;
    // The reply is read before the owner is checked, so a malformed one is logged even when nobody
    // waits for it.
    Model model;
    if (!ReadReply(r, phoneNumber, model)) return;
    if (life && !life->alive()) return;  // the screen that asked is gone
    if (callback) callback(model);
  };
}

// One line of an error entry: a JSON value as text, masked.
std::string Shown(const Content::Value& v, const std::string& phoneNumber) {
  // A string is shown without JSON quotes; other values are dumped as JSON.
  return ServerConnection::Masked(v.IsString() ? v.AsString() : v.Dump(), phoneNumber);
}

// Logs the status line first, so something is left even when the body has no envelope, then the
// envelope's message and one warning per error entry.
void LogServerErrors(const Http::Response& r, const std::string& phoneNumber) {
  log::Warning(ServerConnection::Masked(
      "Request finished successfully, but the server sent an error. Status Code: " + std::to_string(r.status) + "-" +
          r.statusMessage + " Message: " + r.body.substr(0, kLoggedBodyChars),
      phoneNumber));
  ServerModels::Response envelope;
  std::string why;
  if (!ServerModels::ReadResponse(r.body, envelope, why)) return;  // no envelope: the warning says it all
  log::Warning(ServerConnection::Masked(envelope.message, phoneNumber));
  for (const ServerModels::ResponseError& e : envelope.errors) {
    // What the server says it got may be the phone number itself.
    bool phoneField = e.field.find("hone") != std::string::npos;
    // Searching for "hone" matches both "phoneNumber" and "Phone" without folding case.
    std::string actual = phoneField ? "(hidden)" : Shown(e.actual, phoneNumber);
    log::Warning(ServerConnection::Masked(e.field, phoneNumber) + "\n" + ServerConnection::Masked(e.type, phoneNumber) +
                 "\n" + ServerConnection::Masked(e.message, phoneNumber) + "\n" + Shown(e.expected, phoneNumber) +
                 "\n" + actual);
  }
}

class RecordSubmitter : public IRecordSubmitter {
 public:
  bool IsConnected() override { return ServerConnection::IsConnected(); }
  void SetNewRecord(const std::string& name, const std::string& phoneNumber, const std::string& score) override {
    // With a null callback the reply is still judged and read, so failures are logged though
    // nobody is told of success.
    ServerConnection::SetNewRecord(name, phoneNumber, score, nullptr);
  }
};

}  // namespace

void ServerConnection::InstallRecordSubmitter() {
  // Static because SetRecordSubmitter is given its address, which must stay valid after this call.
  static RecordSubmitter submitter;
  SetRecordSubmitter(&submitter);
}

// An empty address counts as set too, and keeps the content asset from being loaded.
void ServerConnection::SetBaseAddress(std::string address) { BaseSetting() = std::move(address); }

const std::string& ServerConnection::BaseAddress() {
  std::optional<std::string>& base = BaseSetting();
  if (!base) {
    // Stored before the load, so a failed load is remembered: the error is logged once and later
    // calls return the empty address without trying again.
    base = std::string();
    try {
      base = Content::Load("Record Server")["baseAddress"].AsString();
    } catch (const ContentError& e) {
      log::Error(std::string("Record server: no base address: ") + e.what());
    }
  }
  return *base;
}

bool ServerConnection::IsConnected() { return Http::IsReachable(BaseAddress()); }

void ServerConnection::SetNewRecord(const std::string& name, const std::string& phoneNumber, const std::string& score,
                                    RecordCallback callback, const Living* owner) {
  Http::PostForm(Url(kRecordsPath), {{"name", name}, {"phoneNumber", phoneNumber}, {"score", score}},
                 Finish<ServerModels::Record>(std::move(callback), owner, phoneNumber));
}

void ServerConnection::GetTop10Records(Top10Callback callback, const Living* owner) {
  // No phone number is involved, so masking falls back to long digit runs alone.
  Http::Get(Url(kTopTenPath), Finish<ServerModels::Top10>(std::move(callback), owner, ""));
}

void ServerConnection::GetMedianRecords(const std::string& phoneNumber, MedianCallback callback, const Living* owner) {
  Http::PostForm(Url(kMedianPath), {{"phoneNumber", phoneNumber}},
                 Finish<ServerModels::Median>(std::move(callback), owner, phoneNumber));
}

bool ServerConnection::IsOK(const Http::Response& r, const std::string& phoneNumber) {
  switch (r.state) {
    case Http::State::Finished:
      // Finished only means that a reply arrived; the status code still decides.
      if (r.Success()) return true;
      LogServerErrors(r, phoneNumber);
      return false;
    case Http::State::Error:
      log::Error(Masked("Request Finished with Error! " + (r.error.empty() ? std::string("No Exception") : r.error),
                        phoneNumber));
      return false;
    case Http::State::Aborted:
      log::Warning("Request Aborted!");
      return false;
    case Http::State::ConnectionTimedOut:
      log::Error("Connection Timed Out");
      return false;
    case Http::State::ProcessingTimedOut:
      log::Error("Proccessing the request Timed Out!");
      return false;
  }
  // Reached only by a state outside the cases above, which counts as a failure.
  return false;
}

std::string ServerConnection::Masked(std::string text, const std::string& phoneNumber) {
  // An empty number must be skipped: find would match it at every position and the loop would
  // never end. This exact pass also covers numbers that are shorter than ten digits or written
  // with separators, which the digit scan below would leave.
  if (!phoneNumber.empty())
    for (size_t at = text.find(phoneNumber); at != std::string::npos; at = text.find(phoneNumber, at))
      text.replace(at, phoneNumber.size(), "***");
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // isdigit is undefined for negative values, which a plain char can hold in UTF-8 text; the
    // cast prevents that.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      out += text[i++];
      continue;
    }
    size_t j = i;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    // The whole run is measured before deciding: 1234567890 becomes "***", while 123456789, one
    // digit shorter, is copied as it is.
    if (j - i >= 10)
      out += "***";
    else
      out.append(text, i, j - i);
    i = j;
  }
  return out;
}

}  // namespace rf
