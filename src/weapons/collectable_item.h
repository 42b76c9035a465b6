#pragma once
// Pickups that fly to the player once the player comes near and are
// collected by touching the player's item collector ("Player Item Collector").
// Base of the experience orb, the crystal and the crystal flower.
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/pool.h"

namespace rf {

class TrailRenderer;
class Collider;

class CollectableItem : public Component {
 public:
  std::string_view TypeName() const override { return "CollectableItem"; }

  // Tuning.
  float absorbSpeed = 10;  // units per second toward the player

  // State.
  bool IntoPlayer = false;   // flying to the player
  Ref<GameObject> player;    // what the item flies to
  Ref<TrailRenderer> trail;  // first trail among the children, cleared on collection

  // Start-up of the three kinds (finds the player and the trail).
  virtual void InIt();
  // Starts flying to the player (the level manager's attraction search).
  void GoTOPlayer();
  // Scales the item on both axes.
  void SetScale(float scaleMultiplier);
  // Collection; the base clears the trail.
  virtual void OnGet();

  void Tune(Tuner& t) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void HashState(StateHasher& h) const override;

 protected:
  // Finds whatever the kind needs (level manager, run controller); also
  // called at contact time when Start has not run yet.
  virtual void FindCollaborators() {}
  void ClearTrail();
  bool initialised_ = false;
};

}  // namespace rf
