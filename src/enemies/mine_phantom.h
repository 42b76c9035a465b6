#pragma once
// A phantom that chases the player and, where it dies, leaves an explosive
// mine (enemy_explosive_mine.h). The mine's blast hurts enemies with the
// phantom's spawn multiplier, as its hit points are.
#include <string>

#include "enemies/enemy.h"

namespace rf {

class MinePhantom : public Enemy {
  RF_COMPONENT(MinePhantom)
 public:
  // Tuning values.
  std::string minePrefab;  // mine template ("" = none)
  float minePlayerDamage = 1;
  float initMineEnemiesDamage = 20;

  // State: the blast damage to enemies, initMineEnemiesDamage times the spawn multiplier.
  float currentMineDamage = 20;

  void Tune(Tuner& t) override;
  void Awake() override;
  void InitializeHP(float HPMultyPlier) override;

 protected:
  void OnDeath() override;
};

}  // namespace rf
