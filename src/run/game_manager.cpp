#include "run/game_manager.h"

#include <algorithm>

#include "enemies/enemy.h"
#include "platform/scene.h"
#include "platform/engine.h"
#include "platform/hash.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/prefs.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "run/chapter_manager.h"
#include "run/enemy_spawner.h"
#include "run/player_link.h"
#include "ui/presentor.h"

namespace rf {
namespace {
constexpr const char* kCrystalNumber = "CRYSTAL_NUMBER";
constexpr const char* kCrystalFlowerNumber = "CRYSTAL_FLOWER_NUMBER";
constexpr const char* kGameplayTutorialPassed = "ELEMENTARY_GAMEPLAY_TUTORIAL_PASSED";
constexpr const char* kMenuTutorialPassed = "ELEMENTARY_MENU_TUTORIAL_PASSED";
constexpr const char* kRestShopTutorialPassed = "REST_SHOP_TUTORIAL_PASSED";
constexpr const char* kFirstEnterChapter2 = "FIRST_ENTER_CHAPTER_2";
constexpr const char* kFirstEnterChapter3 = "FIRST_ENTER_CHAPTER_3";
constexpr const char* kCurrentStage = "CURRENT_STAGE";

using Finish = std::function<void()>;

// A step of the opening played by another component, which calls `then`
// when it is done; without that component the step is over at once.
// Returns whether the step was really shown.
template <class... A>
bool Step(Scene& scene, std::string_view type, std::string_view op, Finish then, std::type_identity_t<A>... args) {
  if (Messages::Send<A..., Finish>(scene, type, op, args..., then) > 0) return true;
  then();
  return false;
}
}  // namespace

void GameManager::Tune(Tuner& t) {
  t("ObjectsParent", ObjectsParent)("enemyParent", enemyParent)("damageCounterPrefab", damageCounterPrefab)(
      "xpItemPrefab", xpItemPrefab)("crystalItemPrefab", crystalItemPrefab)("crystalFlowerPrefab", crystalFlowerPrefab)(
      "crystalCollectSound", crystalCollectSound)("crystalFlowerCollectSound", crystalFlowerCollectSound)(
      "musicVolumeLerpSpeed", musicVolumeLerpSpeed)("pauseMenuMusicPitch", pauseMenuMusicPitch)(
      "gunHolderPrefab", gunHolderPrefab)("memoricallHolderPrefab", memoricallHolderPrefab)(
      "scoreSectionObj", scoreSectionObj)("initOverallProjectileSpeed", initOverallProjectileSpeed)(
      "chapterBackground", chapterBackground)("endPortal", endPortal)("portalOffsetY", portalOffsetY)(
      "startDialogs", startDialogs)("firstEncounterDialogs", firstEncounterDialogs)(
      "firstRestShopDialogs", firstRestShopDialogs)("restShopStandInMinSeconds", restShopStandInMinSeconds)(
      "restShopStandInMaxSeconds", restShopStandInMaxSeconds);
}

// When the object is created: the memoricalls of the selected chapter start the run afresh.
void GameManager::Awake() {
  BindOperation("InitialGameplay", [this] { InitialGameplay(); });
  BindOperation("StartRestShopTutorial", [this] { StartRestShopTutorial(); });
  for (Memoricall* m : ChapterManager::Instance().GetCurrentChapter().Memoricalls) m->Initialize();
}

void GameManager::Start() {
  ChapterManager& cm = ChapterManager::Instance();
  Scene& s = scene();
  // 1. Collaborators.
  spawner_ = s.FindObjectOfType<EnemySpawner>();
  hud_ = s.FindObjectOfType<Presentor>();
  enemyParentObj_ = enemyParent.empty() ? nullptr : s.Find(enemyParent, true);
  objectsParentObj_ = ObjectsParent.empty() ? nullptr : s.Find(ObjectsParent, true);
  if (!enemyParent.empty() && !enemyParentObj_) log::Warning("GameManager: no scene object \"" + enemyParent + "\" for enemyParent");
  if (!ObjectsParent.empty() && !objectsParentObj_)
    log::Warning("GameManager: no scene object \"" + ObjectsParent + "\" for ObjectsParent");
  // 2. Mode and the experience factor.
  float xpFactor = 0;
  if (cm.IsGameInfinityWar()) {
    isGameInfinity = true;
    Messages::Send<>(s, "ScoreManager", "Initilize");
    xpFactor = cm.InfinityWarSection.XpMultyplierChangePercent;
  } else {
    isGameInfinity = false;
    xpFactor = cm.GetCurrentChapter().XpMultyplierChangePercent;
  }
  Messages::Send<float>(s, "PlayerLevelManager", "ChangeXpGetMultyplier", xpFactor);
  // 3. The score section only in the endless mode.
  if (!scoreSectionObj.empty())
    if (GameObject* o = s.Find(scoreSectionObj, true)) o->SetActive(isGameInfinity);
  if (Presentor* hud = hud_.get()) hud->SetInfinityWarWidgetsActive(isGameInfinity);
  // 4. The run's counters.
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
  fallingBack = false;
  // 5. Background of the chapter.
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
  // 6. Talents are applied here, in the shop catalogue's talent order, once
  //    the talents exist ("ShopManager" catalogue).
  // 7. The opening.
  Invoke("InitialGameplay", 0.1f);
}

// ---- Opening of the run.

void GameManager::InitialGameplay() {
  Scene& s = scene();
  Ref<GameManager> self(this);
  ChapterManager& cm = ChapterManager::Instance();
  int chapter = cm.GetChapterIndex(cm.GetCurrentChapter());
  if (PlayerPrefs::GetInt(kGameplayTutorialPassed) != 1) {
    // First run ever: cut-scene, dialogues, tutorial pages, aim choice, dialogues, play.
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
      *shown |= Messages::Send<>(self->scene(), "TutorialManager", "FadePanel") > 0;
      *shown |= Step<std::vector<std::string>, bool>(self->scene(), "DialogueManager", "SetDialogs", play,
                                                     self->firstEncounterDialogs, true);
    };
    auto aim = [self, shown, encounter] {
      if (!self) return;
      *shown |= Step<>(self->scene(), "TutorialManager", "StartAimTypeSection", encounter);
    };
    auto tutorial = [self, shown, aim] {
      if (!self) return;
      *shown |= Step<std::string>(self->scene(), "TutorialManager", "StartTutorials", aim, "elemantryTutorial");
    };
    auto dialogs = [self, shown, tutorial] {
      if (!self) return;
      Messages::SendAnywhere<>("AudioManager", "PlayGameplayMusic");
      Messages::SendAnywhere<float, float>("AudioManager", "LerpMusicVolume", 1, self->musicVolumeLerpSpeed);
      self->MusicPitch(self->pauseMenuMusicPitch, 0.5f);
      *shown |= Step<std::vector<std::string>, bool>(self->scene(), "DialogueManager", "SetDialogs", tutorial,
                                                     self->startDialogs, false);
    };
    *shown |= Step<>(s, "StartCutScene", "ActivateCutScene", dialogs);
    return;
  }
  const char* firstEnterKey = chapter == 1 ? kFirstEnterChapter2 : chapter == 2 ? kFirstEnterChapter3 : nullptr;
  if (firstEnterKey && PlayerPrefs::GetInt(firstEnterKey) == 0) {
    Time::SetTimeScale(0);
    std::string key = firstEnterKey;
    bool shown = Step<int>(
        s, "DialogueManager", "PlayChapterOpeningDialogs",
        [self, key] {
          if (!self) return;
          if (Messages::Has(self->scene(), "DialogueManager", "PlayChapterOpeningDialogs")) PlayerPrefs::SetInt(key, 1);
          Time::SetTimeScale(1);
          self->StartGame();
        },
        chapter);
    (void)shown;
    return;
  }
  StartGame();
}

