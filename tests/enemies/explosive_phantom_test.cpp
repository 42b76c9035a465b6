// The explosive phantom's death blast: it hurts each enemy in its reach once
// (however many hitboxes it has there) with damage scaled by the spawn's
// multiplier, and the player once; enemies outside are untouched. The blast
// also finds the phantom's own hitbox: dead by then, it only loses those hit
// points once and is not pushed.
#include "enemies/explosive_phantom.h"

#include "common/tags.h"
#include "platform/collider.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "trait_world.h"

namespace rf::testing {
namespace {

class ExplosivePhantomTest : public TraitTest {};

TEST_F(ExplosivePhantomTest, TheDeathBlastHurtsEachEnemyAndThePlayerOnceAndItselfOnlyOnce) {
  StandInPlayer& player = world.player();
  ExplosivePhantom& boom = Make<ExplosivePhantom>("Explosive Phantom", {2, 0}, 2);
  boom.StopNavmMesh = true;
  ASSERT_FLOAT_EQ(boom.currentDamage, boom.blastEnemyDamage * 2);
  // A neighbour with a second hitbox inside the reach, and one out of it.
  Enemy& near = world.SpawnEnemy({3.5f, 0}, 3);
  near.StopNavmMesh = true;
  GameObject* second = world.scene().CreateObject("Second Hitbox", &near.gameObject());
  second->SetTag(tags::kEnemyHitbox);
  auto* circle = second->AddComponent<CircleCollider>();
  circle->isTrigger = true;
  circle->radius = 0.35f;
  Enemy& far = world.SpawnEnemy({2, 6}, 3);
  far.StopNavmMesh = true;
  world.Frames(2);
  float nearHp = near.hp, farHp = far.hp, playerHp = player.hp;
  int hitsBefore = player.hitsTaken;

  boom.GetDamage(boom.hp);  // exactly to 0
  EXPECT_TRUE(boom.dead);
  EXPECT_FLOAT_EQ(nearHp - near.hp, boom.currentDamage) << "hurt once";
  EXPECT_EQ(far.hp, farHp);
  EXPECT_EQ(player.hitsTaken - hitsBefore, 1);
  EXPECT_FLOAT_EQ(playerHp - player.hp, boom.blastPlayerDamage);
  EXPECT_FLOAT_EQ(boom.hp, -boom.currentDamage) << "its own hitbox: the blast's damage once, no second death";
  EXPECT_EQ(world.gm().GetKilledEnemiesNumber(), 1);
  GameObject* flash = world.scene().Find("Enemy Blast Vfx");
  ASSERT_NE(flash, nullptr) << "the reach flashes";
  EXPECT_FLOAT_EQ(flash->localScale().x, boom.blastRadius);
  world.Frames(2);
  EXPECT_GT(near.gameObject().position().x, 3.5f) << "pushed away from the blast";
}

}  // namespace
}  // namespace rf::testing
