#pragma once
// The controller of one run in the "GamePlay" scene: wires the run's objects
// together, opens the run (first-run cut-scene, a chapter's first-entry
// dialogue or straight play), starts and advances stages, owns the run's
// crystals and the counters the result menu shows, keeps the list of living
// enemies, and ends the run on death or through the end portal.
//
// Collaborators built by other parts of the game (the HUD, the rest shop,
// the score, the stage banners, the pause and result menus, the audio
// player, dialogues, tutorials, the scene loader) are reached through the
// small interfaces of common/ and run/run_*.h, each found once, hidden or
// not; a call to one that is not in the scene does nothing. Where the run
// must go on without one:
//   * no rest shop: the next stage starts by itself once the retreating
//     enemies are gone (at least `restShopStandInMinSeconds`, at most
//     `restShopStandInMaxSeconds`);
//   * no cut-scene, dialogue or tutorial: that step counts as finished at
//     once (and its "seen" flag is not written, since nothing was seen).
#include <string>
#include <vector>

#include "common/sound_clip.h"
#include "enemies/enemy_run.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/vec2.h"

namespace rf {

class Enemy;
class EnemySpawner;
class ChapterManager;
class IHudView;
class IScoreManager;
class IRestShop;
class IPauseMenu;
class IResultScreen;
class IDialogueManager;
class ITutorialManager;
class ICutScene;
namespace gui {
class Button;
}

class GameManager : public Component, public IEnemyRun {
  RF_COMPONENT(GameManager)
 public:
  // ---- Tuning values.
  std::string ObjectsParent;  // name of the scene object drops and projectiles go under ("" = scene root)
  std::string enemyParent;    // name of the scene object enemies and damage numbers go under
  std::string damageCounterPrefab, xpItemPrefab, crystalItemPrefab, crystalFlowerPrefab;
  SoundClip crystalCollectSound, crystalFlowerCollectSound;
  float musicVolumeLerpSpeed = 1;
  float pauseMenuMusicPitch = 0.9f;
  std::string gunHolderPrefab, memoricallHolderPrefab;
  std::string pauseBtn;         // scene object with the HUD's pause button ("" = none)
  std::string scoreSectionObj;  // scene object name ("" = none)
  float initOverallProjectileSpeed = 1;
  std::vector<std::string> chapterBackground;  // scene object names, one per chapter
  std::string endPortal;                       // template
  float portalOffsetY = 3;
  std::vector<std::string> startDialogs, firstEncounterDialogs, firstRestShopDialogs;
  float restShopStandInMinSeconds = 2;
  float restShopStandInMaxSeconds = 8;

  // ---- Run state.
  int currentRunCrystalFlowerCount = 0;
  int killedEnemiesNumber = 0;
  int killedEnemiesInCurrentStage = 0;
  int extractedCrystalNumber = 0;
  int currentBonusCrystals = 0;
  bool onBoss = false;
  bool onEndGame = false;
  bool isGameInfinity = false;
  float overallProjectileSpeed = 1;
  std::vector<Ref<Enemy>> enemies;
  bool pauseBtnInteractable = true;
  // Run-end guard: the result is shown (and crystals banked) once per run.
  bool runEnded = false;
  // Between a fall-back and the next stage: enemies that register now are sent out too.
  bool fallingBack = false;
  int stagesStarted = 0;  // SpawnerActivator calls of this run
  // The chapter's last stage is behind the player (its final memoricall or portal is out).
  bool chapterStagesOver = false;
  bool bossDefeated = false;  // the boss of this run died
  // The chapter's end has come (its boss died, or its last stage is over):
  // its final memoricall or the portal is, or soon will be, in the arena.
  bool ChapterEnding() const { return bossDefeated || chapterStagesOver; }
  // Runs started in this process (the summary of a headless run reports it).
  static inline int runsStarted = 0;
  // Bosses killed in this process, and how the last run ended ("death",
  // "abandon" or "portal"; "" before any ended), for the same summary.
  static inline int bossesKilled = 0;
  static inline const char* lastEndedBy = "";
  // The player gave the run up from the pause menu (it ends as a death).
  bool abandoned = false;
  bool portalPlaced = false;  // this run's end portal is out

  // ---- Events.
  Event<> OnWaveEnd;
  Event<> OnChangeCrystal;
  Event<int> OnAddCrystalFlower;

