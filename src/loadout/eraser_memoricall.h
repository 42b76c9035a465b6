#pragma once
// The eraser: a missed overload press during a reload (any carried gun)
// lets out a frost burst around the player that slows every enemy within
// `frostExplosionRadius` by `frostExplosionEffectPercent` % for
// `frostExplosionEffectDuration` seconds.
#include <vector>

#include "common/memoricall.h"
#include "common/sound_clip.h"
#include "platform/handle.h"

namespace rf {

class Collider;
class Player;
class Weapon;

class EraserMemoricall : public Memoricall {
 public:
  // ---- Tuning values.
  std::string frostExplosionVfx = "Frost Burst Vfx";  // template of the burst's look ("" = none)
  float frostExplosionRadius = 5;
  float frostExplosionEffectPercent = 50;
  float frostExplosionEffectDuration = 6;
  SoundClip frostExplosionSfx{ClipList{"Frost Burst"}, 0.8f};

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
  // A gun's reload press missed its window: the burst goes off.
  void OnReloadFailed();

 private:
  Ref<Player> player_;
  std::vector<Ref<Weapon>> guns_;
  std::vector<Collider*> hits_;  // the burst's query, kept between bursts
};

}  // namespace rf
