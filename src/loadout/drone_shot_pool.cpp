/*
 * Build makes and fills the pool, Fire takes projectiles out and sets them up, and LetGo cuts the
 * ties when the owner leaves. The built_ flag gates the last two, so Fire gives null before Build
 * and after LetGo.
 */
#include "loadout/drone_shot_pool.h"

#include <algorithm>
#include <cmath>

#include "platform/scene.h"
#include "platform/template_pool.h"
#include "weapons/projectile.h"
#include "weapons/run_links.h"

namespace rf {

int DroneShotPool::PrewarmCount(float shotsPerSecond, float flightSeconds) {
  constexpr float kFadeSeconds = 0.5f;  // a shot at the end of its range fades before it comes back
  // At 3 shots a second and 1 s of flight this is 3 x 1.5 = 4.5, rounded up to 5. The clamp comes
  // before the cast, so a huge rate cannot overflow the int.
  float out = std::ceil(std::max(shotsPerSecond, 0.0f) * (std::max(flightSeconds, 0.0f) + kFadeSeconds));
  return static_cast<int>(std::clamp(out, 1.0f, static_cast<float>(kMaxPrewarm)));
}

void DroneShotPool::Build(Component& owner, const std::string& templateName, const std::string& label,
                          float shotsPerSecond, float flightSeconds) {
  pool_ = ObjectPool<Projectile>(
      TemplatePoolHooks(pool_, owner,
                        {.templateName = templateName,
                         .underOwner = true,
                         .missingMessage = label + ": template \"" + templateName + "\" has no Projectile"}),
      true, 10, 10000, label);
  parent_ = links::ObjectsParent(owner.scene());
  built_ = true;
  if (!templateName.empty()) pool_.Prewarm(PrewarmCount(shotsPerSecond, flightSeconds));
}

Projectile* DroneShotPool::Fire(const GameObject& muzzle, float turnDegrees, const DroneShot& shot) {
  if (!built_) return nullptr;
  Projectile* p = pool_.Get();
  if (!p) return nullptr;
  GameObject& o = p->gameObject();
  o.SetParent(parent_.get(), true);
  o.SetPosition(muzzle.position());
  o.SetRotation(muzzle.rotation() + turnDegrees);
  p->ProjectileSetup(shot.speed, shot.range, shot.damage, shot.piercing, shot.knockBack, shot.size, false,
                     shot.explosive, shot.explosionRadius, shot.antiProjectile, false);
  return p;
}

void DroneShotPool::LetGo(Scene& scene) {
  if (!built_) return;
  built_ = false;
  // Idle copies are inactive, so the search has to include inactive objects.
  scene.FindObjectsOfType(found_, true);
  for (Projectile* p : found_)
    if (p->pool == &pool_) {
      // The projectile points at pool_, so the link has to be cleared before pool_ is replaced
      // below.
      p->pool = nullptr;
      if (!p->gameObject().activeSelf()) Destroy(&p->gameObject());
    }
  found_.clear();
  pool_ = ObjectPool<Projectile>();
}

}  // namespace rf
