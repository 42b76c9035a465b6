#pragma once
// A healing pickup: bobs in place, heals the player by the player's healing
// amount (as it was when the item appeared) when touched, and vanishes when
// touched or when its lifetime (times the player's durability multiplier)
// runs out. Tag "Healing Item"; the visible sprite is child "Sprite".
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class IWeaponOwner;

class HealingItem : public Component {
  RF_COMPONENT(HealingItem)
 public:
  Vec2 targetPos{0, 0.1f};  // bobbing amplitude of the sprite
  float destroySpeed = 2;
  float lifeDuration = 20;
  float currentHealingAmount = 0.5f;
  Ref<GameObject> SpriteObject;
  Ref<IWeaponOwner> player;

  void lateInIt();
  void DestroyObject();
  bool collected() const { return collected_; }
  bool vanishing() const { return vanishing_; }

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  bool initialised_ = false, collected_ = false, vanishing_ = false;
};

// The bobbing of a lying pickup's sprite at game time `time`.
Vec2 PickupBob(Vec2 amplitude, double time);

}  // namespace rf
