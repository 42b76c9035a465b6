#pragma once
// Tutorial pages: a window with an illustration, a title and a text, paged
// with Previous, Next and Finish, and the choice between auto-aim and aiming
// by hand. The illustrations are drawn by the game itself (TutorialPicture):
// the moving player, a dash, a reload's zone, an enemy's telegraph, and the
// rest. Every button works with a click, a tap, and the keys or the gamepad
// (the window is a focus screen; the button the next key press wants has
// the focus: Next, then Finish on the last page).
//
// While pages or the aim choice show, the game is stopped (a TimeHold),
// handed back when the finish action runs (first, so that a part chained
// from that action takes its own hold) or when the scene is left. Finish
// leaves the window up until FadePanel(), so the caller may go on in it.
//
// Titles and texts are text keys (common/texts.h). One instance at a time
// (static Instance); each scene makes its own copy (template "Tutorial Manager").
#include <string>
#include <vector>

#include "common/time_hold.h"
#include "platform/gui.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "run/run_opening.h"

namespace rf {

namespace gui {
class Button;
class Label;
}  // namespace gui

// One page: its illustration and the keys of its title and text.
struct TutorialAnime {
  int TutorialAnimeNumber = 0;
  std::string TutorialAnimeName, TutorialAnimeDescription;
  void Tune(Tuner& t);
};

// The illustrations, by number (0: none).
enum TutorialPictureNumber : int {
  kPictureNone = 0,
  kPictureMove = 1,       // the player walking round with the move stick
  kPictureAim = 2,        // aiming and firing at an enemy
  kPictureDash = 3,       // a dash through a gap, with its trail
  kPictureReload = 4,     // the reload bar and its quick-reload zone
  kPictureTelegraph = 5,  // an enemy's attack marked on the ground before it lands
  kPictureLevelUp = 6,    // experience filling the bar, three cards
  kPictureRestShop = 7,   // crystals between stages, spent or banked
  kPictureMenu = 8,       // the menu's guns and talents
  kPictureCount = 9
};

// Draws illustration `number`, moving on real time.
class TutorialPicture : public gui::Widget {
  RF_COMPONENT(TutorialPicture)
 public:
  int number = 0;  // "AnimeNumber"
  TutorialPicture() { raycastTarget = false; }
  void Update() override;
  void Paint(gui::Painter& p, const gui::PaintContext& c) override;

 private:
  float t_ = 0;  // real seconds since shown
};

class TutorialManager : public Component, public ITutorialManager {
  RF_COMPONENT(TutorialManager)
 public:
  static constexpr const char* kTemplate = "Tutorial Manager";
  static inline Ref<TutorialManager> Instance;
  // Page lists started in this process (the summary reports it).
  static inline int tutorialsShown = 0;

  // ---- Tuning values: the three page lists.
  std::vector<TutorialAnime> elemantryTutorial, menuTutorial, restShopTutorial;

  // ---- Parts (set by the template's builder).
  Ref<GameObject> panel, animationSection, aimTypeSection;
  Ref<TutorialPicture> picture;
  Ref<gui::Button> perviousButton, nextButton, finishButton, autoAimSelectBtn, manualAimSelectBtn;
  Ref<gui::Label> tutorialName, tutorialDescription;

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void StartTutorials(const std::string& tutorial, Then then) override;
  void StartTutorials(const std::vector<TutorialAnime>& pages, Then then);
  void StartAimTypeSection(Then then) override;
  void FadePanel() override;
  void OnClickNext();
  void OnClickPervious();
  void OnClickFinish();
  void OnSelectAimType(bool autoAim);

  // The page list named `tutorial`, or null.
  const std::vector<TutorialAnime>* Pages(const std::string& tutorial) const;
  int CurrentIndex() const { return currentTutorialIndex_; }
  // Pages or the aim choice wait for the player.
  bool Waiting() const { return hold_.held(); }

 private:
  void Show();
  void ShowPage();
  void Finish(Then& action);
  void Wire();
  std::vector<TutorialAnime> currentTutorials_;
  int currentTutorialIndex_ = 0;
  Then currentAnimeFinishAction_, currentAimTypeFinishAction_;
  bool wired_ = false;
  TimeHold hold_;
};

// Builds the window under `root` (the template "Tutorial Manager") with the game's page lists.
void BuildTutorialManager(GameObject& root);

}  // namespace rf
