/*
 * Turns what the player types into a record on the server. OnSubmit judges the entry with Check,
 * shows the matching error or passes it to Submit, and switches to the leaderboard without waiting
 * for the answer. When the server accepts, the callback stores a new identity and FetchLists asks
 * for the two lists, which go straight to the LeaderBoardMenu. RegisterComplete enters the same
 * path with the identity already in the preferences. Both panels share one Back handling, and
 * their changes go through SwitchPanels.
 */
#include "ui/register_menu.h"

#include "common/pref_keys.h"
#include "online/server_connection.h"
#include "platform/gui_builder.h"
#include "platform/gui_focus.h"
#include "platform/gui_widgets.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/tuning.h"
#include "ui/leaderboard_menu.h"
#include "ui/start_menu.h"
#include "ui/ui_effects.h"

namespace rf {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }
}  // namespace

std::string RegisterMenu::Trimmed(const std::string& phone) {
  // The kept text is the half-open range from b to e. For " 0912 " b ends at 1 and e at 5, so four
  // characters remain. Text of nothing but white space moves b up to e, and the result is "".
  size_t b = 0, e = phone.size();
  while (b < e && IsSpace(phone[b])) ++b;
  while (e > b && IsSpace(phone[e - 1])) --e;
  return phone.substr(b, e - b);
}

bool RegisterMenu::PhoneFormatOk(const std::string& p) {
  // The size is tested first, so reading p[0] and p[1] is valid even for an empty string.
  if (p.size() != 11 || p[0] != '0' || p[1] != '9') return false;
  for (char c : p)
    if (c < '0' || c > '9') return false;  // ASCII digits only: other scripts' digits are refused
  return true;
}

RegisterMenu::Entry RegisterMenu::Check(const std::string& name, const std::string& phone, int minName, int maxName,
                                        bool connected) {
  // The first failing check decides the message, so without a connection even an empty form
  // reports the network.
  if (!connected) return Entry::NoNetwork;
  if (Trimmed(name).empty() || Trimmed(phone).empty()) return Entry::Empty;
  // The name is counted as typed, untrimmed, just as it is submitted. The signed type keeps the
  // comparison with the int bounds free of unsigned conversion.
  auto length = static_cast<long long>(gui::Utf8Length(name));
  if (length < minName || length > maxName) return Entry::NameLength;
  return PhoneFormatOk(Trimmed(phone)) ? Entry::Valid : Entry::PhoneFormat;
}

void RegisterMenu::Tune(Tuner& t) {
  t("minNameCharacterCnt", minNameCharacterCnt, Range{1, 100})("maxNameCharacterCnt", maxNameCharacterCnt,
                                                               Range{1, 100});
  t("popupPanelDuration", popupPanelDuration, Range{0.1, 60})("popUpPanelHeader", popUpPanelHeader);
  // The default length message spells out 3 to 12. It is not derived from the two bounds, so a
  // change of those needs a change of the text too.
  t("networkError", networkError)("emptyNameOrNumError", emptyNameOrNumError)("nameLengthError", nameLengthError)(
      "phonNumFormatWrongError", phonNumFormatWrongError);
}

void RegisterMenu::Start() {
  if (gui::Button* b = submitButton.get()) b->onClick.Add(this, [this] { OnSubmit(); });
  for (auto* back : {&registerBackButton, &leaderBoardBackButton})
    if (gui::Button* b = back->get()) b->onClick.Add(this, [this] { OnBack(); });
}

// Back, when one of the two panels was in front at the end of the last frame.
void RegisterMenu::Update() {
  // Going by last frame's state keeps a press that opens a panel from also closing it in the same
  // frame. A press already used elsewhere is left alone.
  if (!openAtFrameEnd_ || !Input::GetKeyDown(Key::Back) || gui::KeyUsed(scene().engine(), Key::Back)) return;
  OnBack();
}

void RegisterMenu::LateUpdate() { openAtFrameEnd_ = Shown(registerPanel) || Shown(leaderBoardPanel); }

void RegisterMenu::ShowError(const std::string& message) {
  lastError_ = message;
  if (PopUpScreen* popup = errorPanel.get()) popup->ActivatePopup(popupPanelDuration, popUpPanelHeader, message);
}

