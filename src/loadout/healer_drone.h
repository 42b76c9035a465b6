#pragma once
// The healer drone, bought in the rest shop: it fetches healing items lying
// near the player and brings them to the player, who collects them by
// touch. With nothing to fetch it waits beside the player. Sent away at the
// stage's end, it shows its empty battery and drifts off, and is gone
// together with any item it still carries.
//
// Object layout (template "Healer Drone"): the root carries HealerDrone;
// child "Body" is the hovering picture and "Battery" the empty-battery icon,
// hidden until the drone is dismissed.
//
// Neither the drone nor a lying item has a physics body, so no trigger
// contact would ever be reported between them: the drone looks each frame
// for an item within pickUpRadius of itself (a touch), and drops a carried
// item once it is collected, hidden or gone (the touch ends).
#include <string>
#include <vector>

#include "common/sound_clip.h"
#include "loadout/dismissable_drone.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class Collider;
class Player;

class HealerDrone : public Component, public IDismissableDrone {
  RF_COMPONENT(HealerDrone)
 public:
  // ---- Tuning values.
  float moveSpeed = 1.2f;
  float moveSpeedWithItem = 3;
  float searchRadius = 8;
  float fallBackRadius = 20;
  std::string batteryObj = "Battery";  // child: shown when dismissed
  std::string body = "Body";           // child: the hovering picture
  Vec2 basePosToPlayer{-0.3f, -1.2f};  // resting offset
  Vec2 releasePosToPlayer{0, 0.3f};    // where an item is brought to
  Vec2 healingObjPos{0, -0.35f};       // a carried item's place, local to the drone
  float healingObjRotation = 0;
  float pickUpRadius = 0.35f;  // how close an item must be to be picked up
  float hoverAmplitude = 0.06f;
  SoundClip pickUpSound;

  // ---- State.
  Ref<GameObject> nearestHealthItem;
  Vec2 currentMoveTarget;
  bool runOut = false;
  Vec2 fallBackPos;
  bool haveItem = false;
  Ref<GameObject> item;
  Ref<Player> player;

  void DeactivateDrone() override;
  // Of the healing items within searchRadius of the player, the one nearest
  // to the player that is free to take (empty: none).
  void SearchItem();
  // `other` (an item's collider) started touching the drone.
  void TouchItem(Collider& other);
  // The carried item stopped touching the drone (collected or gone).
  void LoseItem();

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 private:
  // Picks up a free item touching the drone, drops one that has gone.
  void CheckTouch();
  void Move();
  // The target is still worth flying to: carried, or free to take.
  bool FreeItemOrCarried() const;
  Ref<GameObject> battery_, body_;
  Vec2 bodyRest_;
  float phase_ = 0;
  std::vector<Collider*> found_;  // the queries' list, kept between frames
};

}  // namespace rf
