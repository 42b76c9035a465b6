#pragma once
// A pickup lying on the floor until the player's item collector touches it:
// its sprite (child "Sprite") bobs in place, it sets itself up shortly after
// it appears (finding the player, whose durability multiplier stretches its
// lifetime), and it vanishes (shrinks away) when collected or when its
// lifetime runs out. The kinds say what setting up and collecting do.
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class IWeaponOwner;

class LyingPickup : public Component {
 public:
  Vec2 targetPos{0, 0.1f};  // bobbing amplitude of the sprite
  float destroySpeed = 2;
  float lifeDuration = 20;
  Ref<GameObject> SpriteObject;
  Ref<IWeaponOwner> player;

  // Finds the player and sets the item up (once).
  void lateInIt();
  // Starts the vanish (once).
  void DestroyObject();
  bool collected() const { return collected_; }
  bool vanishing() const { return vanishing_; }

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  explicit LyingPickup(float life) : lifeDuration(life) {}
  // The kind's set-up, once the player is looked for (`player` may be empty).
  virtual void SetUp() = 0;
  // True when `other` is the player's collector touching an item that is
  // neither collected nor vanishing; an item not yet set up is set up first.
  bool Touched(Collider& other);

  bool initialised_ = false, collected_ = false, vanishing_ = false;
};

// The bobbing of a lying pickup's sprite at game time `time`.
Vec2 PickupBob(Vec2 amplitude, double time);

}  // namespace rf
