#pragma once
// The shield (made as a child of the player by the shield upgrade): it
// absorbs one hit, then recharges for `currectGenerateShieldTime` seconds of
// game time and rises again. With the blast on, breaking it damages and
// freezes the enemies around; with the buff on, the player moves faster and
// the guns hit harder and steadier while it is up.
#include <string>
#include <vector>

#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class Player;
class PlayerLevelManager;
class Weapon;

class ShieldManager : public Component {
  RF_COMPONENT(ShieldManager)
 public:
  // Tuning values.
  std::string shieldVfx = "ShieldVfx";  // child shown while the shield is up ("" = none)
  SoundClip shieldActivateSound, shieldDeactivateSound, shieldBlastSfx;
  std::string shieldBlastVfx;  // template of the blast effect ("" = none)
  float shieldBlastRadius = 6;
  float shieldBlastFreezeEffectPercent = 50;
  float shieldBlastFreezeEffectDuration = 8;
  float shieldBlastInitDamage = 5;
  float shieldBlastDamageIncreasePerLevelPercent = 5;
  float shieldBuffMoveSpeedPercent = 10;
  float shieldBuffDamagePercent = 20;
  float shieldBuffMissDegreePercent = -20;
  float shieldBuffRecoilPercent = -20;
  float initGenerateShieldTime = 30;

  // State.
  float currectGenerateShieldTime = 0;
  bool shieldActive = false;
  bool shieldBlast = false;
  bool shieldBuff = false;
  Ref<Player> player;
  Ref<PlayerLevelManager> levelManager;
  std::vector<Ref<Weapon>> weapons;

  void Setup(float initialChargeTime) { initGenerateShieldTime = initialChargeTime; }
  // Raises the shield (bound as the operation "ShieldActivate").
  void ShieldActivate();
  // Breaks it: called on every hit of the player, before the player's own
  // invulnerability test; does nothing while the shield is down.
  void ShieldDeactivate();
  void ChargeUpgrade(float ChargeTime) { currectGenerateShieldTime += ChargeTime; }
  void ShieldBlastUpgrade() { shieldBlast = true; }
  void ShieldBuffUpgrade();
  void OnShieldBlast();
  void SetBuffEffect(bool active);
  // The damage the blast deals at the player's current level.
  float BlastDamage() const;

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void HashState(StateHasher& h) const override;

 private:
  void ShowVfx(bool on);
  bool buffApplied_ = false;
};

}  // namespace rf
