#pragma once
// The floating number that shows the damage an enemy has just taken. An
// enemy takes one from the pool, places it and calls Setup; the number pops
// up, drifts, shrinks away and returns itself to its pool. It only shows:
// its object is left out of the state hash (GameObject::showOnly).
#include <string>

#include "platform/object.h"
#include "platform/pool.h"
#include "platform/vec2.h"

namespace rf {

class DamageCounter : public Component {
  RF_COMPONENT(DamageCounter)
 public:
  // Tuning values.
  std::string sortingLayerName = "DamageNumbers";
  float yMoveSpeedMin = 1.5f, yMoveSpeedMax = 2.5f;
  float xMoveSpeedRandRange = 1;
  float lifeTime = 3;
  Vec2 maxScale{0.5f, 0.5f};
  Color textColor{1, 0.95f, 0.6f, 1};

  // State.
  float xMoveSpeed = 0, yMoveSpeed = 0;
  std::string text;                           // the number shown
  ObjectPool<DamageCounter>* pool = nullptr;  // null: the counter destroys itself when done

  void Setup(float Damage);
  // The text of a damage value: one decimal, an exact half to the even
  // neighbour, no trailing zeros (4.25 -> "4.2", 4.75 -> "4.8", 3 -> "3").
  static std::string FormatDamage(float damage);

  void Tune(Tuner& t) override;
  void Awake() override;
  void Update() override;

 private:
  Sequence Pop();
  void Apply(Vec2 scale);
};

}  // namespace rf