void GameManager::StartGame() {
  Time::SetTimeScale(1);
  Messages::SendAnywhere<>("AudioManager", "PlayGameplayMusic");
  Messages::SendAnywhere<float, float>("AudioManager", "LerpMusicVolume", 1, musicVolumeLerpSpeed);
  MusicPitch(1, 0.5f);
  if (spawner_) spawner_->SpawnerActivator();
}

void GameManager::MusicPitch(float pitch, float speed) {
  Messages::SendAnywhere<float, float>("AudioManager", "SetMusicPitch", pitch, speed);
}

// ---- Crystals and flowers.

void GameManager::SetUnsafeCrystals(int value) {
  if (value == unsafeCrystals_) return;
  unsafeCrystals_ = value;
  OnChangeCrystal.Raise();
}

void GameManager::SetHudCrystalNumber() {
  if (Presentor* hud = hud_.get()) hud->SetCrystalNumber(unsafeCrystals_);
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
  if (Presentor* hud = hud_.get()) hud->UpdateSafeCrystalNumberRestShop();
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
  if (isGameInfinity) Messages::Send<int>(scene(), "ScoreManager", "AddScore", score);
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
    Messages::Send<int>(s, "StageBonusNotification", "BonusSet", n);
  }
  PlayerLink::StopPlayer(s, true);
  if (const Stage* stage = cm.GetCurrentStage()) currentBonusCrystals += stage->FinishStageBonusCrystal;
  UpdateCurrentStageBonus();
  if (Messages::Send<>(s, "RestShop", "CurrentStageEnd") > 0) {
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
  Step<std::vector<std::string>, bool>(
      scene(), "DialogueManager", "SetDialogs",
      [self] {
        if (!self) return;
        self->MusicPitch(self->pauseMenuMusicPitch, 0.5f);
        bool shown = Step<std::string>(
            self->scene(), "TutorialManager", "StartTutorials",
            [self] {
              if (!self) return;
              Time::SetTimeScale(1);
              if (Messages::Has(self->scene(), "TutorialManager", "StartTutorials"))
                PlayerPrefs::SetInt(kRestShopTutorialPassed, 1);
              Messages::Send<>(self->scene(), "TutorialManager", "FadePanel");
            },
            "restShopTutorial");
        (void)shown;
      },
      firstRestShopDialogs, false);
}

