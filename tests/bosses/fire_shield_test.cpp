// The fire shield around the summoning boss swallows the player's shots:
// with it up the boss takes no hit, without it the same shot hurts.
#include "bosses/fire_shield.h"

#include <gtest/gtest.h>

#include "boss_world.h"
#include "weapons/projectile.h"

namespace rf::testing {
namespace {

class FireShieldTest : public BossTest {};

TEST_F(FireShieldTest, TheFireShieldSwallowsThePlayersShots) {
  for (bool shielded : {true, false}) {
    SCOPED_TRACE(shielded);
    FirePhantomBoss& b = Boss({-6, 3});
    b.gameObject().Find(b.fireShield)->SetActive(shielded);
    float hp = b.hp;
    GameObject* o =
        Templates::Instantiate("Bullet", b.gameObject().position() + Vec2{-4, 0}, 0, nullptr, &world.scene());
    Projectile* shot = o->GetComponent<Projectile>();
    shot->ProjectileSetup(12, 20, 5, 0, 0, 1, false, false, 0, false, true);
    Ref<Projectile> flying = shot;
    world.Seconds(1);
    EXPECT_TRUE(!flying || flying->released);
    EXPECT_EQ(b.hp < hp, !shielded);
    Destroy(&b.gameObject());
    world.Frames(1);
  }
}

}  // namespace
}  // namespace rf::testing
