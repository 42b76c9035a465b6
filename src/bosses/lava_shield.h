#pragma once
// The fire phantom boss's shield of lava balls. It follows its anchor on the
// boss; the balls fly out from its centre to their normal places, now and
// then swing out to their target places and back, and at the end of the
// shield's life fly back in, and the shield is gone. A player shot that
// touches a ball is swallowed; the player's hitbox touching a ball takes
// lavaBallDamage (once per touch).
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/vec2.h"

namespace rf {

class Collider;

struct LavaBall {
  std::string ball;  // child
  Vec2 NormalPos, TargetPos;
  void Tune(Tuner& t);
};

class LavaShield : public Component {
  RF_COMPONENT(LavaShield)
 public:
  float lavaBallDamage = 0.5f;
  std::vector<LavaBall> lavaBalls;
  float ballNormalMoveSpeed = 3, ballTargetMoveSpeed = 2;
  float minNormalMoveDuration = 2, maxNormalMoveDuration = 4;
  float onTargetPosStayDuration = 2;
  float ballRadius = 0.35f;  // the reach of a ball

  float shieldLifeTime = 0;
  Ref<GameObject> shieldTarget;
  bool shieldEnd = false;

  void Setup(float duration, GameObject* anchor);
  // Takes the shield away at once (its boss died).
  void End();

  void Tune(Tuner& t) override;
  void CheckParts(std::vector<std::string>& problems) const override;
  void Awake() override;
  void Update() override;

 private:
  Sequence Balls();
  Sequence Move(bool fromNormal, bool toNormal, bool fromCentre, bool toCentre, float speed);
  Vec2 Place(const LavaBall& b, bool normal, bool centre) const;
  void Touch();
  std::vector<Ref<GameObject>> balls_;
  std::vector<Collider*> touching_;
  std::vector<bool> playerTouching_;
};

}  // namespace rf
