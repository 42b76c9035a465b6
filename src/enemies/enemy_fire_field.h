#pragma once
// A patch of fire left on the ground (by a mortar shell). The player takes
// zoneDamage each time its hitbox starts touching the fire (standing in it
// does not repeat the damage). It burns for `duration` seconds or until the
// wave ends, then fades: it shrinks to nothing over one second and is gone.
// The flames flicker while it burns. Its DangerZone, when it has one, is on
// while it burns (off as it fades), so the bot keeps out of it. Taken again
// from its pool it burns afresh: full size, full duration.
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace rf {

class IEnemyRun;
class Collider;
class DangerZone;

class EnemyFireField : public Component {
  RF_COMPONENT(EnemyFireField)
 public:
  // Tuning values.
  float zoneDamage = 0.5f;
  float duration = 10;
  float sizeScale = 1;
  float flickerSpeed = 9;  // of the flames' scale, radians per second

  // State.
  bool fading = false;
  Ref<IEnemyRun> gameManager;

  // Starts the fade (ignored while fading).
  void EndFire();

  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Sequence Fade();
  ListenerId waveEnd_;
  Ref<IEnemyRun> subscribedTo_;
  Ref<GameObject> flames_;
  Ref<DangerZone> zone_;
};

}  // namespace rf
