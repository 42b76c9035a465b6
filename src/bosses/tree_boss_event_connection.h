#pragma once
// Sits beside the tree boss's Animator and forwards the animation's events
// to the boss: "ThrowBomb" (the throw's release) and "SpawnSeed" (one seed of
// the pollination).
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class TreeBoss;

class AnimatorAndTreeBossEventConnection : public Component {
  RF_COMPONENT(AnimatorAndTreeBossEventConnection)
 public:
  Ref<TreeBoss> boss;

  void ThrowBomb();
  void SpawnSeed();

  void Awake() override;
};

}  // namespace rf
