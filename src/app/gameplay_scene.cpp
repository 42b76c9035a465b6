#include "app/gameplay_scene.h"

#include "app/game.h"
#include "app/level_up_register.h"
#include "common/pref_keys.h"
#include "enemies/enemy.h"
#include "loadout/player_item_manager.h"
#include "meta/rest_shop.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/templates.h"
#include "platform/tuning.h"
#include "run/chapter_manager.h"
#include "run/enemy_spawner.h"
#include "run/game_manager.h"
#include "run/pool_manager.h"
#include "run/score_manager.h"
#include "run/stage_banners.h"
#include "ui/dialogue_manager.h"
#include "ui/ending_manager.h"
#include "ui/loser_menu.h"
#include "ui/pause_menu.h"
#include "ui/start_cut_scene.h"
#include "ui/tutorial_manager.h"
#include "ui/ui_effects.h"
#include "weapons/damage_counter.h"

namespace rf::app {

void RunDebugKeys::Tune(Tuner& t) { t("debugDamage", debugDamage, Range{0, 1e6}); }

void RunDebugKeys::Update() {
  if (Input::GetKeyDown(Key::Debug1))
    if (auto* gm = scene().FindObjectOfType<GameManager>()) {
      auto listed = gm->enemies;  // a death changes the list
      for (auto& e : listed)
        if (Enemy* enemy = e.get()) enemy->GetDamage(debugDamage, DamageType::normal);
    }
  if (Input::GetKeyDown(Key::Debug2)) {
    PlayerPrefs::SetInt(prefs::kDamageCounterActivation,
                        PlayerPrefs::GetInt(prefs::kDamageCounterActivation) == 1 ? 0 : 1);
    DamageCounter::SettingChanged(scene());
  }
}

void BuildGamePlayScene(Scene& s) { BuildGamePlayScene(s, GamePlayOptions{}); }

namespace {
// The pause menu and the result screen, which the run controller finds
// through their interfaces, the item panels (the holders' get buttons, the
// memoricall slots, the get, change and scroll panels), the choice of an
// ending and the HUD's pause button. They only show:
// whether they are there leaves a run's state hash alone (what a pause or
// the result does to the run, time and the player's death, is the run's own
// state).
void AddRunMenus(Scene& s, GameManager& gm) {
  for (const char* menu : {PauseMenu::kTemplate, LoserMenu::kTemplate, "Item Panels", EndingManager::kTemplate})
    Templates::Instantiate(menu, {0, 0}, 0, nullptr, &s)->SetShowOnly(true);
  // The rest shop between the stages. It too only shows: what it sells and
  // banks is the run's own state (crystals, health, the stage, the drones
  // and holders it leaves in the arena).
  Templates::Instantiate(RestShop::kTemplate, {0, 0}, 0, nullptr, &s)->SetShowOnly(true);
  gm.pauseBtn = "Pause Button";
  if (GameObject* button = s.Find(gm.pauseBtn, true)) button->SetShowOnly(true);
}

// The opening cut-scene, the dialogue box and the tutorial window, with the
// run's lines (text keys, content/texts/).
void AddRunStory(Scene& s, GameManager& gm) {
  for (const char* part : {StartCutScene::kTemplate, DialogueManager::kTemplate, TutorialManager::kTemplate})
    Templates::Instantiate(part, {0, 0}, 0, nullptr, &s)->SetShowOnly(true);
  gm.startDialogs = {"dialogue.start.1", "dialogue.start.2", "dialogue.start.3"};
  gm.firstEncounterDialogs = {"dialogue.first_encounter.1", "dialogue.first_encounter.2"};
  gm.firstRestShopDialogs = {"dialogue.rest_shop.1", "dialogue.rest_shop.2"};
  if (auto* items = s.FindObjectOfType<PlayerItemManager>(true)) {
    if (items->firstMemoricallTryToGetDialogs.empty())
      items->firstMemoricallTryToGetDialogs = {"dialogue.memoricall_try.1", "dialogue.memoricall_try.2"};
    if (items->firstMemoricallGotDialogs.empty())
      items->firstMemoricallGotDialogs = {"dialogue.memoricall_got.1", "dialogue.memoricall_got.2"};
  }
}
}  // namespace

void BuildGamePlayScene(Scene& s, const GamePlayOptions& options) {
  // The pools must be there before the first enemy dies; the run controller
  // finds its collaborators, then the spawner resets the run position.
  s.SetStartOrder("PoolManager", -20);
  s.SetStartOrder("GameManager", -10);
  // The memoricall slots are reset, and the player (its guns and stats) and
  // its level manager have started, before the run controller applies the
  // talents.
  s.SetStartOrder("PlayerItemManager", -15);
  s.SetStartOrder("Player", -13);
  s.SetStartOrder("PlayerLevelManager", -12);

  // The audio player, kept across scenes.
  Templates::Instantiate("Audio Manager", {0, 0}, 0, nullptr, &s);

  // The camera follows the player inside the arena's bounds and walls the view in.
  Templates::Instantiate("Main Camera", {0, 0}, 0, nullptr, &s);

  s.CreateObject("Enemies");
  s.CreateObject("Objects");

  GameObject* run = s.CreateObject("GameManager");
  auto* gm = run->AddComponent<GameManager>();
  // The endless mode's score, which the run controller calls.
  run->AddComponent<ScoreManager>();
  gm->enemyParent = "Enemies";
  gm->ObjectsParent = "Objects";
  gm->damageCounterPrefab = "Damage Counter";
  gm->xpItemPrefab = "Xp Item";
  gm->crystalItemPrefab = "Crystal Item";
  gm->crystalFlowerPrefab = "Crystal Flower";
  // A crystal picked up chimes; a crystal flower rings a short rising run.
  gm->crystalCollectSound.clips = {"crystal"};
  gm->crystalCollectSound.volume = 0.5f;
  gm->crystalFlowerCollectSound.clips = {"flower"};
  gm->crystalFlowerCollectSound.volume = 0.7f;
  gm->gunHolderPrefab = "Weapon Holder Item";
  gm->memoricallHolderPrefab = "Memoricall Item Holder";
  gm->endPortal = "End Chapter Portal";

  s.CreateObject("EnemySpawner")->AddComponent<EnemySpawner>();
  BuildStageBanners(s);

  auto* pools = s.CreateObject("PoolManager")->AddComponent<PoolManager>();
  pools->normalEnemyProjectilePrefab = "Enemy Normal Projectile";
  pools->normalEnemyTraserProjectilePrefab = "Enemy Tracer Projectile";
  pools->enemyClusterProjectilePrefab = "Enemy Cluster Projectile";

  // Player: the player controller (template "Player").
  if (options.buildPlayer) {
    options.buildPlayer(*s.CreateObject("Player"));
  } else {
    Templates::Instantiate("Player", {0, 0}, 0, nullptr, &s);
    // Level-ups, run upgrades and the HUD with its card panel.
    AddLevelUpToGamePlay(s);
    AddRunMenus(s, *gm);
    if (options.story) AddRunStory(s, *gm);
  }

  s.CreateObject("DebugKeys")->AddComponent<RunDebugKeys>();
  s.CreateObject("VariableMenu")->AddComponent<VariableMenu>();
}

void RegisterGamePlay(Engine& engine) {
  Components::Register<RunDebugKeys>();
  engine.RegisterScene("GamePlay", [](Scene& s) { BuildGamePlayScene(s); });
  static bool fieldsAdded = false;
  if (fieldsAdded) return;
  fieldsAdded = true;
  AddSummaryField([](Engine& e, Content::Value& j) {
    GameManager* gm = e.activeScene().FindObjectOfType<GameManager>(true);
    if (!gm) return;
    int alive = 0;
    for (auto* enemy : e.activeScene().FindObjectsOfType<Enemy>())
      if (!enemy->dead) ++alive;
    j["stage"] = PlayerPrefs::GetInt(prefs::kCurrentStage);
    j["enemies_alive"] = alive;
    j["kills"] = gm->GetKilledEnemiesNumber();
    // The endless mode's score (0 in chapter play).
    if (auto* score = e.activeScene().FindObjectOfType<ScoreManager>(true)) j["score"] = score->GetScore();
    j["unsafe_crystals"] = gm->UnsafeCrystals();
    j["banked_crystals"] = PlayerPrefs::GetInt(prefs::kCrystalNumber);
    RestShop* shop = e.activeScene().FindObjectOfType<RestShop>(true);
    j["banked_in_run"] = shop ? shop->bankedInRun : 0;
    if (EnemySpawner* spawner = gm->GetSpawner()) j["survive_time"] = spawner->GetSurvivalTime();
    // Over the whole process, like "runs": every run's kills by enemy type.
    Content::Value byType = Content::Value::MakeObject();
    for (const Enemy::TypeKills& k : Enemy::KillsByType()) byType[k.type] = k.kills;
    j["kills_by_type"] = std::move(byType);
  });
  // Progress through the chapters, reported from any scene.
  AddSummaryField([](Engine&, Content::Value& j) {
    ChapterManager& cm = ChapterManager::Instance();
    if (cm.IsGameInfinityWar())
      j["chapter"] = "endless";
    else
      j["chapter"] = cm.GetCurrentChapterIndex() + 1;
    int finished = 0;
    for (const Chapter& ch : cm.Chapters)
      if (cm.IsChapterFinished(ch)) ++finished;
    j["chapters_finished"] = finished;
    j["bosses_killed"] = GameManager::bossesKilled;
    if (*GameManager::lastEndedBy) j["ended_by"] = GameManager::lastEndedBy;
  });
  // What the story showed over the whole process: cut-scenes played to the end, dialogues and page lists started.
  AddSummaryField([](Engine&, Content::Value& j) {
    Content::Value story = Content::Value::MakeObject();
    story["cut_scenes"] = StartCutScene::cutScenesPlayed;
    story["dialogues"] = DialogueManager::dialoguesShown;
    story["tutorials"] = TutorialManager::tutorialsShown;
    j["story"] = std::move(story);
  });
}

}  // namespace rf::app