void RegisterMenu::OnSubmit() {
  std::string name = playerName ? playerName->text() : "";
  std::string phone = playerPhoneNumber ? playerPhoneNumber->text() : "";
  switch (Check(name, phone, minNameCharacterCnt, maxNameCharacterCnt, ServerConnection::IsConnected())) {
    case Entry::NoNetwork:
      return ShowError(networkError);
    case Entry::Empty:
      return ShowError(emptyNameOrNumError);
    case Entry::NameLength:
      return ShowError(nameLengthError);
    case Entry::PhoneFormat:
      return ShowError(phonNumFormatWrongError);
    case Entry::Valid:
      break;
  }
  lastError_.clear();
  // Hides a popup whose popupPanelDuration may still be running.
  if (PopUpScreen* popup = errorPanel.get()) popup->gameObject().SetActive(false);  // an earlier error is void now
  // The trimmed number is the one that is sent, stored and later used to ask for the neighbouring
  // records.
  Submit(name, Trimmed(phone), true);
  SwitchPanels(registerPanel.get(), leaderBoardPanel.get(), false);
}

void RegisterMenu::RegisterComplete(bool loadManualLeaderBoard) {
  // The preferences already hold this identity, so the callback has nothing to store.
  Submit(PlayerPrefs::GetString(prefs::kPlayerName), PlayerPrefs::GetString(prefs::kPlayerNumberPhone), false);
  if (loadManualLeaderBoard) SwitchPanels(registerPanel.get(), leaderBoardPanel.get(), false);
}

// The stored best score goes with the identity; a new identity is kept only
// once the server has taken it. Then both lists are asked for.
void RegisterMenu::Submit(const std::string& name, const std::string& phone, bool storeIdentity) {
  if (LeaderBoardMenu* board = leaderBoard.get()) board->LoadingItemsActivition(true);
  std::string score = std::to_string(PlayerPrefs::GetInt(prefs::kScoreRecord));
  // The strings are captured by value because the caller's locals may be gone when the answer
  // arrives.
  ServerConnection::SetNewRecord(
      name, phone, score,
      [this, name, phone, storeIdentity](const ServerModels::Record&) {
        if (storeIdentity) {
          PlayerPrefs::SetString(prefs::kPlayerName, name);
          PlayerPrefs::SetString(prefs::kPlayerNumberPhone, phone);
        }
        // Asked for only after acceptance, so the lists can already include the new record.
        FetchLists(phone);
      },
      this);
}

void RegisterMenu::FetchLists(const std::string& phone) {
  LeaderBoardMenu* board = leaderBoard.get();
  if (!board) return;
  ServerConnection::GetTop10Records([board](const ServerModels::Top10& top) { board->OnGetTop10(top); }, board);
  ServerConnection::GetMedianRecords(
      phone, [board](const ServerModels::Median& median) { board->OnGetMedian(median); }, board);
}

void RegisterMenu::OnBack() {
  // The leaderboard wins if both panels are active; if neither is, the next line does nothing.
  GameObject* front = Shown(leaderBoardPanel) ? leaderBoardPanel.get() : registerPanel.get();
  if (front && front->activeInHierarchy()) SwitchPanels(front, nullptr, true);
}

// To the leaderboard at speed 3 with a plain fade; back to the start panel
// the way the start menu came, swapping the backdrops again.
void RegisterMenu::SwitchPanels(GameObject* close, GameObject* open, bool toStart) {
  PanelTransition& transition = PanelTransition::Of(scene());
  if (!toStart) {
    if (open) transition.ActivateTransition(3, close, open, true, false);
    return;
  }
  StartMenu* menu = scene().FindObjectOfType<StartMenu>(true);
  // Without a start menu there are no names to look up, so the panel just closes with nothing
  // opened.
  if (!menu) return transition.ActivateTransition(2, close, nullptr, true, false);
  auto find = [this](const std::string& name) { return name.empty() ? nullptr : scene().Find(name, true); };
  transition.ActivateTransition(2, close, find(menu->startPanel), true, true, find(menu->startMenuEnvironment),
                                find(menu->leaderBoardEnvironment));
}

}  // namespace rf
