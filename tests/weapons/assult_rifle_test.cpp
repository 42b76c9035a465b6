// The assault rifle: the shell that goes out with the last round of every
// magazine, and the shell's values following the gun's upgrades.
#include "weapons/assult_rifle.h"

#include <gtest/gtest.h>

#include <functional>

#include "gun_family_fixture.h"

namespace rf::testing {
namespace {

class AssultRifleTest : public GunFamilyWorld {};

TEST_F(AssultRifleTest, TheSixthShotOfASixRoundMagazineSendsTheShellThenReloads) {
  AssultRifle* gun = Loose<AssultRifle>("Assult Rifle", 6);
  ASSERT_NE(gun, nullptr);
  gun->gameObject().SetRotation(30);
  for (int shot = 1; shot <= 5; ++shot) {
    gun->Fire();
    EXPECT_EQ(Out(gun->ExplosiveProjectilePool, scene()), 0) << "shot " << shot;
    EXPECT_FALSE(gun->reloading) << "shot " << shot;
  }
  gun->Fire();
  ASSERT_EQ(Out(gun->ExplosiveProjectilePool, scene()), 1) << "the shell goes with the 6th round";
  EXPECT_EQ(gun->currentOneFireProjectiles.size(), 1u) << "beside the normal round";
  EXPECT_TRUE(gun->reloading);
  Projectile* shell = nullptr;
  for (Projectile* p : scene().FindObjectsOfType<Projectile>())
    if (p->pool == &gun->ExplosiveProjectilePool) shell = p;
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(shell->explosive);
  EXPECT_FLOAT_EQ(shell->explosionRadius, gun->explosiveRange);
  EXPECT_FLOAT_EQ(shell->damageAmount, gun->explosivebulletDamage) << "no double damage";
  EXPECT_NEAR(shell->gameObject().rotation(), gun->explosiveFirePos->rotation(), 1e-4) << "no spread";
  EXPECT_NEAR(Distance(shell->gameObject().position(), gun->explosiveFirePos->position()), 0, 1e-4);
  // While the reload runs nothing more is fired; the next magazine's last round sends the next shell.
  Frames(150);
  ASSERT_FALSE(gun->reloading);
  ASSERT_EQ(Out(gun->ExplosiveProjectilePool, scene()), 0) << "the first shell has flown its range";
  for (int shot = 1; shot <= 5; ++shot) gun->Fire();
  EXPECT_EQ(Out(gun->ExplosiveProjectilePool, scene()), 0);
  gun->Fire();
  EXPECT_EQ(Out(gun->ExplosiveProjectilePool, scene()), 1);
}

// Each of the shell's values is its base scaled by how far the gun's own
// value moved (current / initial); the piercing adds. An initial value of 0
// leaves the base as it is.
TEST_F(AssultRifleTest, TheShellFollowsTheGunsUpgrades) {
  struct Case {
    const char* what;
    std::function<void(AssultRifle&)> change;
    std::function<float(const Projectile&)> read;
    float expected;
  };
  const Case cases[] = {
      {"damage +30 %", [](AssultRifle& g) { g.ChangeDamage(30); }, [](const Projectile& p) { return p.damageAmount; },
       13},
      {"speed +50 %", [](AssultRifle& g) { g.ChangeProjectileSpeed(50); },
       [](const Projectile& p) { return p.bulletSpeed; }, 15},
      {"range -50 %", [](AssultRifle& g) { g.ChangeEffectiveRange(-50); },
       [](const Projectile& p) { return p.bulletEffectiveRange; }, 3},
      {"knock-back +100 %", [](AssultRifle& g) { g.ChangeKnockbackPower(100); },
       [](const Projectile& p) { return p.knockBackPower; }, 700},
      {"size +25 %", [](AssultRifle& g) { g.ChangeBulletSize(25); },
       [](const Projectile& p) { return p.gameObject().localScale().x; }, 1.25f},
      {"piercing +2", [](AssultRifle& g) { g.ChangePiercing(2); },
       [](const Projectile& p) { return static_cast<float>(p.piercing); }, 2},
      {"initial damage 0",
       [](AssultRifle& g) {
         g.initDamage = 0;
         g.InitializeVariables();
       },
       [](const Projectile& p) { return p.damageAmount; }, 10},
  };
  for (const Case& c : cases) {
    AssultRifle* gun = Loose<AssultRifle>("Assult Rifle", 1);
    ASSERT_NE(gun, nullptr);
    c.change(*gun);
    gun->Fire();
    Projectile* shell = nullptr;
    for (Projectile* p : scene().FindObjectsOfType<Projectile>())
      if (p->pool == &gun->ExplosiveProjectilePool) shell = p;
    ASSERT_NE(shell, nullptr) << c.what;
    EXPECT_NEAR(c.read(*shell), c.expected, 1e-4) << c.what;
  }
}

}  // namespace
}  // namespace rf::testing
