#pragma once
// The base of the three bosses. A boss stage places one boss instead of
// waves. The boss starts the HUD's boss health bar and keeps it current; its
// death ends the boss fight, leaves the chapter's final memoricall in a
// holder where it fell, and drops `flowerDropCount` crystal flowers.
//
// What the player sees and hears of the fight is shared too: the name
// banner and the boss's own track as it starts, and in phase two the body's
// new colour, its aura, a faster track and a jolt of the camera. None of it
// touches the simulation.
#include <string>

#include "enemies/enemy.h"
#include "platform/vec2.h"

namespace rf {

class IHudView;

class BossFight : public Enemy {
  RF_COMPONENT(BossFight)
 public:
  int flowerDropCount = 6;
  std::string bossName;     // shown over its health bar and on the banner
  std::string bossNameKey;  // when given, bossName is this key's text (common/texts.h)
  std::string bossMusic;    // its own track ("" = the stage's music plays on)
  float bossMusicVolume = 0.8f;
  Color phaseTwoColor{1, 0.6f, 0.5f, 1};  // the body's colour from phase two on
  std::string phaseTwoAura;               // child shown from phase two on ("" = none)
  float phaseTwoMusicPitch = 1.12f;
  float phaseTwoShakeStrength = 0.35f, phaseTwoShakeDuration = 0.5f;

  // Enemy set-up, then full health (no spawn multiplier) on the HUD's bar.
  void InitializeBoss();
  void GetDamage(float dmg, DamageType damageType = DamageType::normal) override;
  void OnDeath() override;
  void Tune(Tuner& t) override;
  bool phaseTwoShown() const { return phaseTwoShown_; }

 protected:
  IHudView* Hud() const;
  // Each boss calls this as its phase two begins (once; a dead boss shows nothing).
  void ShowPhaseTwo();

 private:
  // The banner and the track, once a fight.
  void PresentFight();
  bool presented_ = false, phaseTwoShown_ = false;
};

}  // namespace rf
