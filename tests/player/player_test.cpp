// The player controller: damage intake with invulnerability and the shield's
// hook, health and maximum health, critical events, stats, dash and its
// charge, aiming by hand and automatically, the shoot decision, gun changes
// and death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../weapons/combat_fixture.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/render_data.h"
#include "platform/time.h"
#include "support/frame_paces.h"

namespace rf::testing {
namespace {

class PlayerTest : public CombatWorld {
 protected:
  void SetUp() override {
    player = MakePlayer();
    Frames(1);
  }
  InputState& input() { return engine.input(); }
  // One frame with the given sticks (the frame's input as the devices would leave it).
  void Hands(Vec2 move, Vec2 aim = {}, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      input().BeginFrame();
      input().moveStick = move;
      input().aimStick = aim;
      Frames(1);
    }
  }
  Player* player = nullptr;
};

TEST_F(PlayerTest, StartsWithEveryUnlockedGunAndTheFirstInHand) {
  ASSERT_EQ(player->weapons.size(), 3u);
  EXPECT_EQ(player->weapon, player->weapons[0]);
  EXPECT_EQ(player->weapon->WeaponID, "Revolver");
  EXPECT_TRUE(player->weapons[0]->gameObject().activeSelf());
  EXPECT_FALSE(player->weapons[1]->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(player->hp, player->InitMaxHP);
  EXPECT_FALSE(player->autoAim) << "no AUTO_AIM_ACTIVATION: manual aim";
  EXPECT_FLOAT_EQ(player->autoFireSearchRange, player->weapon->currentEffectiveRange + 4);
}

TEST_F(PlayerTest, DamageIntakeTable) {
  struct Case {
    float hp, damage, left;
    bool decrease, critical, dies, invulnerable;
  };
  const Case cases[] = {
      {3, 5, 0, true, true, true, false},  // overshoot clamps to 0 and kills, no hurt period
      {3, 2, 1, true, true, false, true},  // exactly 1 left is critical
      {3, 1, 2, true, false, false, true},
      {0.5f, 0.5f, 0, true, true, true, false},
  };
  for (const Case& c : cases) {
    Player* p = MakePlayer({30, 30});
    Frames(1);
    p->hp = c.hp;
    int hits = 0, decreases = 0, criticals = 0, deaths = 0;
    p->OnPlayerGetHit.Add([&] { ++hits; });
    p->OnPlayerHpDecrease.Add([&] { ++decreases; });
    p->OnEnterCriticalEvent.Add([&] { ++criticals; });
    p->OnPlayerDeath.Add([&] { ++deaths; });
    p->GetDamage(c.damage);
    EXPECT_FLOAT_EQ(p->hp, c.left) << c.hp << " - " << c.damage;
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(decreases, c.decrease ? 1 : 0);
    EXPECT_EQ(criticals, c.critical ? 1 : 0);
    EXPECT_EQ(deaths, c.dies ? 1 : 0);
    EXPECT_EQ(p->dead, c.dies);
    EXPECT_EQ(p->IsSequenceRunning("Invulnerable"), c.invulnerable);
    Destroy(&p->gameObject());
    Frames(1);
  }
}

TEST_F(PlayerTest, InvulnerableAfterAHitForItsTime) {
  player->invulnerableTime = 2;
  player->GetDamage(1);
  ASSERT_TRUE(player->NormalInvulnerable);
  EXPECT_FALSE(player->hitboxCollider->enabled()) << "colliders off";
  int hits = 0;
  player->OnPlayerGetHit.Add([&] { ++hits; });
  player->GetDamage(1);
  EXPECT_FLOAT_EQ(player->hp, 2) << "the second hit only raises the event";
  EXPECT_EQ(hits, 1);
  Frames(110);  // 1.83 s
  EXPECT_TRUE(player->NormalInvulnerable);
  Frames(15);
  EXPECT_FALSE(player->NormalInvulnerable);
  EXPECT_TRUE(player->hitboxCollider->enabled());
  player->GetDamage(1);
  EXPECT_FLOAT_EQ(player->hp, 1);
}

TEST_F(PlayerTest, ShieldAbsorbsOneHitThroughTheHitHook) {
  // What the shield does: it is up (justHPInvulnerable), its handler on
  // OnPlayerGetHit drops it and asks for the after-damage effect, whose
  // invulnerability is in force before the intake tests for it.
  player->SetHPInvulnerable(true);
  Target* near = MakeTarget(player->gameObject().position() + Vec2{1, 0});
  Frames(1);
  int shieldDrops = 0;
  player->OnPlayerGetHit.Add([&] {
    if (!player->justHPInvulnerable) return;
    ++shieldDrops;
    player->SetHPInvulnerable(false);
    player->OnAfterDamageEffect();
  });
  player->GetDamage(1);
  EXPECT_FLOAT_EQ(player->hp, 3);
  EXPECT_EQ(shieldDrops, 1);
  EXPECT_TRUE(player->NormalInvulnerable) << "the normal after-hit invulnerability";
  ASSERT_EQ(near->knocks.size(), 1u) << "and the knock-back wave";
  EXPECT_NEAR(near->knocks[0].first, (1 - 1.0f / player->initKnockbackWaveRadius) * player->initMaxKnockbackWavePower,
              1e-3);
  player->GetDamage(1);
  EXPECT_FLOAT_EQ(player->hp, 3) << "still covered by the after-hit period";
}

TEST_F(PlayerTest, HealsClampAndLeaveCritical) {
  player->GetDamage(2);
  ASSERT_FLOAT_EQ(player->hp, 1);
  int exits = 0, pickups = 0;
  player->OnExitCriticalEvent.Add([&] { ++exits; });
  player->OnGetHealingItem.Add([&] { ++pickups; });
  player->GetHealingItem(0.5f);
  EXPECT_FLOAT_EQ(player->hp, 1.5f);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(pickups, 1);
  player->HealPlayer(10);
  EXPECT_FLOAT_EQ(player->hp, player->currentMaxHP);
  EXPECT_EQ(pickups, 1);
}

TEST_F(PlayerTest, MaximumHealthChangesMoveHealthAlong) {
  player->ChangePlayerMaxHP(-1);
  EXPECT_FLOAT_EQ(player->currentMaxHP, 2);
  EXPECT_FLOAT_EQ(player->hp, 2);
  player->ChangePlayerMaxHP(1);
  EXPECT_FLOAT_EQ(player->currentMaxHP, 3);
  EXPECT_FLOAT_EQ(player->hp, 3);
}

// Fault: lowering the maximum to 0 clamped a living player's health to 0
// without a death. The maximum keeps to 1 or more.
TEST_F(PlayerTest, ADrawbackNeverTakesTheMaximumBelowOne) {
  struct Case {
    float max, hp, delta, wantMax, wantHp;
  };
  const Case cases[] = {
      {1, 1, -1, 1, 1}, {3, 3, -5, 1, 1}, {2, 0.5f, -1, 1, 0.5f}, {3, 2, -1, 2, 2}, {1, 1, 1, 2, 2},
  };
  for (const Case& c : cases) {
    player->currentMaxHP = c.max;
    player->hp = c.hp;
    int deaths = 0;
    player->OnPlayerDeath.Add([&] { ++deaths; });
    player->ChangePlayerMaxHP(c.delta);
    EXPECT_FLOAT_EQ(player->currentMaxHP, c.wantMax) << c.max << " " << c.delta;
    EXPECT_FLOAT_EQ(player->hp, c.wantHp) << c.max << " " << c.delta;
    EXPECT_GT(player->hp, 0);
    EXPECT_FALSE(player->dead);
    EXPECT_EQ(deaths, 0);
    player->OnPlayerDeath.Clear();
  }
}

// Fault: the invulnerable look kept each sprite's colour; it turns every
// sprite white (at the invulnerable alpha) and gives each its own colour back.
TEST_F(PlayerTest, InvulnerableSpritesTurnWhiteAndGetTheirOwnColourBack) {
  std::vector<SpriteRenderer*> sprites;
  player->gameObject().GetComponentsInChildren(sprites, true);
  std::vector<Color> own;
  for (SpriteRenderer* s : sprites) own.push_back(s->color);
  ASSERT_TRUE(std::any_of(own.begin(), own.end(), [](Color c) { return c.r != 1 || c.g != 1 || c.b != 1; }))
      << "the character has a sprite that is not white";
  player->InvulnerableActivator(0.5f);
  for (SpriteRenderer* s : sprites) EXPECT_EQ(s->color, Color{}.WithAlpha(player->invulnerableAlpha));
  Frames(40);
  ASSERT_FALSE(player->NormalInvulnerable);
  for (size_t i = 0; i < sprites.size(); ++i) EXPECT_EQ(sprites[i]->color, own[i]) << "sprite " << i;
}

TEST_F(PlayerTest, PercentStatChangesStackOnTheInitialValue) {
  player->ChangeDashDistance(10);
  EXPECT_FLOAT_EQ(player->currentDashSpeed, player->initialDashSpeed * 1.1f);
  EXPECT_FLOAT_EQ(player->currentDashTime, player->initialDashTime * 1.1f);
  player->ChangeRunSpeed(50);
  player->ChangeRunSpeed(50);
  player->ChangeRunSpeed(-50);
  EXPECT_FLOAT_EQ(player->currentRunSpeed, player->initialRunSpeed * 1.5f);
  player->ChangePlayerSizeScale(20);
  EXPECT_FLOAT_EQ(player->gameObject().localScale().x, 1.2f);
  player->ChangeAdditionalCrystalDropNumber(2);
  EXPECT_EQ(player->GetAdditionalCrystalCount(), 2);
}

TEST_F(PlayerTest, KeyboardVectorIsNotNormalised) {
  Vec2 start = player->gameObject().position();
  for (int i = 0; i < 50; ++i) {
    input().BeginFrame();
    input().SetKey(Key::MoveUp, true);
    input().SetKey(Key::MoveRight, true);
    Frames(1, 0.02);  // one physics step a frame
  }
  Vec2 moved = player->gameObject().position() - start;
  // Damping of the body does not slow a move-to; 50 steps of 0.02 s.
  EXPECT_NEAR(moved.Length(), player->currentRunSpeed * std::sqrt(2.0f) * 1.0f, 0.15);
  EXPECT_TRUE(player->isMoveJoystickIdle);
}

// A second of running or walking (the gun firing), and one dash, cover the
// same ground at every frame pace: the body moves in the fixed steps.
TEST_F(PlayerTest, DistancePerSecondIsTheSameAtEveryFrameRate) {
  int made = 0;
  for (const FramePace& pace : FramePaces()) {
    SCOPED_TRACE(pace.name);
    struct Case {
      const char* what;
      bool firing;  // the gun fires: walking speed
      bool dash;
    };
    for (Case c : {Case{"running", false, false}, Case{"walking", true, false}, Case{"one dash", false, true}}) {
      SCOPED_TRACE(c.what);
      // A player of its own, away from the others (which stay: their shots
      // still fly); they all take the same hands, so each case counts its own.
      Player* p = MakePlayer({0, 40.0f * static_cast<float>(++made)});
      Frames(1);
      for (Weapon* w : p->weapons) {
        w->initMagazineSize = 100000;  // no reload stops the firing
        w->InitializeVariables();
      }
      Vec2 start = p->gameObject().position();
      float speed = c.firing ? p->currentWalkSpeed : p->currentRunSpeed;
      float expected = speed;  // one second of input
      auto idle = [&] { input().moveStick = input().aimStick = {}; };
      if (c.dash) {
        expected = p->currentDashSpeed * p->currentDashTime;
        p->OnDashButtonClick();  // the stick idle: along the gun
        RunAtPace(engine, pace, 1, idle);
      } else {
        RunAtPace(engine, pace, 1, [&] {
          input().moveStick = {1, 0};
          input().aimStick = c.firing ? Vec2{0, 1} : Vec2{};
        });
        RunAtPace(engine, pace, 0.2, idle);  // the last frame's input is walked out
      }
      EXPECT_FALSE(p->dashing);
      float moved = (p->gameObject().position() - start).x;
      // Within the one fixed step that the frames' edges may fall either side of.
      EXPECT_NEAR(moved, expected, speed * Time::fixedDeltaTime() + 1e-3f);
    }
  }
}

TEST_F(PlayerTest, ManualAimShootsOnlyBeyondTheShootRange) {
  struct Case {
    float deflection;
    bool shoot;
  };
  for (Case c : {Case{0.5f, false}, Case{0.8f, false}, Case{0.81f, true}, Case{1.0f, true}}) {
    Hands({}, Vec2{0, 1} * c.deflection);
    EXPECT_EQ(player->Shoot, c.shoot) << c.deflection;
    EXPECT_NEAR(player->currentAngle, 90, 1e-3);
  }
}

TEST_F(PlayerTest, AutoAimTiesKeepTheFirstFoundAndNoTargetKeepsTheAngle) {
  PlayerPrefs::SetInt("AUTO_AIM_ACTIVATION", 1);
  player->SetAimingMod();
  ASSERT_TRUE(player->autoAim);
  Vec2 at = player->gameObject().position();
  Collider *first = nullptr, *second = nullptr;
  MakeTarget(at + Vec2{0, 2}, &first);  // made first: returned first
  MakeTarget(at + Vec2{0, -2}, &second);
  Frames(2);
  std::vector<float> angles;
  player->OnChangeShootingAngle.Add([&](float a) { angles.push_back(a); });
  Hands({});
  ASSERT_TRUE(player->nearestEnemy);
  EXPECT_EQ(player->nearestEnemy.get(), &first->gameObject());
  EXPECT_EQ(angles.size(), 1u) << "the tie does not turn the pivot again";
  EXPECT_FALSE(player->Shoot) << "auto-fire button not held";
  // Nothing in range: the pivot keeps its angle and no event is raised.
  Destroy(first->gameObject().parent());
  Destroy(second->gameObject().parent());
  Frames(1);
  angles.clear();
  float before = player->weaponHolder->rotation();
  input().BeginFrame();
  input().SetKey(Key::Fire, true);
  Frames(1);
  EXPECT_TRUE(angles.empty());
  EXPECT_FLOAT_EQ(player->weaponHolder->rotation(), before);
  EXPECT_TRUE(player->Shoot) << "the auto-fire button fires without a target";
}

TEST_F(PlayerTest, DashRechargesAfterDurationOverRate) {
  player->currentDashChargeSpeedMultyPlier = 2;
  player->currentDashChargeDuration = 4;
  int starts = 0;
  player->OnStartDashEvent.Add([&] { ++starts; });
  player->OnDashButtonClick();
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(player->dashing);
  EXPECT_TRUE(player->NormalInvulnerable);
  EXPECT_FALSE(player->dashCharged);
  player->OnDashButtonClick();
  EXPECT_EQ(starts, 1) << "not charged: refused";
  Frames(114);  // 1.9 s
  EXPECT_FALSE(player->dashCharged);
  Frames(9);
  EXPECT_TRUE(player->dashCharged);
}

TEST_F(PlayerTest, DashWithAnIdleStickGoesWhereTheGunPoints) {
  Hands({}, {0, 0.5f});  // aim up without shooting
  Vec2 start = player->gameObject().position();
  player->OnDashButtonClick();
  Frames(30, 0.02);
  Vec2 moved = player->gameObject().position() - start;
  EXPECT_GT(moved.y, 1);
  EXPECT_NEAR(moved.x, 0, 1e-3);
  EXPECT_FALSE(player->dashing);
}

TEST_F(PlayerTest, StoppedPlayerIgnoresInputAndDashes) {
  player->StopPlayer(true);
  EXPECT_TRUE(player->NormalInvulnerable);
  Vec2 start = player->gameObject().position();
  Hands({1, 0}, {}, 10);
  player->OnDashButtonClick();
  EXPECT_FALSE(player->dashing);
  EXPECT_EQ(player->gameObject().position(), start);
  player->StopPlayer(false);
  EXPECT_FALSE(player->NormalInvulnerable);
  EXPECT_TRUE(player->hitboxCollider->enabled());
}

TEST_F(PlayerTest, TwoGunChangesWithinTheirDelayEndWithTheSecond) {
  int changes = 0;
  player->OnWeaponChangeEvent.Add([&] { ++changes; });
  player->WeaponChangeActivator(player->weapons[1]->WeaponID, 0);
  Frames(6);  // 0.1 s
  player->WeaponChangeActivator(player->weapons[2]->WeaponID, 0);
  Frames(15);
  EXPECT_EQ(player->weapon, player->weapons[2]);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(player->weapons[2]->gameObject().activeSelf());
  EXPECT_FALSE(player->weapons[0]->gameObject().activeSelf());
  EXPECT_FALSE(player->weapons[1]->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(player->autoFireSearchRange, player->weapons[2]->currentEffectiveRange + 4);
}

TEST_F(PlayerTest, ReloadKeyReachesOnlyTheGunInHand) {
  Weapon* inHand = player->weapon;
  input().BeginFrame();
  input().SetKey(Key::Reload, true);
  Frames(1);
  EXPECT_TRUE(inHand->reloading);
  for (Weapon* w : player->weapons)
    if (w != inHand) {
      EXPECT_FALSE(w->reloading);
    }
}

TEST_F(PlayerTest, DeathEndsTheRunOnceWhenItsAnimationEnds) {
  int deaths = 0;
  player->OnPlayerDeath.Add([&] { ++deaths; });
  player->GetDamage(10);
  player->PlayerDeath();  // the pause menu's home button after death
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(player->stopPlayer);
  player->GetDamage(10);
  EXPECT_EQ(deaths, 1) << "no second death from hits";
}

}  // namespace
}  // namespace rf::testing
