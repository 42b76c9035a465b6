#include "loadout/drone_shot_pool.h"

#include "platform/scene.h"
#include "platform/template_pool.h"
#include "weapons/projectile.h"
#include "weapons/run_links.h"

namespace rf {

void DroneShotPool::Build(Component& owner, const std::string& templateName, const std::string& label) {
  pool_ = ObjectPool<Projectile>(
      TemplatePoolHooks(pool_, owner,
                        {.templateName = templateName,
                         .underOwner = true,
                         .missingMessage = label + ": template \"" + templateName + "\" has no Projectile"}),
      true, 10, 10000, label);
  parent_ = links::ObjectsParent(owner.scene());
  built_ = true;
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
  scene.FindObjectsOfType(found_, true);
  for (Projectile* p : found_)
    if (p->pool == &pool_) {
      p->pool = nullptr;
      if (!p->gameObject().activeSelf()) Destroy(&p->gameObject());
    }
  found_.clear();
  pool_ = ObjectPool<Projectile>();
}

}  // namespace rf
