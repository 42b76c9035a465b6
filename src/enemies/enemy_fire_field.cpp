/*
 * Keeps a patch of fire burning that hurts the player on entry. Its timer and the run's wave end
 * both lead to EndFire, which starts Fade, and Fade shrinks the patch and recycles it. OnEnable
 * and OnDisable pair the wave-end subscription, so a pooled patch that is disabled no longer
 * listens.
 */
#include "enemies/enemy_fire_field.h"

#include <algorithm>
#include <cmath>

#include "common/tags.h"
#include "enemies/danger_zone.h"
#include "enemies/enemy_run.h"
#include "platform/collider.h"
#include "platform/copy_pools.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player_link.h"

namespace rf {

void EnemyFireField::Tune(Tuner& t) {
  t("zoneDamage", zoneDamage, Range{0, 1e6})("duration", duration, Range{0, 3600})(
      "sizeScale", sizeScale, Range{0, 100})("flickerSpeed", flickerSpeed, Range{0, 1000});
}

void EnemyFireField::Awake() {
  // Invoke in OnEnable finds the operation by this name, so the two strings must match.
  BindOperation("EndFire", [this] { EndFire(); });
  gameManager = RefTo(scene().FindObjectOfType<IEnemyRun>(true));
  flames_ = gameObject().Find("Flames");
  zone_ = GetComponent<DangerZone>();
}

void EnemyFireField::OnEnable() {
  if (IEnemyRun* run = gameManager.get()) {
    // Remembers which run holds the subscription, so OnDisable removes it from that one.
    subscribedTo_ = gameManager;
    waveEnd_ = run->GetOnWaveEnd().Add(this, [this] { EndFire(); });
  }
  Invoke("EndFire", duration);
  // Fade leaves the scale at zero, so a reused patch needs its size back.
  gameObject().SetLocalScale({sizeScale, sizeScale});
  fading = false;
  if (DangerZone* zone = zone_.get()) zone->active = true;
}

void EnemyFireField::OnDisable() {
  if (IEnemyRun* run = subscribedTo_.get()) run->GetOnWaveEnd().Remove(waveEnd_);
  subscribedTo_.Reset();
  waveEnd_ = {};
}

void EnemyFireField::Update() {
  if (GameObject* f = flames_.get()) {
    float k = 1 + 0.08f * exact::Sin(static_cast<float>(Time::time()) * flickerSpeed);
    // Width and height move oppositely and sum to 2: at the sine's peak the flames are 1.08 wide
    // and 0.92 high.
    f->SetLocalScale({k, 2 - k});
  }
}

void EnemyFireField::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(tags::kPlayerHitbox)) return;
  PlayerLink::DamagePlayer(other.gameObject().parent(), zoneDamage);
}

void EnemyFireField::EndFire() {
  // Timer and wave end can both arrive; the first starts the fade and later calls return here.
  if (fading || gameObject().destroying() || !gameObject().activeInHierarchy()) return;
  if (DangerZone* zone = zone_.get()) zone->active = false;
  StartSequence("Fade", Fade());
}

// Shrinks from its scale now to nothing over exactly one second, then goes
// back to its pool (or, made some other way, is destroyed).
Sequence EnemyFireField::Fade() {
  fading = true;
  Vec2 from = gameObject().localScale();
  for (float t = 0; t < 1;) {
    co_await NextFrame();
    // Capped so the last step lands on a scale of exactly zero: 0.98 plus 0.05 becomes 1, not a
    // negative scale.
    t = std::min(t + Time::deltaTime(), 1.0f);
    gameObject().SetLocalScale(from * (1 - t));
  }
  fading = false;
  Recycle(&gameObject());
}

}  // namespace rf
