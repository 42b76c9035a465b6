#pragma once
// A scroll lying in the arena (dropped by a golden enemy with the stage's
// scroll). Touched, it marks the scroll collected and hands it to the slot
// manager ("PlayerItemManager", operation "OnGetScroll" taking a
// const Scroll&), then vanishes; it also vanishes when its lifetime (times
// the player's durability multiplier) runs out.
#include "platform/handle.h"
#include "platform/object.h"
#include "common/scroll.h"

namespace rf {

class IWeaponOwner;

class ScrollHolder : public Component {
  RF_COMPONENT(ScrollHolder)
 public:
  Vec2 targetPos{0, 0.1f};
  float destroySpeed = 2;
  float lifeDuration = 30;
  Ref<GameObject> SpriteObject;
  Ref<IWeaponOwner> player;
  Scroll scroll;

  void SetScroll(const Scroll& s) { scroll = s; }
  void lateInIt();
  void DestroyObject();
  bool collected() const { return collected_; }

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  bool initialised_ = false, collected_ = false, vanishing_ = false;
};

}  // namespace rf
