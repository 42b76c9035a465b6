#pragma once
// A seed of the tree boss's pollination. Launched from the boss's branches,
// it flies in an arc (the straight line plus 4 h t (1 - t) upward) to where
// it lands, spinning, and there grows into a tree child.
#include "common/sound_clip.h"
#include "platform/name.h"
#include "platform/object.h"
#include "platform/vec2.h"

namespace rf {

class TreeBossSeed : public Component {
  RF_COMPONENT(TreeBossSeed)
 public:
  // ---- Tuning values.
  float rotateSpeed = 100;                // degrees per second
  std::string spriteRenderer = "Sprite";  // child that spins
  Name spawnVfx;                          // template ("" = none)
  Name treeChildPrefab;                   // enemy template
  SoundClip summonSound;

  // ---- Flight.
  float flightDuration = 1, arcHeight = 0, elapsedTime = 0;
  Vec2 startPos, targetPos;
  bool isFlying = false;

  void Launch(Vec2 start, Vec2 target, float duration, float height);
  // Where the flight puts the seed at `t` in [0, 1].
  Vec2 PointAt(float t) const;

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 private:
  void Land();
};

}  // namespace rf
