/*
 * Takes a pooled flash and multiplies its current scale by the radius: (0.5, 0.5) at radius 4
 * becomes (2, 2).
 */
#include "loadout/summon_blast.h"

#include "platform/copy_pools.h"
#include "platform/scene.h"

namespace rf {

void BlastFlash(Scene& scene, std::string_view flash, Vec2 at, float radius) {
  if (flash.empty()) return;
  GameObject* fx = CopyPoolsOf(scene).Take(flash, at);
  Vec2 s = fx->localScale();
  fx->SetLocalScale({s.x * radius, s.y * radius});
}

}  // namespace rf
