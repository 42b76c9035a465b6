// The katana: the blade cuts what it touches while the reload spins it, with
// the spin damage scaled by the gun's upgrades and a push away from the
// gun, and cuts nothing at rest.
#include "weapons/katana.h"

#include <gtest/gtest.h>

#include "gun_family_fixture.h"

namespace rf::testing {
namespace {

class KatanaTest : public GunFamilyWorld {
 protected:
  void SetUp() override {
    gun = Loose<Katana>("Katana");
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->katanaTrail);
  }
  // Steps until the running reload is over.
  void FinishReload() {
    for (int i = 0; i < 600 && gun->reloading; ++i) Frames(1);
    ASSERT_FALSE(gun->reloading);
  }
  Katana* gun = nullptr;
};

TEST_F(KatanaTest, TheBladeCutsOnlyWhileTheReloadSpinsIt) {
  // One enemy lies on the resting blade, one where only the spin reaches.
  Vec2 spinCentre = gun->gunSpriteObject->position();
  Target* onBlade = MakeTarget(gun->katanaTrail->position());
  Target* aside = MakeTarget(spinCentre + Vec2{0, 0.45f});
  Frames(30);
  EXPECT_TRUE(onBlade->hits.empty()) << "at rest the blade cuts nothing";
  EXPECT_TRUE(aside->hits.empty());
  EXPECT_FALSE(gun->katanaTrail->activeSelf()) << "the blade is hidden at rest";

  gun->ChangeDamage(30);
  gun->ReloadActivator();
  EXPECT_TRUE(gun->katanaTrail->activeSelf());
  FinishReload();
  ASSERT_FALSE(onBlade->hits.empty()) << "touched as the spin began";
  ASSERT_FALSE(aside->hits.empty()) << "swept by the spin";
  for (Target* t : {onBlade, aside}) {
    EXPECT_NEAR(t->hits[0].amount, gun->initKatanaRotateDamage * 1.3f, 1e-4) << "scaled like the gun's damage";
    EXPECT_EQ(t->hits[0].type, DamageType::normal);
    ASSERT_FALSE(t->knocks.empty());
    EXPECT_FLOAT_EQ(t->knocks[0].first, gun->initKatanaRotateKnockBackPower);
  }
  Vec2 away = (aside->gameObject().position() - gun->gameObject().position()).Normalized();
  EXPECT_GT(Dot(aside->knocks[0].second, away), 0.9f) << "pushed away from the katana";
  EXPECT_FALSE(gun->katanaTrail->activeSelf()) << "hidden again when the reload is done";

  size_t before = onBlade->hits.size() + aside->hits.size();
  Target* late = MakeTarget(gun->katanaTrail->position());
  Frames(60);
  EXPECT_EQ(onBlade->hits.size() + aside->hits.size(), before) << "no cuts after the spin";
  EXPECT_TRUE(late->hits.empty());
}

}  // namespace
}  // namespace rf::testing
