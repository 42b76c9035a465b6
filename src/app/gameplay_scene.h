#pragma once
// The "GamePlay" scene: one run. Built by a function that tests, benchmarks
// and the bot call as well.
//
// Objects: "Main Camera" (the camera the spawn ring is centred on),
// "Enemies" and "Objects" (parents of enemies and damage numbers, and of
// drops and shots), "GameManager" (the run controller), "EnemySpawner",
// "PoolManager", "Player" and "DebugKeys"; with the real player also the
// HUD, the "Pause Menu", the "Loser Menu" (the result screen) and the
// "Rest Shop" between the stages.
#include <functional>

#include "platform/engine.h"

namespace rf::app {

// Debug keys of a run, for watching it in the window:
//   Debug1 (F1)  every listed enemy takes `debugDamage` (normal damage);
//   Debug2 (F2)  damage numbers on or off ("DAMAGE_COUNTER_ACTIVATION").
class RunDebugKeys : public Component {
  RF_COMPONENT(RunDebugKeys)
 public:
  float debugDamage = 5;
  void Tune(Tuner& t) override;
  void Update() override;
};

struct GamePlayOptions {
  // When set, builds the player on the object "Player" instead of the
  // player controller's template (the run's tests use a stand-in with no
  // gun or input); such a player gets no level manager, no HUD and no menus.
  std::function<void(GameObject& root)> buildPlayer;
  // The opening cut-scene, the dialogue box and the tutorial window (a
  // scene built for a measurement leaves them out: its run opens at once).
  bool story = true;
};
void BuildGamePlayScene(Scene& scene, const GamePlayOptions& options);
void BuildGamePlayScene(Scene& scene);
// Registers the scene, its debug component and the run's --summary fields
// (stage, enemies_alive, kills, unsafe_crystals, banked_crystals,
// banked_in_run: what the rest shop banked in this run).
void RegisterGamePlay(Engine& engine);

}  // namespace rf::app
