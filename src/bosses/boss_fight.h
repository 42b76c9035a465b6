#pragma once
// The base of the three bosses. A boss stage places one boss instead of
// waves. The boss starts the HUD's boss health bar and keeps it current; its
// death ends the boss fight, leaves the chapter's final memoricall in a
// holder where it fell, and drops `flowerDropCount` crystal flowers.
#include <string>

#include "enemies/enemy.h"

namespace rf {

class IHudView;

class BossFight : public Enemy {
  RF_COMPONENT(BossFight)
 public:
  int flowerDropCount = 6;
  std::string bossName;  // shown over its health bar

  // Enemy set-up, then full health (no spawn multiplier) on the HUD's bar.
  void InitializeBoss();
  void GetDamage(float dmg, DamageType damageType = DamageType::normal) override;
  void OnDeath() override;
  void Tune(Tuner& t) override;

 protected:
  IHudView* Hud() const;
};

}  // namespace rf
