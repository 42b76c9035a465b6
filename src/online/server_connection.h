#pragma once
// The game's client of the record server: submits the best endless score,
// fetches the ten best players and the players ranked around one player.
//
// Every request is asynchronous. Its callback runs on the main thread (from
// the engine's frame) and only when the request succeeded and its reply had
// the expected shape; a failure leaves log lines and calls nothing. Nothing
// is retried. A caller that may be destroyed before the reply comes passes
// itself as `owner`: the callback is then skipped once the owner is gone.
//
// Phone numbers identify the players; they never reach the log.
#include <functional>
#include <string>

#include "online/server_models.h"
#include "platform/handle.h"
#include "platform/http.h"

namespace rf {

class ServerConnection {
 public:
  using RecordCallback = std::function<void(const ServerModels::Record&)>;
  using Top10Callback = std::function<void(const ServerModels::Top10&)>;
  using MedianCallback = std::function<void(const ServerModels::Median&)>;

  // The scheme and host that the request paths are appended to. Until set,
  // the content asset "Record Server" gives it ("baseAddress").
  static void SetBaseAddress(std::string address);
  static const std::string& BaseAddress();

  // True unless the platform reports the record server as not reachable.
  static bool IsConnected();

  // POST /api/v1/records with the form fields name, phoneNumber, score.
  static void SetNewRecord(const std::string& name, const std::string& phoneNumber, const std::string& score,
                           RecordCallback callback, const Living* owner = nullptr);
  // GET /api/v1/records/top-ten/
  static void GetTop10Records(Top10Callback callback, const Living* owner = nullptr);
  // POST /api/v1/records/median/ with the form field phoneNumber.
  static void GetMedianRecords(const std::string& phoneNumber, MedianCallback callback, const Living* owner = nullptr);

  // Judges a finished request, logging why it failed (with `phoneNumber`
  // and anything that looks like one masked). True for a success status.
  static bool IsOK(const Http::Response& response, const std::string& phoneNumber);

  // `text` with `phoneNumber` and every run of ten or more digits masked.
  static std::string Masked(std::string text, const std::string& phoneNumber);

  // Lets the endless score send its record through this client.
  static void InstallRecordSubmitter();
};

}  // namespace rf
