#pragma once
// The rose the village soil memoricall grows where the player has walked.
// It grows out of the ground, then swells its head and lobs a seed shell
// (AttackerRoseProjectile) at a random spot around it, projectileCount
// times, relaxing between shots; then it withers away.
//
// Its look: a green stem with two leaves and a layered coral head that
// swells before each shot.
#include <string>

#include "common/sound_clip.h"
#include "platform/name.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/vec2.h"

namespace rf {

class AttackerRose : public Component {
  RF_COMPONENT(AttackerRose)
 public:
  // ---- Tuning values.
  Name projectilePrefab;  // the seed shell's template
  Vec2 growScale{1, 1};
  Vec2 roseHeadTargetScale{1.4f, 1.4f};
  float growTime = 1;
  std::string roseHead = "Head";     // the head object, which swells
  std::string firePos = "Fire Pos";  // where shells are made
  float projectileAirTime = 1, projectileAirHight = 3;
  int projectileCount = 6;
  float attackRadiusX = 4, attackRadiusY = 2;
  float delayBetweenAttack = 0.2f;
  SoundClip growSound, fireSound;

  // ---- State.
  int firedShells = 0;  // shells lobbed since it grew

  // A random point within maxX, maxY of `center` on each axis.
  static Vec2 GetRandomPositionAround(Vec2 center, float maxX, float maxY);

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void Awake() override;
  void OnEnable() override;
  void HashState(StateHasher& h) const override;

 private:
  Sequence RoseGrowUp();
  void FireShell(GameObject& head);
  Vec2 headScale_{1, 1};  // the head's own scale, between swells
};

}  // namespace rf
