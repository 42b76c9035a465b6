/*
 * Makes an enemy dodge a hit by jumping elsewhere while its teleport is charged. GetDamage spends
 * the charge through Teleport, GetKnockBack drops the push that belongs to the same hit, and the
 * operation bound in Awake restores the charge after a delay.
 */
#include "enemies/teleporter_phantom.h"

#include "platform/copy_pools.h"
#include "platform/nav_agent.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {

void TeleporterPhantom::Tune(Tuner& t) {
  Enemy::Tune(t);
  t("teleportRadius", teleportRadius, Range{0, 100})("teleportChargeDuration", teleportChargeDuration, Range{0, 600})(
      "teleportVfx", teleportVfx)("teleportSfx", teleportSfx);
}

void TeleporterPhantom::Awake() {
  Enemy::Awake();
  // Teleport invokes this by name, so the two names must match.
  BindOperation("ChargeTeleport", [this] { teleportCharged = true; });
}

void TeleporterPhantom::OnEnable() {
  Init();
  teleportCharged = true;
}

void TeleporterPhantom::GetDamage(float dmg, DamageType damageType) {
  if (teleportCharged) {
    Teleport();
    return;
  }
  Enemy::GetDamage(dmg, damageType);
}

// A hit lands as knock-back then damage (a gun) or damage then knock-back
// (a blast): the push of the hit that set off the teleport is dodged too.

void TeleporterPhantom::GetKnockBack(float knockBackPower, Vec2 knockBackDirection) {
  // Two tests for the two orders. A push that comes first finds the charge still there; one that
  // comes after the damage finds it spent, but in the same frame. A push alone does not use up the
  // charge.
  if (teleportCharged || teleportFrame_ == Time::frameCount()) return;
  Enemy::GetKnockBack(knockBackPower, knockBackDirection);
}

void TeleporterPhantom::Teleport() {
  teleportCharged = false;
  teleportFrame_ = Time::frameCount();
  Vec2 from = gameObject().position();
  if (!teleportVfx.empty()) CopyPoolsOf(scene()).Take(teleportVfx, from);
  PlaySFX(teleportSfx);
  GameObject* p = player.get();
  Vec2 centre = p ? p->position() : from;
  // Twenty steps of 18 degrees make the full circle: a draw of 5 gives 90 degrees. Without a
  // player the circle lies around the phantom itself.
  Vec2 to = centre + Vec2::FromAngleDeg(18.0f * static_cast<float>(Random::Range(0, 20))) * teleportRadius;
  PlaceAt(to);
  if (!teleportVfx.empty()) CopyPoolsOf(scene()).Take(teleportVfx, to);
  Invoke("ChargeTeleport", teleportChargeDuration);
}

}  // namespace rf
