#pragma once
// The pause menu of a run: stops the game, lists the run upgrades taken so
// far (one icon per level, in the order taken), shows the details of an
// upgrade level or of a carried memoricall, and resumes the run or abandons
// it (the player dies at once, which ends the run as a death).
//
// The menu is the template "Pause Menu" (content/templates/pause_menu.json):
// a canvas carrying this component, with the fading panel and its widgets
// below it, found by the paths in the tuning values at Start (a missing
// one is a ContentError naming the file and the widget).
//
// What pauses: the Pause key (Esc, the gamepad's Start, Android's back), the
// HUD's pause button (wired by the run controller) and the window losing
// its focus. While the menu is open, Pause or Back resumes. The run
// controller refuses a pause when the run is over, while the card panel is
// open, while the pause button is locked (the player is dying) and while
// something else holds the game (time scale 0: a dialogue, the rest shop).
#include <string>
#include <vector>

#include "common/memoricall.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/vec2.h"
#include "run/run_menus.h"

namespace rf {

class GameManager;
class Tuner;
class Upgrade;
class UpgradeIconView;
class MemoricallIconView;
struct UpgradeLevel;
class PauseMenu;
namespace gui {
class Button;
class Image;
class Label;
}  // namespace gui

// One icon button of the pause menu's upgrade list: shows an upgrade level's
// icon and, when clicked, that level's details. The button is on the
// object itself; the icon is the first UpgradeIconView below it.
class PauseMenuUpgradeHplder : public Component {
  RF_COMPONENT(PauseMenuUpgradeHplder)
 public:
  Ref<UpgradeIconView> Icon;
  Ref<gui::Button> btn;
  Ref<Upgrade> upgrade;
  int levelIndex = 0;  // the level of `upgrade` it stands for, from 0
  Ref<PauseMenu> pauseMenu;

  // Shows level `levelIndex` of `u` and reports clicks to `menu`.
  void Setup(PauseMenu& menu, Upgrade& u, int levelIndex);
  // The level it stands for (null once the upgrade is gone).
  const UpgradeLevel* Level() const;
  void OnClick();

 private:
  bool listening_ = false;
};

class PauseMenu : public Component, public IPauseMenu {
  RF_COMPONENT(PauseMenu)
 public:
  // The template the menu is made from; its file is named in messages.
  static constexpr const char* kTemplate = "Pause Menu";

  // ---- Tuning values: objects below the menu's canvas, by path, and templates.
  std::string pausePanel = "Pause Panel";  // the fading panel (CanvasGroup)
  std::string upgradeInfoHolderPrefab = "Pause Menu Upgrade Icon";
  std::string upgradesHolderParent = "Pause Panel/Upgrades/Icons";
  std::string resumeBtn = "Pause Panel/Resume Button";
  std::string homeBtn = "Pause Panel/Home Button";
  std::string panelContent = "Pause Panel/Details/Content";
  std::string NoInfoText = "Pause Panel/Details/No Info";
  std::string iconHeader = "Pause Panel/Details/Content/Icon";                       // an UpgradeIconView
  std::string memoricallIconHeader = "Pause Panel/Details/Content/Memoricall Icon";  // a MemoricallIconView
  std::string upgradeTitle = "Pause Panel/Details/Content/Upgrade Title";
  std::string memoricallTitle = "Pause Panel/Details/Content/Memoricall Title";
  std::string elementName = "Pause Panel/Details/Content/Name";  // a Label
  std::string effectTextPrefab = "Pause Menu Effect Line";
  std::string effectMemoricallTextPrefab = "Pause Menu Effect Line";
  std::string effectsParent = "Pause Panel/Details/Content/Effects";
  Color badEffectColor = Color::Hex(0xff5d73);
  std::string noUpgradeAquairedText = "Pause Panel/Upgrades/None";
  float bigTextLineHeight = 44;  // an effect line marked BigText wraps in this height

  void Tune(Tuner& t) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- The run controller's side.
  void FadeIn(float speed, float alpha) override;
  void RefreshMenu() override;
  void SetPauseButtonInteractable(bool interactable) override { pauseButtonInteractable_ = interactable; }

  // ---- The menu's own operations.
  void OnClickUpgrade(const UpgradeLevel& level);
  // From a memoricall slot of the HUD's inventory; nothing for null. The
  // menu opens first when it is closed (and a pause is possible now).
  void OnClickMemoricall(Memoricall* memo) override;
  // Back to the run: the panel fades out, the music's pitch returns, time runs.
  void Resume();
  // Abandons the run: the panel fades out, the player dies at once.
  void Home();
  // The panel is shown and not on its way out: a Pause press while it
  // fades out after a resume pauses again.
  bool IsOpen() const;
  // Pauses through the run controller (which refuses when a pause is not possible).
  void TryPause();

 private:
  struct Widgets {
    Ref<GameObject> panel, holderParent, content, noInfo, upgradeTitle, memoricallTitle, effects, noUpgrade;
    Ref<gui::Button> resume, home;
    Ref<UpgradeIconView> icon;
    Ref<MemoricallIconView> memoricallIcon;
    Ref<gui::Label> name;
  };
  void Wire();
  void ShowDetails(bool upgrade);
  void ClearEffects();
  void AddEffectLine(const std::string& templateName, const std::string& text, const Color* color, bool bigText);
  void FadeOut();
  void OnFocus(bool focused);
  GameManager* Run();

  Widgets w_;
  bool wired_ = false;
  bool open_ = false;  // faded in last, not yet resumed or abandoned
  bool pauseButtonInteractable_ = true;
  bool timeStoppedForFocus_ = false;  // the focus went while no pause was possible
  float savedTimeScale_ = 1;
  Ref<GameManager> run_;
  // The menu the window's focus handler reaches (the scene's latest).
  static inline PauseMenu* focusOwner_ = nullptr;
};

}  // namespace rf
