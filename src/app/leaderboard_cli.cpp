/*
 * Prints the leaderboard on the terminal from one blocking call. PrintLeaderboard applies the
 * content folder and server address, reads the stored phone number, sends one or two requests and
 * pumps Http until none is pending. The callbacks fill local optionals, and an optional left empty
 * after that counts as failure. While the requests run, the log goes to a capture buffer instead
 * of stderr, and Reason takes the error message from it.
 */
#include "app/leaderboard_cli.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

#include "common/pref_keys.h"
#include "online/server_connection.h"
#include "platform/content.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/prefs.h"
#include "ui/leaderboard_menu.h"

namespace rf::app {

namespace {

// Returns the exit code, so a caller can end with `return Fail(why)`.
int Fail(const std::string& why) {
  std::cerr << "ringfire: leaderboard: " << why << "\n";
  return 1;
}

// The registered phone number of the profile in `dataDir` ("" when none).
// The store is only opened when it is already there.
std::string StoredPhone(const Options& o, std::string& name) {
  // `name` is written only when the store exists; on the early return it keeps the caller's value.
  std::string dataDir = o.dataDir.empty() ? paths::DefaultDataDir() : o.dataDir;
  std::string file = dataDir.empty() ? "" : paths::Join(dataDir, "prefs.sqlite");
  if (file.empty() || !paths::Exists(file)) return "";
  std::unique_ptr<PrefStore> store = PrefStore::Open(file);
  name = store->GetString(prefs::kPlayerName);
  return store->GetString(prefs::kPlayerNumberPhone);
}

// Why the requests failed, from the first line the client logged.
std::string Reason() {
  std::vector<std::string> lines = log::Captured();
  if (lines.empty()) return "the record server gave no usable reply";
  std::string line = lines.front();
  // Drops everything up to the first "] ", so "[x] no reply" becomes "no reply".
  if (size_t close = line.find("] "); close != std::string::npos) line = line.substr(close + 2);
  // Line breaks become spaces because the failure must stay one line on stderr.
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  if (line.size() > 240) line = line.substr(0, 240) + "...";
  return line;
}

void PrintLines(const char* heading, const std::vector<LeaderBoardMenu::Line>& lines) {
  std::cout << heading << "\n";
  for (const LeaderBoardMenu::Line& l : lines) std::cout << LeaderBoardMenu::Text(l) << "\n";
}

}  // namespace

int PrintLeaderboard(const Options& o) {
  if (!o.contentDir.empty()) Content::SetRoot(o.contentDir);
  if (!o.recordsServer.empty()) ServerConnection::SetBaseAddress(o.recordsServer);
  std::string why;
  // Checked after both settings above, as the address may come from the option or from the
  // content.
  if (!Http::AddressAllowed(ServerConnection::BaseAddress(), &why)) return Fail(why);
  std::string name;
  std::string phone = StoredPhone(o, name);
  log::SetStderrEnabled(false);
  log::SetCapture(true);
  // Reason reads the first captured line, so lines from before these requests must go.
  log::ClearCaptured();
  std::optional<ServerModels::Top10> top;
  std::optional<ServerModels::Median> median;
  // The callbacks write to locals by reference, so this function must not return before the loop
  // below has drained every request.
  ServerConnection::GetTop10Records([&](const ServerModels::Top10& t) { top = t; });
  if (!phone.empty()) ServerConnection::GetMedianRecords(phone, [&](const ServerModels::Median& m) { median = m; });
  // The client's own time-outs end every request.
  while (Http::Pending() > 0) {
    // Sleeps only when nothing was delivered, so finished requests are handled without a pause.
    if (Http::DeliverCompleted() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::string reason = Reason();
  log::SetCapture(false);
  log::SetStderrEnabled(true);
  Http::Shutdown();
  // Without a phone number the median was never asked for, so its absence is no failure. With one,
  // both replies are needed before anything is printed.
  if (!top || (!phone.empty() && !median)) return Fail(reason);
  PrintLines("Top ten:", LeaderBoardMenu::Top10Lines(*top));
  if (median) PrintLines("Around you:", LeaderBoardMenu::MedianLines(*median));
  return 0;
}

}  // namespace rf::app
