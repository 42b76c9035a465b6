// The stage player.
//
// What it guarantees:
//   - a stage's arrangements play in catalogue order, each for its Duration
//     of scaled game time; a frame without game time (pause, the card panel,
//     the rest shop) changes nothing, and stopSpawn freezes the clocks too;
//   - the spawn delay moves linearly from the arrangement's InitSpawnDelay to
//     its targetDelayEndOfArrange over the arrangement's time;
//   - an enemy appears on one of spawnPointsCount points of a ring of
//     spawnRadius round the camera, drawn with the run's seeded random
//     stream, so a seed replays the same stage;
//   - a boss stage creates its boss and only keeps the survival clock going
//     until the fight ends; it never ends by time;
//   - the last arrangement's end ends the stage once (StageEnd: the run
//     controller's EndOfStage, then EnemiesFallBack).
// Assumes: one spawner per gameplay scene, the chapter catalogue loaded, the
// run controller (when there is one) started before it.
// How: one timed sequence per stage (SpawnTimer) walks the arrangements, a
// frame at a time, counting down the delay and spawning when it runs out.
// State: the stage clock (leftStageTime) for the HUD, the survival clock
// (surviveTime) for the result menu, the arrangement index mirrored to the
// catalogue ("CURRENT_Arrangment").
#include "run/enemy_spawner.h"

#include <algorithm>
#include <cmath>

#include "common/hud_view.h"
#include "enemies/enemy.h"
#include "platform/camera.h"
#include "platform/hash.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "run/game_manager.h"

