#pragma once
// The main screen of the "Menu" scene: the start panel with the main
// buttons, the chapter panel where a chapter (or the endless mode) is picked
// and a run is started, the banked crystal and flower counters, the
// restrictions of a first-time player and the way into the leaderboard.
//
// Every field naming a scene object is looked up by name in the component's
// scene at Start (hidden objects too); a missing required one is a
// ContentError naming the template and the object. Screens reached from the
// start panel (options, gun shop, talents, ...) are listed in `screens`: a
// screen's button shows only when its panel exists in the scene, so a screen
// added later needs nothing here but its own template.
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/theme.h"

namespace rf {

struct Chapter;
class PanelTransition;

namespace gui {
class Button;
class Label;
}  // namespace gui

class StartMenu : public Component {
  RF_COMPONENT(StartMenu)
 public:
  // A screen opened from the start panel by its button (closed by its own back button).
  struct Screen {
    std::string button;  // object with a gui::Button
    std::string panel;   // the screen's fading panel; while the scene has none, the button is hidden
    void Tune(Tuner& t);
  };
  // A button that opens a web address (the store's page, the developer's page, ...).
  struct Link {
    std::string button;
    std::string address;
    void Tune(Tuner& t);
  };

  // Tuning values: objects by name, templates by template name.
  std::string StartButton, StartChapterButton, leaderboardButton;
  std::string optionButton, gunShopButton, talentButton, collectionButton;
  std::vector<std::string> buttonIcons;  // objects with a gui::Image
  Color iconDeactiveColor{0.35f, 0.38f, 0.47f, 1};
  std::string backgroundAnimator;  // object with an Animator ("" for none)
  float startAnimeDuration = 1;
  float musicVolumeLerpSpeed = 1;
  std::string startPanel, chapterPanel, registerPanel, leaderBoardPanel;
  std::string startMenuEnvironment, leaderBoardEnvironment;
  std::string chapterSelectButtonPrefab, chapterButtonsParent;
  std::string chapterThemeParent, chapterinfoNameText;
  std::string playIcon, lockIcon;
  std::string errorPopup;  // object with a PopUpScreen ("" for none)
  bool cheatOn = false;
  bool setComingSoon = false;
  std::string comingSoonObj, comingSoonHeaderName;
  std::string comingSoonHeaderNameKey;  // when given, comingSoonHeaderName is this key's text
  bool setInfinityWar = true;
  std::string infinityWarButton, InfinityWarThemObj, InfinityWarHeaderName, InfinityWarInfoButton;
  std::string infinityWarInfoPopup;  // a PopUpScreen the info button shows ("" for none)
  std::vector<std::string> crystalNumberTexts, crystalFlowerNumberTexts;
  std::vector<Screen> screens;
  std::vector<Link> links;
  // Desktop: the quit button and the yes / no panel (an AcceptionPanel) it opens.
  std::string quitButton, quitPanel;
  std::string chapterBackButton;  // back from the chapter panel to the start panel

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Button handlers.
  void OnClickStart();
  void OnClickStartChapter();
  void OnClickLeaderboardButton();
  void OnSelectChapter(const Chapter& chapter);
  void OnClickInfinityWar();
  void OnClickComingSoon();
  void OnClickBack();  // chapter panel -> start panel
  void OnClickQuit();  // asks whether to quit
  void SetChapterPlayButtonPlayableAndMode(bool playable, bool isInfinityWar);
  void StartSceneLoad();
  // Shows the banked crystals / flowers in every counter (a shop spent some).
  void SetCrystalNumber();
  void SetCrystalFlowerNumber();

  const Chapter* currentChapter = nullptr;

  // What Start found, for tests and for the screens that come back here.
  GameObject* StartPanel() const { return startPanel_.get(); }
  GameObject* ChapterPanel() const { return chapterPanel_.get(); }
  GameObject* QuitPanel() const { return quitPanel_.get(); }
  gui::Button* StartChapter() const { return startChapter_.get(); }
  // The chapter buttons made, in catalogue order (the coming-soon one last).
  const std::vector<Ref<GameObject>>& chapterButtons() const { return chapterButtons_; }

 private:
  GameObject* Required(const std::string& name, const char* field);
  GameObject* Optional(const std::string& name);
  void FindParts();
  void WireButtons();
  void BuildChapterPanel();
  void MenuCondition();
  void ShowCounters();
  void ReplaceDecoration(const std::string& templ, const std::string& title);
  void OpenScreen(GameObject* panel);
  void LockMainEntries();

  std::string where_;  // the template, for messages
  std::vector<std::string> problems_;
  Ref<PanelTransition> transition_;
  Ref<GameObject> startPanel_, chapterPanel_, registerPanel_, leaderBoardPanel_;
  Ref<GameObject> startEnvironment_, leaderBoardEnvironment_;
  Ref<GameObject> chapterButtonsParent_, chapterThemeParent_, playIcon_, lockIcon_, infinityInfo_, quitPanel_;
  Ref<gui::Label> chapterTitle_;
  Ref<gui::Button> startChapter_;
  std::vector<Ref<GameObject>> chapterButtons_;
  // Which panel was in front when the last frame ended: a Back press is
  // taken by the screen that was in front, not by one that came to the front
  // in this very frame because another screen took the same press.
  enum class Front : uint8_t { None, Start, Chapter, Quit } front_ = Front::None;
  bool loading_ = false;
};

}  // namespace rf
