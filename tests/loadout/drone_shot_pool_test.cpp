// The drones' own shot pools in a real run: once warm, frames of drones
// shooting allocate nothing, and a pool goes with its drone.
#include "loadout/drone_shot_pool.h"

#include <gtest/gtest.h>

#include "drone_fixture.h"
#include "loadout/attacker_drone.h"
#include "loadout/defender_drone.h"
#include "loadout/healer_drone.h"
#include "loadout/mini_drone.h"
#include "support/allocation_counter/allocation_counter.h"

namespace rf::testing_loadout {
namespace {

TEST_F(DroneTest, AWarmFrameOfShootingDronesAllocatesNothing) {
  StartRun();
  Vec2 home = player().gameObject().position();
  auto* attacker = Make<AttackerDrone>("Attacker Drone", home + Vec2{1, 1});
  auto* launcher = Make<AttackerDrone>("Launcher Drone", home + Vec2{-1, 1});
  Make<DefenderDrone>("Defender Drone", home + Vec2{1.2f, -0.7f});
  Make<HealerDrone>("Healer Drone", home + Vec2{-0.3f, -1.2f});
  auto* mini = Make<MiniDrone>("Mini Drone", home + Vec2{0, 1});
  Target(home + Vec2{4, 1});
  Target(home + Vec2{-4, 1});
  Aim({0, 1});
  Seconds(8);  // warm: every pool and list has grown to what it needs
  long long allocations = 0;
  std::string traces;
  for (int i = 0; i < 3 * 60; ++i) {
    testing_alloc::AllocationCounter::Start(4);
    Step();
    long long n = testing_alloc::AllocationCounter::Stop();
    if (n && traces.empty()) traces = testing_alloc::AllocationCounter::Traces();
    allocations += n;
  }
  EXPECT_EQ(allocations, 0) << traces;
  EXPECT_GT(attacker->ProjectilePool.InFlight() + launcher->ProjectilePool.InFlight(), 0) << "they were shooting";
  EXPECT_GT(mini->ProjectilePool.InFlight(), 0);
}

}  // namespace
}  // namespace rf::testing_loadout
