#pragma once
// A spot of the fire rain: the mark on the ground warns where a fireball
// falls. The fireball (a child, hidden at first) waits projectileDelay
// seconds yPosSpawn units above the mark, then falls at `speed`; landing on
// the mark it leaves a fire field and a blast, shakes the camera, and the
// mark is gone. With the defaults it lands 1 + 15 / 6 = 3.5 s after the
// mark is placed. Its DangerZone, when it has one, is on until it lands.
#include <string>

#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/name.h"
#include "platform/object.h"

namespace rf {

class GroundMarkFire : public Component {
  RF_COMPONENT(GroundMarkFire)
 public:
  std::string projectile = "Fireball";  // child
  float yPosSpawn = 15;
  float speed = 6;
  float projectileDelay = 1;
  Name fireAreaPrefab, explosiveVfx;  // templates ("" = none)
  SoundClip explosionSound;
  float explosionShake_Strength = 0.2f, explosionShake_Duration = 0.15f;

  bool move = false;

  void SetMoveCondition();

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Land();
  Ref<GameObject> fireball_;
};

}  // namespace rf
