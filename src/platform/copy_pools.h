#pragma once
// Idle copies of templates, kept per scene, for the objects a scene makes
// and drops over and over (an enemy's shells, marks, flashes and blasts).
//
// Take gives a copy of a template: an idle one, placed, re-parented and
// shown again (its components' OnEnable run, and set their state afresh
// there), or a new one when none is idle. Recycle hands a copy back: it is
// hidden, its delayed calls (of every component of its subtree) are dropped,
// and it waits for the next Take of its template. Recycling an object that
// did not come from a pool destroys it, so code that recycles works the
// same for copies made any other way.
//
// A copy that dies anyway (its parent destroyed at the end of a stage) just
// leaves its pool; idle copies go with their scene.
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/vec2.h"

namespace rf {

class CopyPools;

// What marks a copy as pooled: its template's pool and whether it is idle.
class PooledCopy : public Component {
  RF_COMPONENT(PooledCopy)
 public:
  size_t poolIndex = 0;
  bool idle = false;
  Vec2 madeScale{1, 1};  // the root's scale as made; a taken copy starts from it again
};

class CopyPools : public SceneSystem {
 public:
  explicit CopyPools(Scene& scene) : scene_(scene) {}

  // A copy of template `name` at a world position and rotation, under
  // `parent` (the scene root when null). Throws ContentError as
  // Templates::Instantiate does for a missing or bad template.
  GameObject* Take(std::string_view name, Vec2 position, float rotation = 0, GameObject* parent = nullptr);
  // Makes idle copies of `name` (at the root) until it has `count` in all.
  void Prewarm(std::string_view name, int count);
  // Copies of `name` idle / made so far (and still alive).
  int IdleCount(std::string_view name) const;
  int MadeCount(std::string_view name) const;

  // Back to its pool (see the top of this file).
  void Recycle(GameObject& copy);

 private:
  struct Pool {
    std::string name;
    std::vector<Ref<GameObject>> idle;
    std::vector<Ref<GameObject>> made;
  };
  Pool& PoolOf(std::string_view name);
  const Pool* FindPool(std::string_view name) const;
  GameObject* Make(Pool& pool, size_t index, Vec2 position, float rotation, GameObject* parent);

  Scene& scene_;
  std::vector<Pool> pools_;
};

// The scene's pools (made on first use).
inline CopyPools& CopyPoolsOf(Scene& scene) { return scene.System<CopyPools>(); }
// A pooled copy goes back to its pool, any other object is destroyed.
void Recycle(GameObject* object);
// The same after `seconds` of game time (at once for 0 or less). A copy
// recycled earlier in another way forgets this call.
void Recycle(GameObject* object, float seconds);

}  // namespace rf
