#pragma once
// The dried flower: every crystal flower collected while it is held makes
// every carried gun hit harder and fire faster, until `maxCountOfBuffs`
// flowers have counted in the run. A batch that crosses the limit counts in
// full. What it gave stays for the rest of the run, even if it is put away;
// its flower count starts at 0 with each run.
#include <vector>

#include "common/memoricall.h"
#include "platform/handle.h"

namespace rf {

class GameManager;
class Weapon;

class DriedFlowerMemoricall : public Memoricall {
 public:
  // ---- Tuning values.
  float damageBuffPerFlowerPercent = 3;
  float fireRateBuffPerFlowerPercent = 3;
  int maxCountOfBuffs = 15;

  // ---- Run state.
  int flowerCount = 0;  // flowers counted in this run

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
  // `count` crystal flowers were collected.
  void OnAddCrystalFlower(int count);

 private:
  Ref<GameManager> run_;
  std::vector<Ref<Weapon>> guns_;
};

}  // namespace rf
