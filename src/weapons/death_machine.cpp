/*
 * Weapon's fire and not-fire events flip `fireing`, and each Update moves fireRate one step toward
 * the limit that flag picks. The delay is taken from fireRate when it is set, so a later change of
 * rate reaches the next delay, not one already running.
 */
#include "weapons/death_machine.h"

#include "platform/hash.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {

void DeathMachine::Tune(Tuner& t) {
  Weapon::Tune(t);
  t("spinUpSpeed", spinUpSpeed, Range{0, 1e5})("spinDownSpeed", spinDownSpeed, Range{0, 1e5})(
      "minFireRate", minFireRate, Range{0.01, 6000});
  t("startSpining", startSpining)("stopSpining", stopSpining);
}

void DeathMachine::Awake() {
  Weapon::Awake();
  OnFireEvent.Add(this, [this] {
    // The flag lets the clip play on the change alone, however often the event repeats.
    if (fireing) return;
    fireing = true;
    PlaySoundClip(startSpining);
  });
  OnNotFireEvent.Add(this, [this] {
    if (!fireing) return;
    fireing = false;
    PlaySoundClip(stopSpining);
  });
}

void DeathMachine::OnEnable() {
  Weapon::OnEnable();
  fireRate = minFireRate;
}

void DeathMachine::Update() {
  Weapon::Update();
  float dt = Time::deltaTime();
  fireRate = fireing ? MoveTowards(fireRate, currentFireRate, spinUpSpeed * dt)
                     : MoveTowards(fireRate, minFireRate, spinDownSpeed * dt);
}

void DeathMachine::SetFireRateDelay() {
  // 150 shots a minute gives 60 / 150 = 0.4 seconds; a zero rate would divide by zero, so it waits
  // 1e9 seconds instead.
  float delay = fireRate > 0 ? 60.0f / fireRate : 1e9f;
  Invoke("ReadyToFire", delay);
}

void DeathMachine::HashState(StateHasher& h) const {
  Weapon::HashState(h);
  h.Add(fireRate);
}

}  // namespace rf
