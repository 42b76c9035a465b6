#pragma once
// The golden phantom: a crystal phantom of greater worth. Its death drops
// the crystal phantom's flowers, then, with scrollDropChance percent odds,
// the stage's scroll not yet collected (none when the stage has none left),
// then exactly as many flowers more as the stage gives its golden enemies.
#include <string>

#include "enemies/crystal_phantom.h"

namespace rf {

class GoldenPhantom : public CrystalPhantom {
  RF_COMPONENT(GoldenPhantom)
 public:
  // Tuning values.
  std::string scrollPrefab;  // template of the lying scroll ("" = none)
  float scrollDropChance = 100;

  // State.
  int specialFlowerDropCount = 1;  // from the stage, at the set-up

  void Tune(Tuner& t) override;

 protected:
  void SetUp() override;
  void OnDeath() override;
};

}  // namespace rf
