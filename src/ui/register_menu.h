#pragma once
// The register screen of the "Menu" scene: a display name and a mobile
// phone number become the player's identity on the record server, and the
// stored best score is submitted with them. Once the server has accepted
// the submission the identity is stored ("PlayerName", "PlayerNumberPhone")
// and the leaderboard screen asks for the top ten and the neighbourhood.
//
// Both screens are built by BuildLeaderboardScreens as the panels "Register
// Panel" and "Leaderboard Panel" that the start menu opens. Every control is
// a button or a text field, so mouse, touch, keyboard and gamepad all work;
// Back leaves for the start panel.
#include <string>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace rf {

class LeaderBoardMenu;
class PopUpScreen;

namespace gui {
class Button;
class InputField;
}  // namespace gui

class RegisterMenu : public Component {
  RF_COMPONENT(RegisterMenu)
 public:
  int minNameCharacterCnt = 3, maxNameCharacterCnt = 12;
  float popupPanelDuration = 3;
  std::string popUpPanelHeader = "Register";
  std::string networkError = "The leaderboard needs the internet. Try again later.";
  std::string emptyNameOrNumError = "Enter a name and a phone number.";
  std::string nameLengthError = "The name needs 3 to 12 characters.";
  std::string phonNumFormatWrongError = "The phone number is 11 digits and starts with 09.";

  Ref<GameObject> registerPanel, leaderBoardPanel;
  Ref<gui::InputField> playerName, playerPhoneNumber;
  Ref<gui::Button> submitButton, registerBackButton, leaderBoardBackButton;
  Ref<PopUpScreen> errorPanel;
  Ref<LeaderBoardMenu> leaderBoard;

  // What an entry is judged as, in the order the checks run.
  enum class Entry { Valid, NoNetwork, Empty, NameLength, PhoneFormat };
  static Entry Check(const std::string& name, const std::string& phone, int minName, int maxName, bool connected);
  // The phone number without surrounding white space.
  static std::string Trimmed(const std::string& phone);
  // 11 ASCII digits starting with 0 then 9.
  static bool PhoneFormatOk(const std::string& trimmedPhone);

  void Tune(Tuner& t) override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // The submit button: checks the entry, then submits it.
  void OnSubmit();
  // Submits the stored identity's best score and, once accepted, fetches
  // both lists; with `loadManualLeaderBoard` the leaderboard panel opens.
  void RegisterComplete(bool loadManualLeaderBoard);
  // Leaves the screen in front for the start panel.
  void OnBack();

  // The last error shown ("" for none), for tests.
  const std::string& lastError() const { return lastError_; }

 private:
  void ShowError(const std::string& message);
  void Submit(const std::string& name, const std::string& phone, bool storeIdentity);
  void FetchLists(const std::string& phone);
  void SwitchPanels(GameObject* close, GameObject* open, bool toStart);

  std::string lastError_;
  bool openAtFrameEnd_ = false;
};

// Makes the register and leaderboard panels (hidden) in the menu scene.
GameObject* BuildLeaderboardScreens(Scene& scene);

}  // namespace rf
