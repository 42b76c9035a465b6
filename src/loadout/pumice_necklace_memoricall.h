#pragma once
// The pumice necklace: every `everyCountOfBulletToBuff`-th shot after it is
// taken (and then every one fewer, since a boosted shot counts as the first
// of the next round) fires `bulletCountBuff` extra projectiles. The bonus is
// put on every carried gun after the shot before, and taken off again at the
// boosted shot's own fire event.
#include <vector>

#include "common/memoricall.h"
#include "platform/handle.h"

namespace rf {

class Weapon;

class PumiceNecklaceMemoricall : public Memoricall {
 public:
  // ---- Tuning values.
  int everyCountOfBulletToBuff = 5;
  int bulletCountBuff = 4;

  // ---- Run state.
  int counter = 0;       // shots since the last boost
  bool pending = false;  // the guns carry the bonus for the next shot

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
  // A carried gun fired one shot.
  void OnFire();

 private:
  void ChangeBonus(int sign);
  std::vector<Ref<Weapon>> guns_;
};

}  // namespace rf
