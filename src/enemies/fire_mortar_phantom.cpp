#include "enemies/fire_mortar_phantom.h"

#include "enemies/enemy_run.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/tuning.h"

namespace rf {

void FireMortarPhantom::Tune(Tuner& t) {
  Enemy::Tune(t);
  t("attackRadius", attackRadius, Range{0, 100})("minAttackRadius", minAttackRadius, Range{0, 100})(
      "chargeTime", chargeTime, Range{0, 600})("projectileBallPrefab", projectileBallPrefab)(
      "gunFirePrefab", gunFirePrefab)("firePos", firePos)("fireSfx", fireSfx);
  if (t.reading() && !(minAttackRadius < attackRadius + 0.5f))
    t.Fail("minAttackRadius", "must be below attackRadius + 0.5, or the phantom never fires");
}

void FireMortarPhantom::Awake() {
  Enemy::Awake();
  BindOperation("ChargeProjectile", [this] { projectileCharged = true; });
}

bool FireMortarPhantom::InFiringRing(float distance) const {
  return distance < attackRadius + 0.5f && distance > minAttackRadius;
}

// Keeps attackRadius from the player on its own side, and fires when charged
// and the player stands in the ring between the two radii.
void FireMortarPhantom::Update() {
  if (dead) return;
  GameObject* p = player.get();
  if (p) {
    Vec2 at = gameObject().position(), pp = p->position();
    moveTargetPos = pp - (pp - at).Normalized() * attackRadius;
    SetNavMeshTarget(moveTargetPos);
  }
  OnUpdate();
  if (p && projectileCharged && InFiringRing(Distance(gameObject().position(), p->position()))) {
    projectileCharged = false;
    Fire();
  }
}

Vec2 FireMortarPhantom::FirePoint() const {
  GameObject* from = firePos.empty() ? nullptr : gameObject().Find(firePos);
  return from ? from->position() : gameObject().position();
}

void FireMortarPhantom::Fire() {
  Vec2 at = FirePoint();
  GameObject* parent = gameManager ? gameManager->GetObjectsParent() : nullptr;
  if (!projectileBallPrefab.empty()) Templates::Instantiate(projectileBallPrefab, at, 0, parent, &scene());
  if (!gunFirePrefab.empty())
    Templates::Instantiate(gunFirePrefab, at, Templates::RootRotation(Templates::Get(gunFirePrefab)), parent, &scene());
  PlaySFX(fireSfx);
  Invoke("ChargeProjectile", chargeTime);
}

}  // namespace rf
