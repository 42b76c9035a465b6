/*
 * Start hooks the level-up event and sets the burn repeating. From then on the physics step keeps
 * the zone in place, the repeating call deals the damage and the frame update animates the ring.
 * The burn reaches the picture through flare_, which it sets to 1 and the frame update runs down.
 */
#include "loadout/hot_zone.h"

#include <algorithm>
#include <cmath>

#include "loadout/summon_strikes.h"
#include "platform/hash.h"
#include "platform/render_data.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player_level_manager.h"

namespace rf {

void HotZone::Tune(Tuner& t) {
  t("zoneRadius", zoneRadius, Range{0.01, 100})("initZoneDamage", initZoneDamage, Range{0, 1e5})(
      "damagePerLvlPercent", damagePerLvlPercent, Range{0, 1000})(
      "delayBetweenDamage", delayBetweenDamage, Range{0.02, 60})("burnSound", burnSound)("turnSpeed", turnSpeed,
                                                                                         Range{-3600, 3600});
}

void HotZone::Start() {
  // The manager has to be found before UpdateDamage runs, which otherwise counts the level as 0.
  levelManager = scene().FindObjectOfType<PlayerLevelManager>();
  if (PlayerLevelManager* levels = levelManager.get()) levels->OnLevelUpEvent.Add(this, [this] { UpdateDamage(); });
  UpdateDamage();
  gameObject().SetLocalScale({zoneRadius, zoneRadius});
  if (GameObject* ring = gameObject().Find("Ring")) {
    ring_ = ring->GetComponent<SpriteRenderer>();
    // Read once, before Update starts overwriting the colour's alpha: working from the overwritten
    // value would make the glow build on itself.
    if (SpriteRenderer* s = ring_.get()) ringAlpha_ = s->color.a;
  }
  if (GameObject* embers = gameObject().Find("Embers")) embers_ = embers->GetComponent<ParticleEmitter>();
  BindOperation("SetDamage", [this] { SetDamage(); });
  // The first burn comes one full delay after the start, not at once.
  InvokeRepeating("SetDamage", delayBetweenDamage, delayBetweenDamage);
}

void HotZone::UpdateDamage() {
  int level = 0;
  if (PlayerLevelManager* levels = levelManager.get()) level = levels->currentLevel;
  currentDamage = summons::LevelScaled(initZoneDamage, damagePerLvlPercent, level);
}

void HotZone::SetDamage() {
  int hit = summons::HitAround(scene(), gameObject().position(), zoneRadius, currentDamage);
  flare_ = 1;
  if (ParticleEmitter* e = embers_.get()) e->Emit(hit > 0 ? 10 : 4);
  if (hit > 0) PlaySoundClip(burnSound);
}

void HotZone::FixedUpdate() {
  if (PlayerLevelManager* levels = levelManager.get()) gameObject().SetPosition(levels->gameObject().position());
}

// Only the look: the ring turns and glows up at each burn, then settles back to faint.
void HotZone::Update() {
  SpriteRenderer* s = ring_.get();
  if (!s) return;
  float dt = Time::deltaTime();
  // At 3 per second a flare is gone after a third of a second, before the next burn at the default
  // delay of 0.5 s.
  flare_ = std::max(0.0f, flare_ - dt * 3);
  GameObject& ring = s->gameObject();
  ring.SetLocalRotation(std::fmod(ring.localRotation() + turnSpeed * dt, 360.0f));
  // A fresh flare gives 2.5 times the ring's own alpha, capped at 1: 0.2 rises to 0.5, while 0.6
  // stops at 1.
  s->color.a = std::min(1.0f, ringAlpha_ * (1 + 1.5f * flare_));
}

void HotZone::OnDestroy() {
  CancelInvoke();
  // The listener captures this zone, so it must not stay in the manager's event once the zone is
  // gone.
  if (PlayerLevelManager* levels = levelManager.get()) levels->OnLevelUpEvent.RemoveAll(this);
}

void HotZone::HashState(StateHasher& h) const { h.Add(currentDamage); }

}  // namespace rf
