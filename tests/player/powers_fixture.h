#pragma once
// The powers' tests' run (run_fixture.h) with helpers that give the player
// the shield (from its template), the dash wave or the heat-up power with
// their default settings, and step whole seconds.
#include <cmath>

#include "player/dash_wave.h"
#include "player/heat_up_power.h"
#include "player/shield_manager.h"
#include "run_fixture.h"

namespace rf::testing_run {

class PowersTest : public RunTest {
 protected:
  ShieldManager* MakeShield() {
    GameObject* o = Templates::Instantiate("Shield", player->gameObject().position(), 0, &player->gameObject());
    auto* s = o->GetComponent<ShieldManager>();
    s->Setup(30);
    Step();
    return s;
  }
  DashWave* MakeWave() {
    auto* wave = player->gameObject().AddComponent<DashWave>();
    DashWave settings;
    wave->Setup(settings);
    return wave;
  }
  HeatUpPower* MakeHeat() {
    auto* heat = player->gameObject().AddComponent<HeatUpPower>();
    HeatUpPower settings;
    heat->Setup(settings);
    return heat;
  }
  Weapon* Gun() { return player->GetCurrentWeapon(); }
  void Seconds(float s) { Step(static_cast<int>(std::lround(s * 60))); }
};

}  // namespace rf::testing_run
