// The shadow boss in a real gameplay scene: it keeps the range of the gun in
// hand from the player and lets the gun fire only within that range plus 1;
// its gun change, dash and teleport charge run on timers of their own; a
// charged teleport swallows the next hit and lands behind the player; below
// half health (strictly) it draws from its second gun list at once.
#include "bosses/shadow_boss.h"

#include <cmath>
#include <string>
#include <vector>

#include "enemies/danger_zone.h"
#include "platform/time.h"
#include "shadow_world.h"
#include "support/allocation_counter/allocation_counter.h"

namespace rf::testing {
namespace {

// The tests place a boss around the player, overwrite its tuning, then either let its timers run
// or call one step directly, such as a dash, a charge or a draw. Tuning has to be set before the
// step that reads it, and a gun chosen with Hold comes to hand at the next draw. Loops over cases
// destroy their boss and play a frame, so the next case starts without it. The template tests
// instead expect an exception while the boss is being made.
TEST_F(ShadowBossTest, WalksToTheRangeOfTheGunInHandOnItsOwnSide) {
  struct Case {
    const char* gun;
    Vec2 start;  // from the player
  };
  // The starts are 12, about 2.2 and about 9.5 units out and on different sides, so a boss that
  // settles at one fixed spot would fail.
  const Case cases[] = {{kRevolver, {12, 0}}, {kShotgun, {-2, 1}}, {kLauncher, {3, -9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gun);
    ShadowBoss& b = MakeBoss(c.start);
    Hold(b, c.gun);
    world.Seconds(10);
    ASSERT_TRUE(b.currentWeapon);
    EXPECT_FLOAT_EQ(b.currentAttackRadius, b.currentWeapon->attackRange);
    Vec2 at = b.gameObject().position() - PlayerAt();
    EXPECT_NEAR(at.Length(), b.currentAttackRadius, 0.6f) << "keeps its distance";
    // A dot product above 0.8 lets the boss drift by up to about 37 degrees around the player.
    EXPECT_GT(Dot(at.Normalized(), c.start.Normalized()), 0.8f) << "on its own side";
    Destroy(&b.gameObject());
    world.Frames(1);
  }
}

TEST_F(ShadowBossTest, TheGunMayFireOnlyWithinItsRangePlusOneAndNeverWhileDashing) {
  struct Case {
    float beyondRange;  // the boss's distance from the player, past the gun's range
    bool dashing;
    bool fire;
  };
  // 0.9 and 1.1 enclose the limit of range plus 1. The last case is well within range, so only the
  // dash can forbid the fire.
  const Case cases[] = {{-3, false, true}, {0.9f, false, true}, {1.1f, false, false}, {-3, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beyondRange);
    ShadowBoss& b = MakeBoss({20, 0});
    Hold(b, kRevolver);
    b.StopNavmMesh = true;
    // This frame puts the gun in hand and with it sets currentAttackRadius, which the placement
    // below is measured from.
    world.Frames(1);
    Place(b, PlayerAt() + Vec2{b.currentAttackRadius + c.beyondRange, 0});
    // Only the flag is set and no dash is started, so the boss keeps the distance it was given.
    if (c.dashing) b.dashing = true;
    // It starts as the opposite of what is expected, so the check passes only if the event was
    // really raised with the right value.
    bool heard = !c.fire;
    ListenerId id = b.OnSetShootCondition.Add([&](bool allow) { heard = allow; });
    world.Frames(1);
    EXPECT_EQ(b.fire, c.fire);
    EXPECT_EQ(heard, c.fire) << "the condition is raised to the guns";
    EXPECT_EQ(b.currentWeapon->allowFire, c.fire);
    b.OnSetShootCondition.Remove(id);
    b.dashing = false;
    Destroy(&b.gameObject());
    world.Frames(1);
  }
}

TEST_F(ShadowBossTest, GunChangeDashAndTeleportChargeRunOnTimersOfTheirOwn) {
  ShadowBoss& b = MakeBoss({6, 0}, false);
  // Equal minimum and maximum take the chance out of each timer, so the moments can be worked out:
  // guns at 3, 6 and 9 s, dashes from 4 to 5 s and again from 9 s, the charge at 5 s.
  b.minWeaponDuration = b.maxWeaponDuration = 3;
  b.minDashChargeTime = b.maxDashChargeTime = 4;
  b.dashDuration = 1;
  b.dashWarningTime = 0.5f;
  b.teleportMinChargeDuration = b.teleportMaxChargeDuration = 5;
  Hold(b, kRevolver);
  world.Frames(1);
  ASSERT_EQ(b.currentWeapon.get(), b.Weapon(0));
  // Each draw after the first finds the other gun alone on the list.
  std::vector<double> switches, dashStarts, dashEnds, charged, lineShown;
  bool wasDashing = false, wasCharged = false, hadLine = false;
  ShadowBossWeapon* held = b.currentWeapon.get();
  for (int frame = 1; frame <= 60 * 10; ++frame) {
    world.Frames(1);
    double t = frame / 60.0;
    if (b.currentWeapon.get() != held) {
      held = b.currentWeapon.get();
      switches.push_back(t);
    }
    // The list is refilled each frame with the gun not in hand. Otherwise a draw could pick the
    // held gun again and the change would go unseen.
    Hold(b, held == b.Weapon(0) ? kShotgun : kRevolver);
    if (b.dashing != wasDashing) (b.dashing ? dashStarts : dashEnds).push_back(t);
    if (b.teleportCharged && !wasCharged) charged.push_back(t);
    if (b.DashLineShown() && !hadLine) lineShown.push_back(t);
    wasDashing = b.dashing;
    wasCharged = b.teleportCharged;
    hadLine = b.DashLineShown() != nullptr;
  }
  // A failed ASSERT_EQ returns from this lambda only: it keeps the loop from reading past the end
  // of a shorter list, while the other lists are still checked.
  auto expect = [](const std::vector<double>& got, std::vector<double> want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    // The tolerance of two and a half frames, about 0.04 s, covers timers that fire on whole
    // frames.
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 2.5 / 60) << what << " " << i;
  };
  expect(switches, {3, 6, 9}, "gun changes every 3 s, dash or no dash");
  expect(lineShown, {3.5, 8.5}, "the dash line warns half a second ahead");
  expect(dashStarts, {4, 9}, "a dash 4 s after the last one ended");
  // The second dash starts at 9 s and would end at about 10 s, just as the run stops, so one end
  // is expected.
  expect(dashEnds, {5}, "a dash lasts its duration");
  // No hit is dealt during the run, so the first charge is never spent and no second one is seen.
  expect(charged, {5}, "the teleport charges after 5 s and waits for a hit");
  EXPECT_TRUE(b.teleportCharged);
}

TEST_F(ShadowBossTest, ADashHidesTheHitBoxShowsItsLineAndRunsAtThePlayerForItsDuration) {
  // Far enough that the dash ends before it reaches the player.
  ShadowBoss& b = MakeBoss({12, 0});
  b.StopNavmMesh = true;
  // Without a miss angle the dash aims straight at the player, so its path can be computed below.
  b.dashMissAngle = 0;
  b.dashDuration = 1;
  Hold(b, kRevolver);
  world.Frames(1);
  GameObject* hitBox = b.gameObject().Find("Hitbox");
  ASSERT_NE(hitBox, nullptr);
  Vec2 from = b.gameObject().position();
  b.StartDashing();
  EXPECT_TRUE(b.dashing);
  EXPECT_FALSE(hitBox->activeSelf()) << "it cannot be hit while dashing";
  ASSERT_NE(b.DashLineShown(), nullptr);
  auto* zone = b.DashLineShown()->GetComponent<DangerZone>();
  ASSERT_NE(zone, nullptr);
  Vec2 toPlayer = (PlayerAt() - from).Normalized();
  float reach = b.dashSpeed * b.dashDuration;
  for (float k : {0.1f, 0.5f, 0.95f})
    EXPECT_TRUE(zone->Contains(from + toPlayer * reach * k)) << "on the dash's path " << k;
  // The boss starts level with the player, so the dash runs along x and 3 units in y are straight
  // out of its path.
  EXPECT_FALSE(zone->Contains(from + toPlayer * reach * 0.5f + Vec2{0, 3})) << "and only there";
  int frames = 0;
  // The comma counts each call of the condition before testing it. The count is taken as one more
  // than the frames played, so the check below subtracts one.
  ASSERT_TRUE(world.RunUntil([&] { return ++frames, !b.dashing; }, b.dashDuration + 1));
  EXPECT_NEAR((frames - 1) / 60.0, b.dashDuration, 2.0 / 60);
  float travelled = Distance(from, b.gameObject().position());
  EXPECT_NEAR(travelled, reach, 0.15f) << "dashSpeed for dashDuration";
  EXPECT_LT(b.gameObject().position().x, from.x) << "toward the player";
  EXPECT_TRUE(hitBox->activeSelf());
  EXPECT_EQ(b.DashLineShown(), nullptr);
  EXPECT_TRUE(b.IsInvoking("StartDashing")) << "the dash timer restarts";
}

TEST_F(ShadowBossTest, AChargedTeleportSwallowsTheHitAndLandsBehindThePlayer) {
  struct Case {
    Vec2 start;
    float miss;
  };
  // From {6, 0} the way to the player points along -x, so the boss must land teleportRadius to the
  // player's left. With a miss of 25 it may land up to 25 degrees to either side of that line.
  const Case cases[] = {{{6, 0}, 0}, {{-3, 4}, 0}, {{0, -7}, 25}, {{5, 5}, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.x * 100 + c.start.y);
    ShadowBoss& b = MakeBoss(c.start);
    b.StopNavmMesh = true;
    b.teleportMissDegree = c.miss;
    // Half health less a little: a hit that landed would start phase two.
    b.startPhase2WhenHpUnderPercent = 99.99f;
    world.Frames(1);
    b.ChargeTeleport();
    ASSERT_TRUE(b.gameObject().Find("Teleport Glow")->activeSelf()) << "the charge shows";
    float hp = b.hp;
    // Taken before the hit, since "behind" is judged from where the boss stood when it was struck.
    Vec2 from = b.gameObject().position();
    // The push comes before the damage that sets off the teleport. If it outlived the teleport,
    // the three frames played further down would carry the boss off its landing distance.
    b.GetKnockBack(500, {1, 0});
    b.GetDamage(hp * 2);
    EXPECT_EQ(b.hp, hp) << "no damage";
    EXPECT_FALSE(b.dead);
    EXPECT_FALSE(b.phase2) << "the swallowed hit cannot start phase two";
    EXPECT_FALSE(b.teleportCharged);
    EXPECT_FALSE(b.gameObject().Find("Teleport Glow")->activeSelf());
    Vec2 landed = b.gameObject().position() - PlayerAt();
    EXPECT_NEAR(landed.Length(), b.teleportRadius, 1e-3f);
    Vec2 behind = (PlayerAt() - from).Normalized();
    float off = std::fabs(SignedAngleDeg(behind, landed));
    EXPECT_LE(off, c.miss + 0.01f) << "behind the player, within the miss";
    world.Frames(3);
    EXPECT_NEAR((b.gameObject().position() - PlayerAt()).Length(), b.teleportRadius, 1e-2f)
        << "the push was dodged too";
    EXPECT_TRUE(b.IsInvoking("ChargeTeleport"));
    b.GetDamage(1);
    EXPECT_FLOAT_EQ(b.hp, hp - 1) << "the next hit lands";
    Destroy(&b.gameObject());
    world.Frames(1);
  }
}

TEST_F(ShadowBossTest, PhaseTwoStartsStrictlyBelowTheThresholdWithAGunOfItsList) {
  struct Case {
    float hpLeftPercent;
    bool phase2;
  };
  // Exactly 50 must not start the phase, while 49.5, a hit of 50.5 % of full health, must.
  const Case cases[] = {{60, false}, {50, false}, {49.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hpLeftPercent);
    ShadowBoss& b = MakeBoss({6, 0});
    // One gun at 100 in each list makes the draw certain, so the gun in hand tells which list was
    // used.
    b.phase1Weapons = {{kRevolver, 100}};
    b.phase2Weapons = {{kLauncher, 100}};
    world.Frames(1);
    ASSERT_EQ(b.currentWeapon.get(), b.Weapon(0));
    b.GetDamage(b.initHP * (100 - c.hpLeftPercent) / 100);
    // No frame is played after the hit, so the phase and the gun must both change inside
    // GetDamage.
    EXPECT_EQ(b.phase2, c.phase2);
    EXPECT_EQ(b.currentWeapon.get(), c.phase2 ? b.Weapon(3) : b.Weapon(0)) << "drawn at once";
    EXPECT_EQ(b.currentWeapon->gameObject().activeSelf(), true);
    EXPECT_FALSE(b.Weapon(c.phase2 ? 0 : 3)->gameObject().activeSelf()) << "one gun in hand";
    EXPECT_FLOAT_EQ(b.currentAttackRadius, b.currentWeapon->attackRange);
    Destroy(&b.gameObject());
    world.Frames(1);
  }
}

TEST_F(ShadowBossTest, AListBelowAHundredCanLeaveTheGunInHandOnAHighRoll) {
  ShadowBoss& b = MakeBoss({6, 0});
  world.Frames(1);
  const std::vector<ShadowBoss::AttackProperties> list = {{kRevolver, 30}, {kShotgun, 30}};
  struct Case {
    int roll;
    int gun;  // index in weapons, -1: none
  };
  // The chances add up to 30 and then 60, and the first sum that reaches the roll wins: 30 still
  // takes the first gun, 31 the second, and 61 is beyond both.
  const Case cases[] = {{0, 0}, {30, 0}, {31, 1}, {60, 1}, {61, -1}, {99, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    EXPECT_EQ(b.WeaponForRoll(list, c.roll), c.gun < 0 ? nullptr : b.Weapon(static_cast<size_t>(c.gun)));
  }
  Hold(b, kShotgun);
  b.SelectWeapon();
  ShadowBossWeapon* held = b.currentWeapon.get();
  b.phase1Weapons = {{kRevolver, 0}};  // no roll above 0 finds a gun
  // The rolls are random, so a rare 0 is accepted as long as it draws the revolver; any other roll
  // must leave the shotgun in hand.
  for (int i = 0; i < 20; ++i) {
    b.SelectWeapon();
    if (b.currentWeapon.get() != held) {
      EXPECT_EQ(b.currentWeapon.get(), b.Weapon(0)) << "only a roll of 0";
    }
  }
}

TEST_F(ShadowBossTest, BadTuningIsRefusedNamingTheFileAndTheField) {
  struct Case {
    const char* field;
    const char* value;
    const char* says;
  };
  // Each template sets a single field, so the two maxima are compared with the default minima,
  // which have to be above 1 and 2 for these cases to hold.
  const Case cases[] = {
      {"startPhase2WhenHpUnderPercent", "120", "outside the allowed range"},
      {"minWeaponDuration", "0", "outside the allowed range"},
      {"maxDashChargeTime", "1", "below its minimum"},
      {"teleportMaxChargeDuration", "2", "below its minimum"},
      {"dashMissAngle", "-1", "outside the allowed range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::string description =
        std::string(R"({"components": [{"type": "ShadowBoss", ")") + c.field + "\": " + c.value + "}]}";
    // Each case registers under the same name, so a new registration has to replace the last one
    // for its own field to be reported.
    Templates::Register("bad boss", Content::Value::Parse(description), "templates/bad_boss.json");
    try {
      Templates::Instantiate("bad boss", {0, 0}, 0, nullptr, &world.scene());
      ADD_FAILURE() << "was made";
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("templates/bad_boss.json"), std::string::npos) << what;
      EXPECT_NE(what.find(std::string(c.field) + ": "), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

TEST_F(ShadowBossTest, AGunListNamingNoGunOfTheBossIsRefused) {
  struct Case {
    const char* fields;
    const char* says;
  };
  // In turn: a name that no child has, a phase list naming a gun that weapons lacks, and a child
  // that exists but carries no gun component.
  const Case cases[] = {
      {R"("weapons": ["Pistol"])", R"(weapons: no child named "Pistol")"},
      {R"("weapons": ["Gun"], "phase2Weapons": [{"Weapon": "Rifle", "Chance": 100}])",
       R"(phase2Weapons: "Rifle" is not one of weapons)"},
      {R"("weapons": ["Plain"])", R"(weapons: "Plain" carries no ShadowBossWeapon)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // Both children are in every template, Gun with a ShadowBossWeapon and Plain without, so only
    // the lists differ between cases.
    std::string description = std::string(R"({"components": [{"type": "ShadowBoss", "gunHolder": "", "hitBox": "", )") +
                              c.fields + R"(}], "children": [{"name": "Gun", "components": [{"type": "ShadowBossWeapon",
                              "muzzle": "", "gunSprite": ""}]}, {"name": "Plain"}]})";
    Templates::Register("bad boss parts", Content::Value::Parse(description), "templates/bad_boss_parts.json");
    try {
      Templates::Instantiate("bad boss parts", {0, 0}, 0, nullptr, &world.scene());
      ADD_FAILURE() << "was made";
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("bad_boss_parts"), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

TEST_F(ShadowBossTest, AWarmFrameOfTheFightAllocatesNothing) {
  ShadowBoss& b = MakeBoss({6, 0}, false);
  b.phase1Weapons = {{kSmg, 50}, {kShotgun, 50}};
  b.minWeaponDuration = b.maxWeaponDuration = 500;  // a draw subscribes a gun: not in a warm frame
  // A dash then comes round every 2.5 s, so the 6 s of warming and the 6 s of counting each
  // include dashes.
  b.minDashChargeTime = b.maxDashChargeTime = 2;
  b.dashDuration = 0.5f;
  b.teleportMinChargeDuration = b.teleportMaxChargeDuration = 1;
  world.Frames(1);
  // Warm: shots, dashes and teleports have all run and their copies are pooled.
  for (int i = 0; i < 6 * 60; ++i) {
    world.Frames(1);
    // A charge waits for a hit, so one is dealt to make the boss teleport. The hit is swallowed
    // and costs no health.
    if (b.teleportCharged) b.GetDamage(1);
  }
  long long allocations = 0;
  std::string traces;
  for (int i = 0; i < 6 * 60; ++i) {
    testing_alloc::AllocationCounter::Start(4);
    world.Frames(1);
    // Kept between Start and Stop so that the teleport's own allocations are counted too.
    if (b.teleportCharged) b.GetDamage(1);
    long long n = testing_alloc::AllocationCounter::Stop();
    // The traces are copied after Stop, because building the string may itself allocate; those of
    // the first offending frame are kept.
    if (n && traces.empty()) traces = testing_alloc::AllocationCounter::Traces();
    allocations += n;
  }
  EXPECT_EQ(allocations, 0) << traces;
  // A boss that stood idle would also allocate nothing, so bullets must be in flight at the end.
  EXPECT_GT(InFlight("Shadow Boss Bullet"), 0) << "it was shooting";
}

}  // namespace
}  // namespace rf::testing
