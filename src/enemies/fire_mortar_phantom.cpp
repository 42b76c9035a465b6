/*
 * Holds a phantom at a distance from the player and has it shell the player when charged. Update
 * steers, runs the common enemy frame, then tests the ring; a shot clears projectileCharged, and
 * Fire schedules the Recharge operation bound in Awake, which sets it again. Fire only launches
 * the shell, which then runs its own course, but it arranges the return of the muzzle flash
 * itself.
 */
#include "enemies/fire_mortar_phantom.h"

#include "enemies/enemy_run.h"
#include "platform/copy_pools.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/tuning.h"
#include "weapons/barrel_fire.h"

namespace rf {

void FireMortarPhantom::Tune(Tuner& t) {
  Enemy::Tune(t);
  t("attackRadius", attackRadius, Range{0, 100})("minAttackRadius", minAttackRadius, Range{0, 100})(
      "chargeTime", chargeTime, Range{0, 600})("projectileBallPrefab", projectileBallPrefab)(
      "gunFirePrefab", gunFirePrefab)("firePos", firePos)("fireSfx", fireSfx);
  // Both ends of the ring are exclusive: with attackRadius 6, a minAttackRadius of 6.4 still
  // leaves a thin ring up to 6.5, while 6.5 leaves none.
  if (t.reading() && !(minAttackRadius < attackRadius + 0.5f))
    t.Fail("minAttackRadius", "must be below attackRadius + 0.5, or the phantom never fires");
}

void FireMortarPhantom::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "firePos", firePos, problems);
}

void FireMortarPhantom::Awake() {
  Enemy::Awake();
  BindOperation("Recharge", [this] { projectileCharged = true; });
  firePoint_ = firePos.empty() ? nullptr : gameObject().Find(firePos);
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
    // With the phantom at (0, 0), the player at (10, 0) and a radius of 6, the goal is (4, 0). A
    // phantom nearer than the radius gets a goal behind it and backs off.
    moveTargetPos = pp - (pp - at).Normalized() * attackRadius;
    SetNavMeshTarget(moveTargetPos);
  }
  OnUpdate();
  // The distance is measured again because OnUpdate may have moved the phantom.
  if (p && projectileCharged && InFiringRing(Distance(gameObject().position(), p->position()))) {
    projectileCharged = false;
    Fire();
  }
}

Vec2 FireMortarPhantom::FirePoint() const {
  GameObject* from = firePoint_.get();
  return from ? from->position() : gameObject().position();
}

// The shell and the flash come from the scene's pools; the flash goes back
// after its BarrelFire's delay.
void FireMortarPhantom::Fire() {
  Vec2 at = FirePoint();
  GameObject* parent = gameManager ? gameManager->GetObjectsParent() : nullptr;
  CopyPools& pools = CopyPoolsOf(scene());
  if (!projectileBallPrefab.empty()) pools.Take(projectileBallPrefab, at, 0, parent);
  if (!gunFirePrefab.empty()) {
    // The template's rotation is looked up at the first shot and kept for later ones.
    if (!flashRotationKnown_) {
      flashRotation_ = Templates::RootRotation(Templates::Get(gunFirePrefab));
      flashRotationKnown_ = true;
    }
    GameObject* flash = pools.Take(gunFirePrefab, at, flashRotation_, parent);
    auto* shown = flash->GetComponent<BarrelFire>();
    Recycle(flash, shown ? shown->destroyDelay : 0.0f);
  }
  PlaySFX(fireSfx);
  Invoke("Recharge", chargeTime);
}

}  // namespace rf