  // ---- Properties.
  int UnsafeCrystals() const override { return unsafeCrystals_; }
  void SetUnsafeCrystals(int value) override;
  const std::string& GetDamageCounterPrefab() const { return damageCounterPrefab; }
  const std::string& GetXpItemPrefab() const { return xpItemPrefab; }
  const std::string& GetCrystalItemPrefab() const { return crystalItemPrefab; }
  const std::string& GetCrystalFlowerPrefab() const { return crystalFlowerPrefab; }
  GameObject* GetEnemyParent() const override { return enemyParentObj_.get(); }
  GameObject* GetObjectsParent() const override { return objectsParentObj_.get(); }
  int GetKilledEnemiesNumber() const { return killedEnemiesNumber; }
  float GetMenuMusicPitch() const { return pauseMenuMusicPitch; }
  bool GetOnBoss() const { return onBoss; }
  bool GetIsGameInfinity() const { return isGameInfinity; }
  float GetOverallProjectileSpeed() const override { return overallProjectileSpeed; }
  Event<>& GetOnWaveEnd() override { return OnWaveEnd; }
  EnemySpawner* GetSpawner() const { return spawner_.get(); }

  // ---- Operations.
  void GetCrystal(int count) override;
  void GetCrystalFlower(int count) override;
  void PlaySFX(const SoundClip& sound);
  void AddCrystalFlower(int count);
  void ChangeCrystalCount(int count) override;
  void OnExtractCrystal();
  void AddCrystalToSafe(int count);
  void OnEnemyKilled() override;
  void AddScore(int score) override;
  void AddEnemies(Enemy* enemy) override;
  void RemoveEnemies(Enemy* enemy) override;
  int GoldenEnemyFlowerDrop() const override;
  const Scroll* CurrentStageScroll() const override;
  void EndOfStage();
  void EnemiesFallBack() override;
  void StartNextStage();
  void StopSpawn() override;
  // A boss fight starts: each boss of a run is killed once (an endless run may meet several).
  void OnStartBoss() {
    onBoss = true;
    bossDefeated = false;
  }
  void OnBossEnd() {
    onBoss = false;
    if (!bossDefeated) ++bossesKilled;
    bossDefeated = true;
  }
  // Chapter play, after the rest shop of the chapter's last stage (a chapter
  // that does not end in a boss): the chapter's final memoricall is left
  // by the player, or the portal opens when the chapter has none.
  void EndOfChapterStages();
  // A holder offering the chapter's final memoricall at `at`; false when
  // there is none to place (the endless mode, no final memoricall, no holder template).
  bool PlaceFinalMemoricall(Vec2 at);
  void OnGetFinalMemoricall();
  void OnGoToPortal();
  void OnPlayerEnd() override;
  void SetPauseMenuIntractabl(bool interactable) override;
  // Applies every bought talent for this run (run start; a retried run too).
  void TalentInitialize();
  void SpawnNewGun(float x, float y);
  void SpawnNewMemoricall(float x, float y);
  // Pauses the run and opens the pause menu, unless CanPause() says no.
  void OnClickPausMenu();
  // A pause is possible: the run is not over, the pause button is not locked
  // (the player is dying), the card panel is closed and nothing else holds
  // the game (time scale 0: a dialogue, the rest shop, a pause already).
  bool CanPause();
  void ChangeOverallProjectileSpeed(float speedPercent, float maxPercent);
  void InitialGameplay();
  void StartGame();
  void StartRestShopTutorial();
  void UpdateCurrentStageBonus();

  // ---- Lifecycle.
  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void HashState(StateHasher& h) const override;

 private:
  Sequence FallBackRoutine();
  void PlayFirstRunOpening();
  // A collaborator built by another part: found (hidden or not) when first needed.
  template <class P>
  P* Part(Ref<P>& slot);
  Sequence RestShopStandIn();
  void AttachPauseButton();
  void SetHudCrystalNumber();
  void MusicPitch(float pitch, float speed);
  int unsafeCrystals_ = 0;
  Ref<GameObject> enemyParentObj_, objectsParentObj_;
  Ref<EnemySpawner> spawner_;
  std::vector<Ref<Enemy>> fallBackList_;  // the retreat's list
  Ref<IHudView> hud_;
  Ref<IScoreManager> score_;
  Ref<IRestShop> restShop_;
  Ref<IPauseMenu> pauseMenu_;
  Ref<IResultScreen> resultScreen_;
  Ref<gui::Button> pauseButton_;
};

}  // namespace rf
