#pragma once
// The mark a fire child bursts from. SpawnDelay seconds after it is placed
// the child comes out (at full health), with a fire field, a blast and a
// shake, and the mark is gone. Its DangerZone, when it has one, is on while
// the mark waits.
#include "common/sound_clip.h"
#include "platform/name.h"
#include "platform/object.h"

namespace rf {

class FireBossChildMarkSpawn : public Component {
  RF_COMPONENT(FireBossChildMarkSpawn)
 public:
  Name fireChildPrefab;  // a FireChild template
  Name fireAreaPrefab;   // fire field template ("" = none)
  Name explosionVfx;     // template ("" = none)
  float SpawnDelay = 1;
  SoundClip explosionSound;
  float explosionShake_Strength = 0.3f, explosionShake_Duration = 0.2f;

  void Spawn();

  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
};

}  // namespace rf
