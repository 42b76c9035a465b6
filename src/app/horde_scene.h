#pragma once
// "Horde": the gameplay scene under the heaviest load the game is built for.
// A dense crowd of enemies presses on a player who cannot be hurt, while a
// ring of shots flies through the crowd from every side, hitting, knocking
// back and flashing the enemies without killing them. The spawner is held,
// so the stage never ends and the crowd keeps its size.
//
// Serves the step-cost benchmark (bench/horde_bench), the horde test and
// `ringfire --headless --scene Horde --frames N --summary`.
#include "platform/engine.h"
#include "platform/pool.h"
#include "platform/vec2.h"

namespace rf {
class Projectile;
class EnemySpawner;
}  // namespace rf

#include <string>
#include <vector>

namespace rf::app {

struct HordeOptions {
  int enemies = 2000;
  int shots = 4000;
  float shotSpeed = 12;
  float shotDamage = 1;
  const char* enemyTemplate = "Enemy Grunt";
  // When set, the crowd takes these templates in turn instead (a mixed family).
  std::vector<std::string> enemyTemplates;
  const char* shotTemplate = "Bullet";
};

// Keeps the horde at its size: places the enemies when the scene starts and
// fires new shots as the old ones fade out.
class HordeDriver : public Component {
  RF_COMPONENT(HordeDriver)
 public:
  HordeOptions options;
  ObjectPool<Projectile> shots;
  int activeShots = 0;
  long long shotsFired = 0;
  // Where the shots start: a ring this far from the player.
  float ringRadius = 0;

  void Start() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 private:
  void Fire(float alongPath);
  GameObject* player_ = nullptr;
  bool placed_ = false;
};

void BuildHordeScene(Scene& scene, const HordeOptions& options);
// Registers the "Horde" scene (default options) and its summary fields
// (horde_enemies, horde_shots, horde_shots_fired).
void RegisterHorde(Engine& engine);

}  // namespace rf::app
