#pragma once
// A fire child, summoned by the fire phantom boss. It chases the player
// until the boss calls it; then it shows its warning, heads for the boss and,
// reaching the boss's hitbox, heals the boss by amountHealing and dies. A
// child that dies (killed or by healing) leaves a fire field where it was,
// and gives its drops and score either way. Once its boss is gone it keeps
// its last destination.
#include <string>
#include <vector>

#include "enemies/enemy.h"

namespace rf {

class FirePhantomBoss;

class FireChild : public Enemy {
  RF_COMPONENT(FireChild)
 public:
  std::string warningObj;  // child shown while going to the boss ("" = none)
  float amountHealing = 200;
  Name fireAreaPrefab;  // fire field template ("" = none)

  Ref<GameObject> currentTarget;
  Ref<FirePhantomBoss> fireBoss;
  bool goingToBoss = false;

  void GoToBoss();

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void OnEnable() override;
  void Update() override;
  void SetEnemySpriteDirection() override;

 protected:
  void OnDeath() override;

 private:
  // Whether the child's hitbox now touches the boss's hitbox.
  bool TouchingBoss();
  Vec2 lastDestination_;
};

}  // namespace rf
