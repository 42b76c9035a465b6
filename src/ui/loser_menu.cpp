/*
 * Turns a finished run's RunResult into the result screen. SetLoserProperties is the way in: it
 * stores the result, restarts the CountUp sequence and chooses which buttons show. CountUp banks
 * the bonus, redraws the labels frame by frame through ShowFigures and ends by writing the exact
 * values. FadeIn and SetLoserProperties call Wire themselves, so they work even before Start has
 * run. The flags wired_, bonusBanked_ and endChosen_ each let their step happen once, and nothing
 * here resets them.
 */
#include "ui/loser_menu.h"

#include <algorithm>
#include <cmath>

#include "common/clock_text.h"
#include "common/pref_keys.h"
#include "online/server_connection.h"
#include "platform/gui_focus.h"
#include "platform/gui_widgets.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "platform/widget_finder.h"
#include "run/chapter_manager.h"
#include "run/game_manager.h"
#include "run/run_parts.h"
#include "run/scene_loader.h"
#include "ui/game_state.h"
#include "ui/ui_effects.h"

namespace rf {
namespace {
// floor(x * figure), x in [0, 1]: a figure part of the way up.
long long Part(float x, double figure) {
  // The clamp comes before the multiplication, so a progress past 1 can't show more than the
  // figure. With x = 0.5 and a figure of 7 the result is floor(3.5) = 3; the full 7 needs x = 1.
  return static_cast<long long>(std::floor(std::clamp(x, 0.0f, 1.0f) * figure));
}
void SetText(gui::Label* label, std::string text) {
  // A null label is skipped, so callers can pass a handle's pointer unchecked.
  if (label) label->text = std::move(text);
}
// An int argument converts to long long and lands here, while a literal such as "0" takes the
// string overload.
void SetText(gui::Label* label, long long n) { SetText(label, std::to_string(n)); }
}  // namespace

void LoserMenu::Tune(Tuner& t) {
  // The range of calculatingDuration starts above zero because CountUp divides by it.
  t("calculatingDuration", calculatingDuration, Range{0.001, 600})("calculateSound", calculateSound)(
      "calculateSoundRepeatDelay", calculateSoundRepeatDelay, Range{0.001, 600})("loserMenuPanel", loserMenuPanel)(
      "killedEnemiesNumberText", killedEnemiesNumberText)("extractedCrystalNumberText", extractedCrystalNumberText)(
      "bonusCrystalNumberText", bonusCrystalNumberText)("lostCrystalNumberText", lostCrystalNumberText)(
      "CrystalFlowerNumberText", CrystalFlowerNumberText)("surviveTimeNumberText", surviveTimeNumberText)(
      "sumOfCrystalsText", sumOfCrystalsText)("safeCrystalsText", safeCrystalsText)("scorePanel", scorePanel)(
      "scoreText", scoreText)("ScoreRecordText", ScoreRecordText)("retryBtn", retryBtn)("homeBtn", homeBtn)(
      "endBtn", endBtn)("leaderboardBtn", leaderboardBtn)("endComingSoonPanel", endComingSoonPanel)(
      "endChapterUnlockPanel", endChapterUnlockPanel)("endChapterNumText", endChapterNumText)(
      "endPanelActiveDuration", endPanelActiveDuration, Range{0, 600})("leaderboardAvailable", leaderboardAvailable);
  t("networkErrorPopup", networkErrorPopup)("networkErrorDuration", networkErrorDuration, Range{0.1, 60});
}

void LoserMenu::Wire() {
  // Start, FadeIn and SetLoserProperties all call this; whichever comes first does the lookups.
  if (wired_) return;
  WidgetFinder find(gameObject(), kTemplate);
  w_.panel = find.Object("loserMenuPanel", loserMenuPanel);
  w_.kills = find.Widget<gui::Label>("killedEnemiesNumberText", killedEnemiesNumberText);
  w_.extracted = find.Widget<gui::Label>("extractedCrystalNumberText", extractedCrystalNumberText);
  w_.bonus = find.Widget<gui::Label>("bonusCrystalNumberText", bonusCrystalNumberText);
  w_.lost = find.Widget<gui::Label>("lostCrystalNumberText", lostCrystalNumberText);
  w_.flowers = find.Widget<gui::Label>("CrystalFlowerNumberText", CrystalFlowerNumberText);
  w_.time = find.Widget<gui::Label>("surviveTimeNumberText", surviveTimeNumberText);
  w_.sum = find.Widget<gui::Label>("sumOfCrystalsText", sumOfCrystalsText);
  w_.safe = find.Widget<gui::Label>("safeCrystalsText", safeCrystalsText);
  w_.scorePanel = find.Object("scorePanel", scorePanel);
  w_.score = find.Widget<gui::Label>("scoreText", scoreText);
  w_.record = find.Widget<gui::Label>("ScoreRecordText", ScoreRecordText);
  w_.retry = find.Widget<gui::Button>("retryBtn", retryBtn);
  w_.home = find.Widget<gui::Button>("homeBtn", homeBtn);
  w_.end = find.Widget<gui::Button>("endBtn", endBtn);
  w_.leaderboard = find.Widget<gui::Button>("leaderboardBtn", leaderboardBtn);
  w_.comingSoon = find.Object("endComingSoonPanel", endComingSoonPanel);
  w_.chapterUnlock = find.Object("endChapterUnlockPanel", endChapterUnlockPanel);
  w_.chapterNumber = find.Widget<gui::Label>("endChapterNumText", endChapterNumText);
  // Optional: with an empty path the handle stays null, which OnClickLeaderboard tests for.
  if (!networkErrorPopup.empty()) w_.networkError = find.Object("networkErrorPopup", networkErrorPopup);
  find.ThrowIfMissing();
  // Set only once ThrowIfMissing has returned, so a failed lookup leaves the screen unwired and
  // the next call searches again.
  wired_ = true;
}

void LoserMenu::Start() {
  Wire();
  run_ = scene().FindObjectOfType<GameManager>(true);
  w_.retry->onClick.Add(this, [this] { OnClickRetry(); });
  w_.home->onClick.Add(this, [this] { OnClickHome(); });
  w_.end->onClick.Add(this, [this] { OnClickEnd(); });
  w_.leaderboard->onClick.Add(this, [this] { OnClickLeaderboard(); });
  w_.leaderboard->gameObject().SetActive(leaderboardAvailable);
  // Nothing counted yet (unless the run already ended before this start).
  if (!IsSequenceRunning("CountUp") && !bonusBanked_)
    for (gui::Label* l : {w_.kills.get(), w_.extracted.get(), w_.bonus.get(), w_.lost.get(), w_.flowers.get()})
      SetText(l, "0");
  // bonusBanked_ turns true as CountUp begins, so a result handed in before Start doesn't get its
  // clock put back to zero.
  if (!bonusBanked_) SetText(w_.time.get(), MinutesSecondsText(0));
}

GameManager* LoserMenu::Run() {
  // The search is repeated while the handle is empty, so a manager that appears after Start is
  // still found. The result is null when the scene has none.
  if (!run_) run_ = scene().FindObjectOfType<GameManager>(true);
  return run_.get();
}

IScoreManager* LoserMenu::Score() { return scene().FindObjectOfType<IScoreManager>(true); }

void LoserMenu::FadeIn(float speed, float alpha) {
  Wire();
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(speed, w_.panel.get(), alpha, true, true);
}

void LoserMenu::SetLoserProperties(const RunResult& result) {
  Wire();
  result_ = result;
  // A count still under way is stopped first, or two sequences would write different figures into
  // the same labels. A second report therefore counts up again from zero.
  StopSequence("CountUp");
  StartSequence("CountUp", CountUp(result));
  // Retry and home give way to the end button when the run ended the chapter; exactly one of the
  // two sets is visible.
  w_.retry->gameObject().SetActive(!result.endGame);
  w_.home->gameObject().SetActive(!result.endGame);
  w_.end->gameObject().SetActive(result.endGame);
  w_.scorePanel->SetActive(result.infinityWar);
  // A keyboard or gamepad player starts on the way on: retry, or the chapter's end.
  if (auto* scope = w_.panel->GetComponent<gui::FocusScope>())
    scope->defaultSelected = (result.endGame ? w_.end : w_.retry)->gameObject().name();
}

// The result is taken by value because the sequence lives on across frames, when a reference to
// the caller's object could already be dangling.
Sequence LoserMenu::CountUp(RunResult r) {
  // Both stay 0 outside an infinity war run, where the score panel is hidden anyway. A missing
  // score manager also counts as 0.
  int score = 0, record = 0;
  if (r.infinityWar) {
    if (IScoreManager* keeper = Score()) score = keeper->GetScore();
    record = PlayerPrefs::GetInt(prefs::kScoreRecord);
  }
  // The bonus goes into the bank once per run, however often the end is reported.
  if (!bonusBanked_) {
    // Set before the first wait in the loop, so stopping this sequence midway and starting it
    // again can't add the bonus twice.
    bonusBanked_ = true;
    // Without a GameManager the stored count is raised directly: 40 stored and a bonus of 5 give
    // 45.
    if (GameManager* run = Run())
      run->AddCrystalToSafe(r.bonusCrystals);
    else
      PlayerPrefs::SetInt(prefs::kCrystalNumber, PlayerPrefs::GetInt(prefs::kCrystalNumber) + r.bonusCrystals);
  }
  int sum = r.bonusCrystals + r.extractedCrystals;
  // Read after the deposit, so that the total just written with the bonus is the one shown; read
  // earlier, it would be the old one.
  int safe = PlayerPrefs::GetInt(prefs::kCrystalNumber);
  float x = 0, t = 0;
  // x is the share of the count already done. With a duration of 3 and frames of 0.1 seconds, x
  // grows by about 0.033 a frame, so the count takes some 30 frames. Unscaled time keeps it moving
  // while the time scale is 0.
  while (x < 1) {
    ShowFigures(x, r, sum, safe, score, record);
    co_await NextFrame();
    float dt = Time::unscaledDeltaTime();
    x += dt / calculatingDuration;
    t += dt;
    // The timer goes back to 0 instead of keeping the remainder, so a frame plays at most one
    // tick. With a delay of 0.2 and frames of 0.15 seconds, ticks come at 0.3, 0.6 and so on.
    if (t > calculateSoundRepeatDelay) {
      PlaySoundClip(calculateSound);
      t = 0;
    }
  }
  // The loop's last drawing had x below 1 and rounded down, so a figure of 7 could still read 6.
  // These lines put the exact values in.
  SetText(w_.kills.get(), r.killedEnemies);
  SetText(w_.extracted.get(), r.extractedCrystals);
  SetText(w_.bonus.get(), r.bonusCrystals);
  SetText(w_.lost.get(), r.lostCrystals);
  SetText(w_.flowers.get(), r.crystalFlowers);
  SetText(w_.sum.get(), std::string(1, '+').append(std::to_string(sum)));
  SetText(w_.safe.get(), safe);
  // The clock shows the survival time taken up to the next whole second.
  SetText(w_.time.get(), MinutesSecondsText(static_cast<long long>(std::ceil(std::max(0.0f, r.survivalTime)))));
  SetText(w_.score.get(), score);
  SetText(w_.record.get(), record);
}

// One x drives all figures, so large and small ones arrive together: at x = 0.5, 10 kills show as
// 5 and 3 flowers as 1.
void LoserMenu::ShowFigures(float x, const RunResult& r, int sum, int safe, int score, int record) {
  SetText(w_.kills.get(), Part(x, r.killedEnemies));
  SetText(w_.extracted.get(), Part(x, r.extractedCrystals));
  SetText(w_.bonus.get(), Part(x, r.bonusCrystals));
  SetText(w_.lost.get(), Part(x, r.lostCrystals));
  SetText(w_.flowers.get(), Part(x, r.crystalFlowers));
  SetText(w_.time.get(), MinutesSecondsText(Part(x, r.survivalTime)));
  SetText(w_.sum.get(), Part(x, sum));
  SetText(w_.safe.get(), Part(x, safe));
  if (r.infinityWar) {
    SetText(w_.score.get(), Part(x, score));
    SetText(w_.record.get(), Part(x, record));
  }
}

void LoserMenu::OnClickRetry() { SceneLoader::Load("GamePlay", 1); }

void LoserMenu::OnClickHome() { SceneLoader::Load("Menu", 1); }

void LoserMenu::OnClickLeaderboard() {
  if (!ServerConnection::IsConnected()) {
    // The pointer is null both when no popup is set and when its object has no PopUpScreen; the
    // press then has no effect.
    if (auto* popup = w_.networkError ? w_.networkError->GetComponent<PopUpScreen>() : nullptr)
      popup->ActivatePopup(networkErrorDuration);
    return;
  }
  // Set before the load: the flag is static and so outlives this scene, which is how the request
  // reaches the menu.
  GameState::ActivateLeaderboardInMenu = true;
  OnClickHome();
}

void LoserMenu::OnClickEnd() {
  // The panels stay up for a while before the menu loads, and a second press in that time must not
  // finish the chapter or start the wait again.
  if (endChosen_) return;
  endChosen_ = true;
  Time::SetTimeScale(0);
  ChapterManager& cm = ChapterManager::Instance();
  const Chapter& chapter = cm.GetCurrentChapter();
  int i = cm.GetChapterIndex(chapter);
  // Indices start at 0, so in a catalogue of 4 chapters index 3 is the last.
  bool last = i == static_cast<int>(cm.Chapters.size()) - 1;
  // Must be read before CurrentChapterFinished marks the chapter; afterwards a first finish would
  // look like a repeat and the unlock screen would be skipped.
  bool finishedBefore = cm.IsChapterFinished(chapter);
  cm.CurrentChapterFinished();
  PanelTransition& fades = PanelTransition::Of(scene());
  if (last) {
    fades.ManualOnlyFadeActivation(1, w_.comingSoon.get(), 1, true, true);
    StartSequence("LoadMenu", LoadMenuAfter(endPanelActiveDuration));
  } else if (finishedBefore) {
    SceneLoader::Load("Menu", 1);
  } else {
    fades.ManualOnlyFadeActivation(1, w_.chapterUnlock.get(), 1, true, true);
    // i counts from 0 and the unlocked chapter is the next one, counted from 1: finishing index 0
    // shows "2".
    SetText(w_.chapterNumber.get(), std::to_string(i + 2));
    StartSequence("LoadMenu", LoadMenuAfter(endPanelActiveDuration));
  }
}

Sequence LoserMenu::LoadMenuAfter(float seconds) {
  // Real seconds are needed because OnClickEnd has set the time scale to 0, where a scaled wait
  // would not end.
  co_await WaitRealSeconds{seconds};
  SceneLoader::Load("Menu", 1);
}

}  // namespace rf