void GameManager::UpdateCurrentStageBonus() {
  const Stage* stage = ChapterManager::Instance().GetCurrentStage();
  int k = stage ? stage->BonusCrystalPerEnemy : 0;
  if (k != 0) currentBonusCrystals += killedEnemiesInCurrentStage / k;
  killedEnemiesInCurrentStage = 0;
}

void GameManager::EnemiesFallBack() {
  StopSequence("FallBack");
  fallingBack = true;
  StartSequence("FallBack", FallBackRoutine());
}

Sequence GameManager::FallBackRoutine() {
  std::vector<Ref<Enemy>> snapshot = enemies;
  for (size_t i = 0; i < snapshot.size(); ++i) {
    if (i > 0) co_await NextFrame();
    if (Enemy* e = snapshot[i].get()) e->EnemyGoOut();
  }
}

void GameManager::StartNextStage() {
  ChapterManager& cm = ChapterManager::Instance();
  StopSequence("RestShopStandIn");
  int next = PlayerPrefs::GetInt(kCurrentStage) + 1;
  PlayerPrefs::SetInt(kCurrentStage, next);
  cm.SetCurrentStage(next);
  fallingBack = false;
  PlayerLink::StopPlayer(scene(), false);
  if (spawner_) spawner_->SpawnerActivator();
  if (isGameInfinity)
    ChangeOverallProjectileSpeed(cm.InfinityWarSection.ProjectileSpeedPerStage, cm.InfinityWarSection.maxProjectileSpeed);
  Messages::Send<>(scene(), "StartWaveNotification", "Activate");
}

