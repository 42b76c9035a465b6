/*
 * Reload events switch the blade object on and off, and its contacts arrive through
 * OnBladeContact, which finds what was hit and deals damage first, then the push. The base Awake
 * runs before the handlers are added.
 */
#include "weapons/katana.h"

#include "common/damageable.h"
#include "common/tags.h"
#include "platform/collider.h"
#include "platform/render_data.h"
#include "platform/tuning.h"

namespace rf {

void Katana::Tune(Tuner& t) {
  Weapon::Tune(t);
  t("initKatanaRotateDamage", initKatanaRotateDamage, Range{0, 1e6})("initKatanaRotateKnockBackPower",
                                                                     initKatanaRotateKnockBackPower, Range{-1e5, 1e5});
}

void Katana::Awake() {
  Weapon::Awake();
  katanaTrail = gameObject().Find("Sprite/Blade");
  // The blade may sit under "Sprite" or directly under the gun; with neither, the handlers do
  // nothing to it.
  if (!katanaTrail) katanaTrail = gameObject().Find("Blade");
  if (katanaTrail) trail = RefTo(katanaTrail->GetComponentInChildren<TrailRenderer>(true));
  HideBlade();
  OnStartReloadEvent.Add(this, [this] {
    if (katanaTrail) katanaTrail->SetActive(true);
  });
  OnReloadComplete.Add(this, [this] { HideBlade(); });
}

void Katana::HideBlade() {
  if (trail) trail->Clear();
  if (katanaTrail) katanaTrail->SetActive(false);
  if (trail) trail->Clear();
}

void Katana::OnBladeContact(Collider& other) {
  if (!other.CompareTag(tags::kEnemyHitbox)) return;
  IDamageable* target = nullptr;
  // The hitbox may be a child of the enemy, so the search climbs from the collider's object and
  // stops at the nearest damageable one.
  for (GameObject* o = &other.gameObject(); o && !target; o = o->parent()) target = DamageableOn(o);
  if (!target) return;
  target->GetDamage(ScaledByGun(initKatanaRotateDamage, currentDamage, initDamage), DamageType::normal);
  // Measured from the gun's own object, not from the point where the blade touched.
  Vec2 away = other.gameObject().position() - gameObject().position();
  target->GetKnockBack(ScaledByGun(initKatanaRotateKnockBackPower, currentKnockbackPower, initKnockbackPower),
                       away.Normalized());
}

}  // namespace rf
