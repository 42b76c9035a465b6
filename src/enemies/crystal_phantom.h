#pragma once
// The crystal phantom: a treasure enemy that never attacks. It wanders
// between points near where the player stood when it came, waiting a while
// at each, and runs out (40 units past the player, its warning shown) when
// its patrol time is over, when the player comes close, or when it is hurt;
// reaching that point it leaves without a trace. Killed, it drops crystal
// flowers: up to `flowerDropCount` rolls, each with flowerDropRate x the
// player's crystal multiplier percent odds (the roll 0..99 counts up to and
// including the odds), the first miss ending the series. It is quicker the
// higher the player's level.
#include <string>

#include "enemies/enemy.h"

namespace rf {

class CrystalPhantom : public Enemy {
  RF_COMPONENT(CrystalPhantom)
 public:
  // Tuning values.
  float patrolAreaDistance2Plyaer = 5;
  float maxAreaXY = 2;
  float minNextMoveDelay = 1;
  float maxNextMoveDelay = 3;
  float patrolingTime = 20;
  float runOutDistance2Player = 4;
  std::string warningObj;  // child object shown while running out ("" = none)
  float flowerDropRate = 10;
  int flowerDropCount = 1;
  float speedPerPlayerLevelPercent = 2;
  float maxSpeedPercent = 60;
  SoundClip escapeSound;

  // State.
  Vec2 targetpos;
  Vec2 playerPos;  // where the player stood at the set-up
  bool finding = false;
  bool runOut = false;

  void ChoosePatrolPosition();
  void RunOut();
  // The flower rolls of a death; how many flowers dropped.
  int FlowerRolls();

  void GetDamage(float dmg, DamageType damageType = DamageType::normal) override;
  void SetEnemySpriteDirection() override;
  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 protected:
  void OnDeath() override;
  // Once per life of the object: the patrol's start and the speed bonus.
  virtual void SetUp();
  bool setUp_ = false;
};

}  // namespace rf
