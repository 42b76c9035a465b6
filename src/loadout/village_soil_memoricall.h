#pragma once
// A memoricall that grows an attacker rose (AttackerRose) where the player
// stands after every distanceNeedToFlower units walked. The walk is
// sampled every 0.1 s of game time; what lies beyond the threshold at a
// sample is not carried over to the next rose.
#include <string>

#include "common/memoricall.h"
#include "platform/handle.h"
#include "platform/vec2.h"

namespace rf {

class Player;

class VillageSoilMemoricall : public Memoricall {
 public:
  std::string attackerRosePrefab = "Attacker Rose";
  float distanceNeedToFlower = 10;

  // ---- Run state.
  float walkedDistance = 0;

  VillageSoilMemoricall();
  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
  void CheckDistance();

 private:
  bool active_ = false;
  Ref<Player> player_;
  Vec2 lastPosition_;
};

}  // namespace rf