namespace rf {
namespace {
// The rotation a template gives its root object (0 when it names none).
float TemplateRotation(const std::string& name) { return Templates::RootRotation(Templates::Get(name)); }
}  // namespace

void EnemySpawner::Tune(Tuner& t) {
  t("enemiesParent", enemiesParent)("spawnRadius", spawnRadius, Range{0, 1000})("spawnPointsCount", spawnPointsCount,
                                                                                Range{1, 1000});
}

void EnemySpawner::Start() {
  gameManager_ = scene().FindObjectOfType<GameManager>();
  hud_ = RefTo(scene().FindObjectOfType<IHudView>());
  if (!enemiesParent.empty())
    enemiesParentObj_ = scene().Find(enemiesParent, true);
  else if (gameManager_)
    enemiesParentObj_ = gameManager_->GetEnemyParent();
  stopSpawn = false;
  ChapterManager& cm = ChapterManager::Instance();
  cm.SetCurrentStage(0);
  cm.SetCurrentArrange(0);
  BuildSpawnPoints();
}

void EnemySpawner::BuildSpawnPoints() {
  spawnPoints.clear();
  // At least one point; the angle of point i is i * step, so rounding never adds a point.
  float count = spawnPointsCount >= 1 ? spawnPointsCount : 1;
  float step = 360.0f / count;
  for (int i = 0; static_cast<float>(i) * step < 360.0f; ++i) {
    float a = static_cast<float>(i) * step * kDeg2Rad;
    spawnPoints.push_back(Vec2{exact::Cos(a) * spawnRadius, exact::Sin(a) * spawnRadius});
  }
}

Vec2 EnemySpawner::SpawnPosition() {
  Camera* cam = Camera::main();
  Vec2 centre = cam ? cam->position() : gameObject().position();
  if (spawnPoints.empty()) return centre;
  int i = Random::Range(0, static_cast<int>(spawnPoints.size()));
  return centre + spawnPoints[i];
}

const EnemyProperties* EnemySpawner::EnemySelect(const std::vector<EnemyProperties>& enemies, float r) {
  if (enemies.empty()) return nullptr;
  float sum = 0;
  for (auto& e : enemies) {
    sum += e.SpawnChance;
    if (r <= sum) return &e;
  }
  return &enemies.front();
}

const EnemyProperties* EnemySpawner::EnemySelect(const std::vector<EnemyProperties>& enemies) {
  if (enemies.empty()) return nullptr;
  return EnemySelect(enemies, Random::Range(0.0f, 100.0f));
}

void EnemySpawner::SpawnerActivator() {
  ChapterManager& cm = ChapterManager::Instance();
  if (cm.IsGameInfinityWar()) {
    cm.SelectOneInfinityStage();
    isGameInfinityMode = true;
  } else {
    isGameInfinityMode = false;
  }
  StartSequence("SpawnTimer", SpawnTimer());
}

void EnemySpawner::StageEnd() {
  if (!gameManager_) return;
  gameManager_->EndOfStage();
  gameManager_->EnemiesFallBack();
}

GameObject* EnemySpawner::SpawnEnemy(const EnemyProperties& entry, float healthFactor) {
  GameObject* o = Templates::Instantiate(entry.EnemyObject, SpawnPosition(), TemplateRotation(entry.EnemyObject),
                                         enemiesParentObj_.get(), &scene());
  ++spawnedEnemies;
  if (auto* enemy = o->GetComponent<Enemy>())
    enemy->InitializeHP(isGameInfinityMode ? healthFactor : entry.HpMultiplier);
  return o;
}

Sequence EnemySpawner::SpawnTimer() {
  ChapterManager& cm = ChapterManager::Instance();
  currentArrange = 0;
  cm.SetCurrentArrange(0);
  const Stage* stage = cm.GetCurrentStage();
  int n = cm.GetCurrentStageArrangeLength();
  float h = cm.GetInfinityWarStageEnemyHealthMultyplier() / 100;

  if (stage && stage->HaveBoss) {
    Templates::Instantiate(stage->BossPrefab, SpawnPosition(), TemplateRotation(stage->BossPrefab), nullptr, &scene());
    if (gameManager_) gameManager_->OnStartBoss();
    // The survival clock runs while the fight lasts; a boss stage never ends by time.
    while (gameManager_ && gameManager_->onBoss) {
      surviveTime += Time::deltaTime();
      co_await NextFrame();
    }
    // In chapter play the boss's final memoricall and the portal end the run.
    // An endless run has neither: the fallen boss ends the stage like its
    // time would, or the run would stand still for ever.
    if (gameManager_ && cm.IsGameInfinityWar()) StageEnd();
    co_return;
  }

  // Room for the stage's largest arrangement, so that moving on to the next
  // one copies into the list without growing it.
  size_t most = 0;
  if (stage)
    for (auto& a : stage->SpawnArrangments) {
      leftStageTime += a.Duration;
      most = std::max(most, a.ActiveEnemies.size());
    }
  arrangement.ActiveEnemies.reserve(most);
  for (int i = 0; i < n; ++i) {
    arrangement = cm.GetCurrentArrange();
    elapasedTime = 0;
    initTime = time = arrangement.Duration;
    initDelay = CurrentDelay = arrangement.InitSpawnDelay;
    targetDelay = arrangement.targetDelayEndOfArrange;
    while (time > 0) {
      float dt = Time::deltaTime();
      // Stopped, or a frame in which no game time passes (pause): nothing changes.
      if (!stopSpawn && dt > 0) {
        leftStageTime -= dt;
        if (IHudView* hud = hud_.get()) hud->SetLeftStageTime(leftStageTime);
        float t = initTime > 0 ? Clamp01(elapasedTime / initTime) : 1.0f;
        elapasedTime += dt;
        surviveTime += dt;
        if (CurrentDelay > 0) {
          CurrentDelay -= dt;
        } else {
          CurrentDelay = initDelay + (targetDelay - initDelay) * t;
          if (const EnemyProperties* entry = EnemySelect(arrangement.ActiveEnemies)) SpawnEnemy(*entry, 1 + h);
        }
        time -= dt;
      }
      co_await NextFrame();
    }
    if (currentArrange < n - 1) {
      ++currentArrange;
      cm.SetCurrentArrange(currentArrange);
    }
  }
  StageEnd();
}

void EnemySpawner::HashState(StateHasher& h) const {
  h.Add(leftStageTime);
  h.Add(surviveTime);
  h.Add(currentArrange);
  h.Add(spawnedEnemies);
  h.Add(stopSpawn);
}

}  // namespace rf