void GameManager::ChangeOverallProjectileSpeed(float speedPercent, float maxPercent) {
  if (!isGameInfinity) return;
  float base = initOverallProjectileSpeed;
  if (overallProjectileSpeed < base * (1 + maxPercent / 100)) overallProjectileSpeed += speedPercent / 100 * base;
}

// ---- Bosses, portal, run end.

void GameManager::OnGetFinalMemoricall() {
  if (endPortal.empty()) return;
  GameObject* player = PlayerLink::FindPlayer(scene());
  Vec2 at = (player ? player->position() : Vec2{}) + Vec2{0, portalOffsetY};
  Templates::Instantiate(endPortal, at, 0, nullptr, &scene());
}

void GameManager::OnGoToPortal() {
  // A run ends once: a second portal contact (or the portal after the end) banks nothing more.
  if (runEnded) return;
  onEndGame = true;
  OnExtractCrystal();
  OnPlayerEnd();
}

void GameManager::OnPlayerEnd() {
  if (runEnded) return;
  runEnded = true;
  Scene& s = scene();
  if (PlayerPrefs::GetInt(kMenuTutorialPassed) != 0) {
    Messages::Send<float, float>(s, "LoserMenu", "FadeIn", 3, 1);
    Time::SetTimeScale(0);
    UpdateCurrentStageBonus();
    Messages::Send<>(s, "ScoreManager", "SavePlayerRecord");
    float survived = spawner_ ? spawner_->GetSurvivalTime() : 0;
    Messages::Send<int, int, int, int, int, float, bool, bool>(s, "LoserMenu", "SetLoserProperties", killedEnemiesNumber,
                                                               extractedCrystalNumber, currentBonusCrystals,
                                                               unsafeCrystals_, currentRunCrystalFlowerCount, survived,
                                                               onEndGame, isGameInfinity);
    MusicPitch(pauseMenuMusicPitch, 0.5f);
    return;
  }
  // The player has not seen the menu tutorial yet: straight back to the menu.
  if (Messages::Send<std::string>(s, "SceneLoader", "LoadScene", "Menu") == 0) {
    if (Engine::HasCurrent() && Engine::Current().HasScene("Menu")) Engine::Current().LoadSceneAsync("Menu");
    else log::Info("run ended; there is no \"Menu\" scene to return to");
  }
  MusicPitch(pauseMenuMusicPitch, 0.5f);
  Messages::SendAnywhere<float, float>("AudioManager", "LerpMusicVolume", 0, 1);
}

void GameManager::SetPauseMenuIntractabl(bool interactable) {
  pauseBtnInteractable = interactable;
  Messages::Send<bool>(scene(), "PauseMenu", "SetPauseButtonInteractable", interactable);
}

void GameManager::SpawnNewGun(float x, float y) {
  if (gunHolderPrefab.empty()) return;
  GameObject* o = Templates::Instantiate(gunHolderPrefab, Vec2{x, y}, 0, nullptr, &scene());
  // The holder carries a new gun (its own operation, when it binds one).
  for (auto& c : o->components()) c->CallOperation("SetNewGun");
}

void GameManager::SpawnNewMemoricall(float x, float y) {
  if (memoricallHolderPrefab.empty()) return;
  Templates::Instantiate(memoricallHolderPrefab, Vec2{x, y}, 0, nullptr, &scene());
}

void GameManager::OnClickPausMenu() {
  Time::SetTimeScale(0);
  MusicPitch(pauseMenuMusicPitch, 0.5f);
  Messages::Send<float, float>(scene(), "PauseMenu", "FadeIn", 5, 1);
  Messages::Send<>(scene(), "PauseMenu", "RefreshMenu");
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
