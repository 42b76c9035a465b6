/*
 * Releases the shard as an ordinary projectile, then places a crystal where it ended, if one can
 * be had.
 */
#include "weapons/crystal_launcher_crystal_shard.h"

#include "weapons/crystal_item.h"
#include "weapons/run_links.h"

namespace rf {

void CrystalLauncherCrystalShard::ReleaseProjectile() {
  if (released) return;
  // Read before the base release, after which the shard's position may no longer be the place
  // where it ended.
  Vec2 where = gameObject().position();
  Projectile::ReleaseProjectile();
  if (CrystalItem* crystal = links::TakeCrystal(scene())) {
    GameObject& o = crystal->gameObject();
    o.SetParent(links::ObjectsParent(scene()), true);
    o.SetPosition(where);
    o.SetRotation(0);
  }
}

}  // namespace rf
