/*
 * Clamps a point into a rectangle, or into the bounds of the scene's camera rig.
 */
#include "common/camera_rig.h"

#include <algorithm>

#include "platform/scene.h"

namespace rf {

Vec2 InsideArena(Vec2 p, const Rect& arena, float margin) {
  auto axis = [margin](float v, float lo, float hi) {
    // With lo 0 and hi 10, margin 2 clamps to 2..8; margin 6 would give 6..4, bounds std::clamp
    // must not get, so the middle 5 is returned.
    return lo + margin <= hi - margin ? std::clamp(v, lo + margin, hi - margin) : (lo + hi) / 2;
  };
  return {axis(p.x, arena.min.x, arena.max.x), axis(p.y, arena.min.y, arena.max.y)};
}

Vec2 InsideArena(Scene& scene, Vec2 p, float margin) {
  const ICameraRig* rig = scene.FindObjectOfType<ICameraRig>(true);
  return rig ? InsideArena(p, rig->ArenaBounds(), margin) : p;
}

}  // namespace rf
