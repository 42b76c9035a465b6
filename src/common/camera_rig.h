#pragma once
// The gameplay camera as the rest of the game asks things of it: a shake,
// and a new view distance. The camera followers (run/camera_follow_with_shake.h)
// implement it; a scene without one has no shake, and a new view distance
// goes straight to the main camera.
#include "platform/rect.h"
#include "platform/vec2.h"

namespace rf {

class Scene;

class ICameraRig {
 public:
  virtual ~ICameraRig() = default;
  // Adds to the shake in progress (each within its cap); a follower without shake ignores it.
  virtual void Shake(float strength, float duration) = 0;
  // Sets the view's half-height (and refits what depends on it).
  virtual void SetCamSize(float viewSize) = 0;
  // The arena: where the camera can look. Without bounds of its own, the whole plane.
  virtual Rect ArenaBounds() const { return {{-1e6f, -1e6f}, {1e6f, 1e6f}}; }
};

// `p` moved inside `arena` by at least `margin` (to its middle when it is too small for that).
Vec2 InsideArena(Vec2 p, const Rect& arena, float margin);
// The same inside the scene's arena (its camera rig's bounds); `p` itself without a rig.
Vec2 InsideArena(Scene& scene, Vec2 p, float margin);

}  // namespace rf
