#pragma once
// A memoricall that throws a paint can (PaintCan) out of the player's hands
// each time a reload of any gun completes, with a chance of spawnChance in
// 100.
#include <string>
#include <vector>

#include "common/memoricall.h"
#include "platform/handle.h"

namespace rf {

class Player;
class Weapon;

class PaintCanMemoricall : public Memoricall {
 public:
  std::string canPrefab = "Paint Can";
  int spawnChance = 50;  // in 100

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;

 private:
  void OnReloadComplete();
  bool active_ = false;
  Ref<Player> player_;
  std::vector<Ref<Weapon>> guns_;  // every gun, taken at activation
};

}  // namespace rf
