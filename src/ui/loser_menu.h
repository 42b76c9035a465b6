#pragma once
// The result screen of a run (death, abandoning, or the end portal): banks
// the run's bonus crystals (once per run, however often the end is
// reported), counts the run's figures up on real time with a soft tick,
// and offers retry, home, the chapter's end (after the portal) and the
// leaderboard (hidden while the game has no leaderboard screen; without the
// internet it says so here instead of leaving the run's screen).
//
// The screen is the template "Loser Menu" (content/templates/loser_menu.json):
// a canvas carrying this component, with the fading result panel and the
// chapter-end panels below it, found by the paths in the tuning values at
// Start (a missing one is a ContentError naming the file and the widget).
//
// The chapter's end: on the last chapter of the catalogue a "more to come"
// screen, after an earlier chapter finished for the first time a screen
// naming the chapter it unlocks, each shown for `endPanelActiveDuration`
// real seconds before the menu loads; an earlier chapter finished again goes
// straight to the menu. Either way the chapter is marked finished.
#include <string>

#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "run/run_menus.h"

namespace rf {

class GameManager;
class IScoreManager;
class Tuner;
namespace gui {
class Button;
class Label;
}  // namespace gui

class LoserMenu : public Component, public IResultScreen {
  RF_COMPONENT(LoserMenu)
 public:
  static constexpr const char* kTemplate = "Loser Menu";

  // ---- Tuning values (objects below the screen's canvas, by path).
  float calculatingDuration = 3;
  SoundClip calculateSound{{"Count Tick"}, 0.6f};
  float calculateSoundRepeatDelay = 0.2f;
  std::string loserMenuPanel = "Result Panel";
  std::string killedEnemiesNumberText = "Result Panel/Figures/Kills/Value";
  std::string extractedCrystalNumberText = "Result Panel/Figures/Extracted/Value";
  std::string bonusCrystalNumberText = "Result Panel/Figures/Bonus/Value";
  std::string lostCrystalNumberText = "Result Panel/Figures/Lost/Value";
  std::string CrystalFlowerNumberText = "Result Panel/Figures/Flowers/Value";
  std::string surviveTimeNumberText = "Result Panel/Figures/Time/Value";
  std::string sumOfCrystalsText = "Result Panel/Totals/Sum/Value";
  std::string safeCrystalsText = "Result Panel/Totals/Safe/Value";
  std::string scorePanel = "Result Panel/Score";
  std::string scoreText = "Result Panel/Score/Score Value";
  std::string ScoreRecordText = "Result Panel/Score/Record Value";
  std::string retryBtn = "Result Panel/Buttons/Retry Button";
  std::string homeBtn = "Result Panel/Buttons/Home Button";
  std::string endBtn = "Result Panel/Buttons/End Button";
  std::string leaderboardBtn = "Result Panel/Buttons/Leaderboard Button";
  std::string endComingSoonPanel = "Coming Soon Panel";
  std::string endChapterUnlockPanel = "Chapter Unlock Panel";
  std::string endChapterNumText = "Chapter Unlock Panel/Chapter Number";
  float endPanelActiveDuration = 3;
  // Whether the leaderboard button shows (a build of the game without a
  // leaderboard screen turns it off). Pressed, it goes home and the start
  // menu opens the leaderboard; without the internet it stays and shows
  // `networkErrorPopup` (an object with a PopUpScreen, "" for none) for
  // `networkErrorDuration` real seconds instead.
  bool leaderboardAvailable = true;
  std::string networkErrorPopup;
  float networkErrorDuration = 2;

  void Tune(Tuner& t) override;
  void Start() override;

  // ---- The run controller's side.
  void FadeIn(float speed, float alpha) override;
  void SetLoserProperties(const RunResult& result) override;

  // ---- The buttons.
  void OnClickRetry();
  void OnClickHome();
  void OnClickEnd();
  void OnClickLeaderboard();

  // The figures as last handed in.
  const RunResult& result() const { return result_; }
  bool bonusBanked() const { return bonusBanked_; }

 private:
  struct Widgets {
    Ref<GameObject> panel, scorePanel, comingSoon, chapterUnlock;
    Ref<gui::Label> kills, extracted, bonus, lost, flowers, time, sum, safe, score, record, chapterNumber;
    Ref<gui::Button> retry, home, end, leaderboard;
    Ref<GameObject> networkError;
  };
  void Wire();
  Sequence CountUp(RunResult r);
  Sequence LoadMenuAfter(float seconds);
  void ShowFigures(float x, const RunResult& r, int sum, int safe, int score, int record);
  GameManager* Run();
  IScoreManager* Score();

  Widgets w_;
  bool wired_ = false;
  bool bonusBanked_ = false;  // this run's bonus is in the bank
  bool endChosen_ = false;    // the chapter's end was taken (once)
  RunResult result_;
  Ref<GameManager> run_;
};

}  // namespace rf
