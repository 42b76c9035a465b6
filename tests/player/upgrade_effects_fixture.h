#pragma once
// The upgrade tests' run (run_fixture.h) with a helper that makes a fresh
// upgrade of a kind with its defaults, set up for this run, and the first
// carried gun.
#include <memory>
#include <string>

#include "run_fixture.h"

namespace rf::testing_run {

class UpgradeEffectsTest : public RunTest {
 protected:
  // A fresh upgrade of kind T with its defaults, set up for this run.
  template <class T>
  std::unique_ptr<T> Make() {
    auto u = std::make_unique<T>();
    u->UpgradeID = std::string(T::kTypeName);
    u->upgradeLevels.resize(5);
    u->InIt();
    return u;
  }
  Weapon* Gun() { return player->GetAllWeapons().at(0); }
};

}  // namespace rf::testing_run
