#pragma once
// The shadow boss's tests share this: the real gameplay scene with the
// stand-in player standing still, no enemies spawned by the stage, and the
// "Shadow Boss" template made where the test wants it, its three timers
// pushed out of the way unless a test sets them.
#include <gtest/gtest.h>

#include "../run/run_test_world.h"
#include "bosses/shadow_boss.h"
#include "bosses/shadow_boss_projectile.h"
#include "bosses/shadow_boss_weapon.h"
#include "platform/copy_pools.h"
#include "platform/nav_agent.h"
#include "platform/physics.h"
#include "platform/templates.h"

namespace rf::testing {

class ShadowBossTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.LoadQuietGamePlay(600, 1000);
    world.player().invulnerableTime = 0;  // every hit counts
    world.player().maxHp = world.player().hp = 1e6f;
    // It never hurts the boss (a hit of 0 would spend a teleport).
    world.player().pulseRadius = 0;
    world.player().CancelInvoke("Pulse");
  }
  Vec2 PlayerAt() { return world.player().gameObject().position(); }

  // The boss `offset` from the player, its timers far off; set up on its first frame.
  ShadowBoss& MakeBoss(Vec2 offset, bool quietTimers = true) {
    GameObject* o =
        Templates::Instantiate("Shadow Boss", PlayerAt() + offset, 0, world.gm().GetEnemyParent(), &world.scene());
    ShadowBoss* b = o->GetComponent<ShadowBoss>();
    EXPECT_NE(b, nullptr);
    if (quietTimers) {
      b->minWeaponDuration = b->maxWeaponDuration = 500;
      b->minDashChargeTime = b->maxDashChargeTime = 500;
      b->teleportMinChargeDuration = b->teleportMaxChargeDuration = 500;
    }
    return *b;
  }
  // Holds `gun` of the boss's `weapons` from the first draw on.
  static void Hold(ShadowBoss& b, const std::string& gun) {
    b.phase1Weapons = {{gun, 100}};
    b.phase2Weapons = {{gun, 100}};
  }
  static void Place(Enemy& e, Vec2 at) {
    if (e.agent) e.agent->Warp(at);
    if (e.rb) {
      e.rb->SetPosition(at);
      e.rb->SetVelocity({});
    }
    e.gameObject().SetPosition(at);
  }
  // Shots of `name` in flight (taken from their pool and not back yet).
  int InFlight(const char* name) {
    CopyPools& p = CopyPoolsOf(world.scene());
    return p.MadeCount(name) - p.IdleCount(name);
  }
  std::vector<ShadowBossProjectile*> Shots() {
    std::vector<ShadowBossProjectile*> out;
    for (ShadowBossProjectile* s : world.scene().FindObjectsOfType<ShadowBossProjectile>())
      if (!s->Ended()) out.push_back(s);
    return out;
  }

  RunWorld world;
};

inline constexpr const char* kRevolver = "Gun Holder/Shadow Revolver";
inline constexpr const char* kShotgun = "Gun Holder/Shadow Shotgun";
inline constexpr const char* kSmg = "Gun Holder/Shadow SMG";
inline constexpr const char* kLauncher = "Gun Holder/Shadow Launcher";

}  // namespace rf::testing
