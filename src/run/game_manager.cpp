#include "run/game_manager.h"

#include <algorithm>

#include "common/audio_player.h"
#include "common/camera_rig.h"
#include "common/hud_view.h"
#include "common/pref_keys.h"
#include "enemies/enemy.h"
#include "platform/engine.h"
#include "platform/gui_widgets.h"
#include "platform/hash.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player_level_manager.h"
#include "player/player_link.h"
#include "run/chapter_manager.h"
#include "run/enemy_spawner.h"
#include "run/run_menus.h"
#include "run/run_opening.h"
#include "run/run_parts.h"
#include "run/scene_loader.h"

namespace rf {
namespace {
using namespace prefs;  // the saved keys: kCrystalNumber and the rest

// What a chapter's end leaves to walk to keeps this far inside the arena's bounds.
constexpr float kReachableMargin = 1.5f;

// A step of the opening played by another component (`part`, null when the
// scene has none), which calls `then` when it is done; without that
// component the step is over at once. Returns whether the step was shown.
template <class Part, class Play>
bool Step(Part* part, Then then, Play play) {
  if (part) {
    play(*part, std::move(then));
    return true;
  }
  then();
  return false;
}

template <class Part>
Part* Find(Scene& scene) {
  return scene.FindObjectOfType<Part>(true);
}

// The music at run start: the gameplay track, faded in from silence to its own volume.
void FadeInGameplayMusic(float speed) {
  if (IAudioPlayer* audio = AudioPlayers::Find()) {
    audio->StartGameplayMusic(false);
    audio->SetMusicVolume(0, audio->GetCurrentMusicVolume(), speed);
  }
}
}  // namespace

void GameManager::Tune(Tuner& t) {
  t("ObjectsParent", ObjectsParent)("enemyParent", enemyParent)("damageCounterPrefab", damageCounterPrefab)(
      "xpItemPrefab", xpItemPrefab)("crystalItemPrefab", crystalItemPrefab)("crystalFlowerPrefab", crystalFlowerPrefab)(
      "crystalCollectSound", crystalCollectSound)("crystalFlowerCollectSound", crystalFlowerCollectSound)(
      "musicVolumeLerpSpeed", musicVolumeLerpSpeed, Range{0, 1000})(
      "pauseMenuMusicPitch", pauseMenuMusicPitch, Range{0.01, 10})("gunHolderPrefab", gunHolderPrefab)(
      "memoricallHolderPrefab", memoricallHolderPrefab)("pauseBtn", pauseBtn)("scoreSectionObj", scoreSectionObj)(
      "initOverallProjectileSpeed", initOverallProjectileSpeed, Range{0, 100})("chapterBackground", chapterBackground)(
      "endPortal", endPortal)("portalOffsetY", portalOffsetY, Range{-1000, 1000})("startDialogs", startDialogs)(
      "firstEncounterDialogs", firstEncounterDialogs)("firstRestShopDialogs", firstRestShopDialogs)(
      "restShopStandInMinSeconds", restShopStandInMinSeconds, Range{0, 3600})(
      "restShopStandInMaxSeconds", restShopStandInMaxSeconds, Range{0, 3600});
}

// When the object is created: every memoricall starts the run afresh (not
// only this chapter's: one held in an abandoned run of another chapter must
// carry nothing over).
void GameManager::Awake() {
  // Room for a stage's crowd, so that enemies joining it mid-stage allocate nothing.
  enemies.reserve(512);
  fallBackList_.reserve(512);
  BindOperation("InitialGameplay", [this] { InitialGameplay(); });
  BindOperation("StartRestShopTutorial", [this] { StartRestShopTutorial(); });
  Memoricalls::BeginRun(&scene());
}

// The run's scene goes: the memoricalls drop what they knew of it.
void GameManager::OnDestroy() { Memoricalls::EndRun(&scene()); }

void GameManager::Start() {
  ++runsStarted;
  ChapterManager& cm = ChapterManager::Instance();
  Scene& s = scene();
  // Collaborators (the menus, the rest shop and the score are found when first needed).
  spawner_ = s.FindObjectOfType<EnemySpawner>();
  hud_ = RefTo(s.FindObjectOfType<IHudView>());
  enemyParentObj_ = enemyParent.empty() ? nullptr : s.Find(enemyParent, true);
  objectsParentObj_ = ObjectsParent.empty() ? nullptr : s.Find(ObjectsParent, true);
  if (!enemyParent.empty() && !enemyParentObj_)
    log::Warning("GameManager: no scene object \"" + enemyParent + "\" for enemyParent");
  if (!ObjectsParent.empty() && !objectsParentObj_)
    log::Warning("GameManager: no scene object \"" + ObjectsParent + "\" for ObjectsParent");
  AttachPauseButton();
  // The mode, and the experience factor it gives.
  float xpFactor = 0;
  if (cm.IsGameInfinityWar()) {
    isGameInfinity = true;
    if (IScoreManager* score = Part(score_)) score->Initilize();
    xpFactor = cm.InfinityWarSection.XpMultyplierChangePercent;
  } else {
    isGameInfinity = false;
    xpFactor = cm.GetCurrentChapter().XpMultyplierChangePercent;
  }
  if (auto* levels = s.FindObjectOfType<PlayerLevelManager>()) levels->ChangeXpGetMultyplier(xpFactor);
  // The score section only in the endless mode.
  if (!scoreSectionObj.empty())
    if (GameObject* o = s.Find(scoreSectionObj, true)) o->SetActive(isGameInfinity);
  if (IHudView* hud = hud_.get()) hud->SetInfinityWarWidgetsActive(isGameInfinity);
  // The run's counters start afresh.
  killedEnemiesNumber = 0;
  killedEnemiesInCurrentStage = 0;
  extractedCrystalNumber = 0;
  overallProjectileSpeed = initOverallProjectileSpeed;
  Time::SetTimeScale(1);
  SetUnsafeCrystals(0);
  currentRunCrystalFlowerCount = 0;
  SetHudCrystalNumber();
  onEndGame = false;
  runEnded = false;
  abandoned = false;
  portalPlaced = false;
  fallingBack = false;
  chapterStagesOver = false;
  bossDefeated = false;
  // The chapter's background (the endless mode shows the last unlocked chapter's).
  int background = 0;
  if (isGameInfinity) {
    for (int i = static_cast<int>(cm.Chapters.size()) - 1; i >= 1; --i)
      if (cm.IsChapterUnlocked(cm.Chapters[i])) {
        background = i;
        break;
      }
  } else {
    background = cm.GetChapterIndex(cm.GetCurrentChapter());
  }
  for (size_t i = 0; i < chapterBackground.size(); ++i)
    if (GameObject* o = s.Find(chapterBackground[i], true)) o->SetActive(static_cast<int>(i) == background);
  // The bought talents, now that the player, its level manager and the
  // memoricall slots have started (the slots' capacity is back at its
  // initial value), so that nothing resets what a talent changed.
  TalentInitialize();
  // The opening, a moment later.
  Invoke("InitialGameplay", 0.1f);
}

// ---- Opening of the run.

void GameManager::InitialGameplay() {
  Scene& s = scene();
  Ref<GameManager> self(this);
  ChapterManager& cm = ChapterManager::Instance();
  int chapter = cm.GetChapterIndex(cm.GetCurrentChapter());
  if (PlayerPrefs::GetInt(kGameplayTutorialPassed) != 1) {
    PlayFirstRunOpening();
    return;
  }
  const char* firstEnterKey = chapter == 1 ? kFirstEnterChapter2 : chapter == 2 ? kFirstEnterChapter3 : nullptr;
  if (firstEnterKey && PlayerPrefs::GetInt(firstEnterKey) == 0) {
    // A chapter's first entry: its opening dialogue, then play.
    Time::SetTimeScale(0);
    std::string key = firstEnterKey;
    IDialogueManager* dialogue = Find<IDialogueManager>(s);
    Step(
        dialogue,
        [self, key, shown = dialogue != nullptr] {
          if (!self) return;
          if (shown) PlayerPrefs::SetInt(key, 1);
          Time::SetTimeScale(1);
          self->StartGame();
        },
        [chapter](IDialogueManager& d, Then then) { d.PlayChapterOpeningDialogs(chapter, std::move(then)); });
    return;
  }
  StartGame();
}

// The first run ever: cut-scene, dialogues, tutorial pages, the aim choice,
// dialogues, then play. Each "seen" flag is written only if something was shown.
void GameManager::PlayFirstRunOpening() {
  Ref<GameManager> self(this);
  Time::SetTimeScale(0);
  auto shown = std::make_shared<bool>(false);
  auto play = [self, shown] {
    if (!self) return;
    if (*shown) PlayerPrefs::SetInt(kGameplayTutorialPassed, 1);
    Time::SetTimeScale(1);
    self->MusicPitch(1, 0.5f);
    if (self->spawner_) self->spawner_->SpawnerActivator();
  };
  auto encounter = [self, shown, play] {
    if (!self) return;
    if (ITutorialManager* tutorial = Find<ITutorialManager>(self->scene())) {
      tutorial->FadePanel();
      *shown = true;
    }
    *shown |= Step(Find<IDialogueManager>(self->scene()), play, [self](IDialogueManager& d, Then then) {
      d.SetDialogs(self->firstEncounterDialogs, true, std::move(then));
    });
  };
  auto aim = [self, shown, encounter] {
    if (!self) return;
    *shown |= Step(Find<ITutorialManager>(self->scene()), encounter,
                   [](ITutorialManager& t, Then then) { t.StartAimTypeSection(std::move(then)); });
  };
  auto tutorial = [self, shown, aim] {
    if (!self) return;
    *shown |= Step(Find<ITutorialManager>(self->scene()), aim,
                   [](ITutorialManager& t, Then then) { t.StartTutorials("elemantryTutorial", std::move(then)); });
  };
  auto dialogs = [self, shown, tutorial] {
    if (!self) return;
    FadeInGameplayMusic(self->musicVolumeLerpSpeed);
    self->MusicPitch(self->pauseMenuMusicPitch, 0.5f);
    *shown |= Step(Find<IDialogueManager>(self->scene()), tutorial, [self](IDialogueManager& d, Then then) {
      d.SetDialogs(self->startDialogs, false, std::move(then));
    });
  };
  *shown |=
      Step(Find<ICutScene>(scene()), dialogs, [](ICutScene& c, Then then) { c.ActivateCutScene(std::move(then)); });
}

template <class P>
P* GameManager::Part(Ref<P>& slot) {
  if (!slot) slot = RefTo(Find<P>(scene()));
  return slot.get();
}

void GameManager::StartGame() {
  Time::SetTimeScale(1);
  FadeInGameplayMusic(musicVolumeLerpSpeed);
  MusicPitch(1, 0.5f);
  if (spawner_) spawner_->SpawnerActivator();
}

void GameManager::MusicPitch(float pitch, float speed) {
  if (IAudioPlayer* audio = AudioPlayers::Find()) audio->SetMusicPitch(pitch, speed);
}

// ---- Crystals and flowers.

void GameManager::SetUnsafeCrystals(int value) {
  if (value == unsafeCrystals_) return;
  unsafeCrystals_ = value;
  OnChangeCrystal.Raise();
}

void GameManager::SetHudCrystalNumber() {
  if (IHudView* hud = hud_.get()) hud->SetCrystalNumber(unsafeCrystals_);
}

void GameManager::GetCrystal(int count) {
  PlaySFX(crystalCollectSound);
  SetUnsafeCrystals(unsafeCrystals_ + count);
  SetHudCrystalNumber();
}

void GameManager::GetCrystalFlower(int count) {
  PlaySFX(crystalFlowerCollectSound);
  AddCrystalFlower(count);
}

void GameManager::PlaySFX(const SoundClip& sound) { PlaySoundClip(sound); }

void GameManager::AddCrystalFlower(int count) {
  OnAddCrystalFlower.Raise(count);
  currentRunCrystalFlowerCount += count;
  PlayerPrefs::SetInt(kCrystalFlowerNumber, PlayerPrefs::GetInt(kCrystalFlowerNumber) + count);
}

void GameManager::ChangeCrystalCount(int count) {
  SetUnsafeCrystals(unsafeCrystals_ + count);
  SetHudCrystalNumber();
}

void GameManager::OnExtractCrystal() {
  int c = unsafeCrystals_;
  extractedCrystalNumber += c;
  PlayerPrefs::SetInt(kCrystalNumber, PlayerPrefs::GetInt(kCrystalNumber) + c);
  SetUnsafeCrystals(0);
  SetHudCrystalNumber();
  if (IHudView* hud = hud_.get()) hud->UpdateSafeCrystalNumberRestShop();
}

void GameManager::AddCrystalToSafe(int count) {
  PlayerPrefs::SetInt(kCrystalNumber, PlayerPrefs::GetInt(kCrystalNumber) + count);
}

// ---- Enemies.

void GameManager::OnEnemyKilled() {
  ++killedEnemiesNumber;
  ++killedEnemiesInCurrentStage;
}

void GameManager::AddScore(int score) {
  if (!isGameInfinity) return;
  if (IScoreManager* keeper = Part(score_)) keeper->AddScore(score);
}

void GameManager::AddEnemies(Enemy* enemy) {
  if (!enemy) return;
  std::erase_if(enemies, [](const Ref<Enemy>& e) { return !e; });
  bool listed = std::any_of(enemies.begin(), enemies.end(), [&](const Ref<Enemy>& e) { return e.get() == enemy; });
  if (!listed) enemies.emplace_back(enemy);
  // An enemy that registers while the arena is being cleared (created in the
  // last moments of a stage, or by another enemy) leaves as well.
  if (fallingBack && !enemy->dead) enemy->EnemyGoOut();
}

int GameManager::GoldenEnemyFlowerDrop() const {
  const Stage* stage = ChapterManager::Instance().GetCurrentStage();
  return stage ? stage->GoldenEnemyFlowerDrop : 0;
}

const Scroll* GameManager::CurrentStageScroll() const { return ChapterManager::Instance().GetCurrentStageScroll(); }

void GameManager::RemoveEnemies(Enemy* enemy) {
  std::erase_if(enemies, [&](const Ref<Enemy>& e) { return !e || e.get() == enemy; });
}

// ---- Stages.

void GameManager::EndOfStage() {
  ChapterManager& cm = ChapterManager::Instance();
  Scene& s = scene();
  OnWaveEnd.Raise();
  if (isGameInfinity) {
    int n = cm.GetCurrentInifinityStageBonus();
    AddCrystalFlower(n);
    if (auto* banner = Find<IStageBonusNotification>(s)) banner->BonusSet(n);
  }
  PlayerLink::StopPlayer(s, true);
  if (const Stage* stage = cm.GetCurrentStage()) currentBonusCrystals += stage->FinishStageBonusCrystal;
  UpdateCurrentStageBonus();
  if (IRestShop* shop = Part(restShop_)) {
    shop->CurrentStageEnd();
    if (PlayerPrefs::GetInt(kRestShopTutorialPassed) == 0) Invoke("StartRestShopTutorial", 1.0f);
  } else {
    // No rest shop in this scene: the next stage follows once the arena is clear.
    StartSequence("RestShopStandIn", RestShopStandIn());
  }
  MusicPitch(pauseMenuMusicPitch, 0.5f);
}

Sequence GameManager::RestShopStandIn() {
  double start = Time::time();
  co_await WaitSeconds{restShopStandInMinSeconds};
  double limit = start + std::max(restShopStandInMinSeconds, restShopStandInMaxSeconds);
  co_await WaitUntil{[this, limit] {
    std::erase_if(enemies, [](const Ref<Enemy>& e) { return !e; });
    return enemies.empty() || Time::time() >= limit;
  }};
  if (runEnded || (spawner_ && spawner_->stopSpawn)) co_return;
  StartNextStage();
}

void GameManager::StartRestShopTutorial() {
  Ref<GameManager> self(this);
  Time::SetTimeScale(0);
  auto pages = [self] {
    if (!self) return;
    self->MusicPitch(self->pauseMenuMusicPitch, 0.5f);
    ITutorialManager* tutorial = Find<ITutorialManager>(self->scene());
    Step(
        tutorial,
        [self, shown = tutorial != nullptr] {
          if (!self) return;
          Time::SetTimeScale(1);
          if (shown) PlayerPrefs::SetInt(kRestShopTutorialPassed, 1);
          if (ITutorialManager* t = Find<ITutorialManager>(self->scene())) t->FadePanel();
        },
        [](ITutorialManager& t, Then then) { t.StartTutorials("restShopTutorial", std::move(then)); });
  };
  Step(Find<IDialogueManager>(scene()), pages,
       [self](IDialogueManager& d, Then then) { d.SetDialogs(self->firstRestShopDialogs, false, std::move(then)); });
}

void GameManager::UpdateCurrentStageBonus() {
  const Stage* stage = ChapterManager::Instance().GetCurrentStage();
  int k = stage ? stage->BonusCrystalPerEnemy : 0;
  if (k != 0) currentBonusCrystals += killedEnemiesInCurrentStage / k;
  killedEnemiesInCurrentStage = 0;
}

void GameManager::StopSpawn() {
  if (auto* spawner = scene().FindObjectOfType<EnemySpawner>()) spawner->stopSpawn = true;
}

void GameManager::EnemiesFallBack() {
  StopSequence("FallBack");
  fallingBack = true;
  StartSequence("FallBack", FallBackRoutine());
}

Sequence GameManager::FallBackRoutine() {
  // The enemies as the stage left them, in a list kept for its room (a
  // restarted retreat starts its own copy over).
  fallBackList_.assign(enemies.begin(), enemies.end());
  for (size_t i = 0; i < fallBackList_.size(); ++i) {
    if (i > 0) co_await NextFrame();
    if (Enemy* e = fallBackList_[i].get()) e->EnemyGoOut();
  }
}

void GameManager::StartNextStage() {
  ChapterManager& cm = ChapterManager::Instance();
  StopSequence("RestShopStandIn");
  if (runEnded) return;
  if (!isGameInfinity && cm.GetCurrentStageIndex() >= static_cast<int>(cm.GetCurrentChapter().stages.size()) - 1) {
    // The chapter has no stage after this one: it ends here instead of
    // playing its last stage again.
    EndOfChapterStages();
    return;
  }
  int next = PlayerPrefs::GetInt(kCurrentStage) + 1;
  PlayerPrefs::SetInt(kCurrentStage, next);
  cm.SetCurrentStage(next);
  fallingBack = false;
  PlayerLink::StopPlayer(scene(), false);
  if (spawner_) spawner_->SpawnerActivator();
  if (isGameInfinity)
    ChangeOverallProjectileSpeed(cm.InfinityWarSection.ProjectileSpeedPerStage,
                                 cm.InfinityWarSection.maxProjectileSpeed);
  if (auto* banner = Find<IStartWaveNotification>(scene())) banner->Activate();
}

void GameManager::ChangeOverallProjectileSpeed(float speedPercent, float maxPercent) {
  if (!isGameInfinity) return;
  float base = initOverallProjectileSpeed;
  if (overallProjectileSpeed < base * (1 + maxPercent / 100)) overallProjectileSpeed += speedPercent / 100 * base;
}

// ---- Bosses, portal, run end.

void GameManager::EndOfChapterStages() {
  if (chapterStagesOver) return;
  chapterStagesOver = true;
  fallingBack = false;
  PlayerLink::StopPlayer(scene(), false);
  GameObject* player = PlayerLink::FindPlayer(scene());
  Vec2 at = (player ? player->position() : Vec2{}) + Vec2{0, portalOffsetY};
  // The chapter's final memoricall, as a boss leaves it; taking it opens the
  // portal. Without one the portal opens at once.
  if (PlaceFinalMemoricall(at)) return;
  OnGetFinalMemoricall();
}

bool GameManager::PlaceFinalMemoricall(Vec2 at) {
  Memoricall* last = ChapterManager::Instance().GetEndChapterMemoricall();
  if (!last || memoricallHolderPrefab.empty()) return false;
  GameObject* o =
      Templates::Instantiate(memoricallHolderPrefab, InsideArena(scene(), at, kReachableMargin), 0, nullptr, &scene());
  auto* holder = o ? o->GetComponent<IMemoricallHolder>() : nullptr;
  if (!holder) return false;
  holder->SetNoneRandomMemoricall(last);
  return true;
}

void GameManager::OnGetFinalMemoricall() {
  // One portal a run, however many times a final memoricall is taken.
  if (endPortal.empty() || runEnded || portalPlaced) return;
  portalPlaced = true;
  GameObject* player = PlayerLink::FindPlayer(scene());
  // Inside the arena: a portal beyond a wall could never be reached.
  Vec2 at = InsideArena(scene(), (player ? player->position() : Vec2{}) + Vec2{0, portalOffsetY}, kReachableMargin);
  Templates::Instantiate(endPortal, at, 0, nullptr, &scene());
}

void GameManager::OnGoToPortal() {
  // A run ends once: a second portal contact (or the portal after the end) banks nothing more.
  if (runEnded) return;
  onEndGame = true;
  OnExtractCrystal();
  // The result screen's end button marks the chapter finished (and tells of
  // the chapter that opens); when no result will show, the portal does.
  bool resultShows = PlayerPrefs::GetInt(kMenuTutorialPassed) != 0 && Part(resultScreen_);
  if (!isGameInfinity && !resultShows) ChapterManager::Instance().CurrentChapterFinished();
  OnPlayerEnd();
}

void GameManager::OnPlayerEnd() {
  if (runEnded) return;
  runEnded = true;
  lastEndedBy = onEndGame ? "portal" : abandoned ? "abandon" : "death";
  if (PlayerPrefs::GetInt(kMenuTutorialPassed) != 0) {
    Time::SetTimeScale(0);
    UpdateCurrentStageBonus();
    if (IScoreManager* keeper = Part(score_)) keeper->SavePlayerRecord();
    float survived = spawner_ ? spawner_->GetSurvivalTime() : 0;
    // The figures go in before the panel shows, so that it opens on the
    // right button (retry, or the chapter's end after the portal).
    if (IResultScreen* result = Part(resultScreen_)) {
      result->SetLoserProperties(RunResult{killedEnemiesNumber, extractedCrystalNumber, currentBonusCrystals,
                                           unsafeCrystals_, currentRunCrystalFlowerCount, survived, onEndGame,
                                           isGameInfinity});
      result->FadeIn(3, 1);
    }
    MusicPitch(pauseMenuMusicPitch, 0.5f);
    return;
  }
  // The player has not seen the menu tutorial yet: straight back to the menu.
  bool menuThere = SceneLoader::Instance || (Engine::HasCurrent() && Engine::Current().HasScene("Menu"));
  if (!menuThere) log::Info("run ended; there is no \"Menu\" scene to return to");
  SceneLoader::Load("Menu");
  MusicPitch(pauseMenuMusicPitch, 0.5f);
  if (IAudioPlayer* audio = AudioPlayers::Find()) audio->SetMusicVolume(audio->GetCurrentMusicVolume(), 0, 1);
}

void GameManager::SetPauseMenuIntractabl(bool interactable) {
  pauseBtnInteractable = interactable;
  if (gui::Button* b = pauseButton_.get()) b->interactable = interactable;
  if (IPauseMenu* menu = Part(pauseMenu_)) menu->SetPauseButtonInteractable(interactable);
}

void GameManager::TalentInitialize() {
  if (ITalents* talents = ITalents::Installed()) talents->TalentInitialize(scene());
}

void GameManager::SpawnNewGun(float x, float y) {
  if (gunHolderPrefab.empty()) return;
  GameObject* o = Templates::Instantiate(gunHolderPrefab, Vec2{x, y}, 0, nullptr, &scene());
  // The holder offers a gun other than the one in hand.
  if (auto* holder = o ? o->GetComponent<IGunHolder>() : nullptr) holder->setNewWeaponTrue();
}

void GameManager::SpawnNewMemoricall(float x, float y) {
  if (memoricallHolderPrefab.empty()) return;
  Templates::Instantiate(memoricallHolderPrefab, Vec2{x, y}, 0, nullptr, &scene());
}

void GameManager::AttachPauseButton() {
  if (pauseBtn.empty()) return;
  GameObject* o = scene().Find(pauseBtn, true);
  gui::Button* b = o ? o->GetComponent<gui::Button>() : nullptr;
  if (!b) {
    log::Warning("GameManager: no button \"" + pauseBtn + "\" for pauseBtn");
    return;
  }
  pauseButton_ = b;
  b->interactable = pauseBtnInteractable;
  b->onClick.Add(this, [this] { OnClickPausMenu(); });
}

bool GameManager::CanPause() {
  if (runEnded || !pauseBtnInteractable || Time::timeScale() == 0) return false;
  auto* levels = scene().FindObjectOfType<PlayerLevelManager>(true);
  return !(levels && levels->IsPanelOpen());
}

void GameManager::OnClickPausMenu() {
  if (!CanPause()) return;
  Time::SetTimeScale(0);
  MusicPitch(pauseMenuMusicPitch, 0.5f);
  if (IPauseMenu* menu = Part(pauseMenu_)) {
    menu->FadeIn(5, 1);
    menu->RefreshMenu();
  }
}

void GameManager::HashState(StateHasher& h) const {
  h.Add(unsafeCrystals_);
  h.Add(killedEnemiesNumber);
  h.Add(currentBonusCrystals);
  h.Add(currentRunCrystalFlowerCount);
  h.Add(static_cast<int>(enemies.size()));
  h.Add(onBoss);
  h.Add(runEnded);
}

}  // namespace rf
