#pragma once
// Plays one stage at a time: arrangement after arrangement, enemies appear
// one by one on a ring of points around the camera, chosen by weighted
// chance, with the interval between spawns moving from the arrangement's
// starting delay to its target delay. When the last arrangement runs out the
// stage ends (GameManager::EndOfStage, then EnemiesFallBack). A boss stage
// creates its boss instead and only keeps the survival clock going while
// the fight lasts. Keeps the stage's remaining time for the HUD and the
// run's survival time for the result menu.
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/vec2.h"
#include "run/chapter_manager.h"

namespace rf {

class GameManager;
class IHudView;

class EnemySpawner : public Component {
  RF_COMPONENT(EnemySpawner)
 public:
  // ---- Tuning values.
  std::string enemiesParent;  // scene object name ("" = the run controller's enemy parent)
  float spawnRadius = 10;
  float spawnPointsCount = 36;

  // ---- State.
  std::vector<Vec2> spawnPoints;
  float leftStageTime = 0;
  float surviveTime = 0;
  int currentArrange = 0;
  bool stopSpawn = false;
  bool isGameInfinityMode = false;
  int spawnedEnemies = 0;  // enemies created by this spawner in the run

  // The running arrangement (for the HUD, tests and tools).
  SpawnArrang arrangement;
  float initTime = 0, time = 0, initDelay = 0, CurrentDelay = 0, targetDelay = 0, elapasedTime = 0;

  // ---- Operations.
  void SpawnerActivator();
  void SetStopSpawn(bool stop) { stopSpawn = stop; }
  float GetSurvivalTime() const { return surviveTime; }
  void StageEnd();
  // The weighted choice over an arrangement's enemies for a roll r in 0..100
  // (null for an empty list).
  static const EnemyProperties* EnemySelect(const std::vector<EnemyProperties>& enemies, float r);
  const EnemyProperties* EnemySelect(const std::vector<EnemyProperties>& enemies);
  // A point of the ring around the camera's current position.
  Vec2 SpawnPosition();
  void BuildSpawnPoints();
  bool running() const { return IsSequenceRunning("SpawnTimer"); }

  // ---- Lifecycle.
  void Tune(Tuner& t) override;
  void Start() override;
  void HashState(StateHasher& h) const override;

 private:
  Sequence SpawnTimer();
  GameObject* SpawnEnemy(const EnemyProperties& entry, float healthFactor);
  Ref<GameManager> gameManager_;
  Ref<GameObject> enemiesParentObj_;
  Ref<IHudView> hud_;
};

}  // namespace rf
