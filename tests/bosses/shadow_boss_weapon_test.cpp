// The shadow boss's guns: a volley fans its shots about the muzzle's aim,
// all turned by one miss angle, on whichever side the boss faces; a gun
// fires at most every 60 / fireRate seconds, stays ready out of range and
// fires at once back in it; the recoil kicks the picture and brings it home.
#include "bosses/shadow_boss_weapon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/time.h"
#include "shadow_world.h"

namespace rf::testing {
namespace {

class ShadowBossWeaponTest : public ShadowBossTest {
 protected:
  // The boss `side` of the player within range, holding `gun`, not walking.
  ShadowBoss& Gunman(const char* gun, Vec2 side) {
    ShadowBoss& b = MakeBoss(side);
    Hold(b, gun);
    b.StopNavmMesh = true;
    world.Frames(1);
    return b;
  }
  void EndAllShots() {
    for (ShadowBossProjectile* s : Shots()) s->DestroyObj();
  }
  // Whether `gun` fired in the frame just played.
  static bool FiredNow(const ShadowBossWeapon& gun) {
    return !gun.readyFire && gun.fireTimeSpent <= Time::deltaTime() * 1.01f;
  }
};

TEST_F(ShadowBossWeaponTest, AVolleyFansAboutTheAimAllTurnedByOneMiss) {
  struct Case {
    int bullets;
    float between;
    float maxMiss;
    Vec2 side;  // where the boss stands from the player: the left side mirrors the body
    std::vector<float> fan;
  };
  const Case cases[] = {
      {3, 15, 0, {4, 1}, {-15, 0, 15}},   {3, 15, 0, {-4, -1}, {-15, 0, 15}}, {3, 15, 10, {3, 3}, {-15, 0, 15}},
      {3, 15, 10, {-3, 2}, {-15, 0, 15}}, {1, 15, 0, {-4, 0}, {0}},           {4, 10, 0, {2, -4}, {-15, -5, 5, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bullets << " shots, miss " << c.maxMiss << ", side " << c.side.x);
    ShadowBoss& b = Gunman(kShotgun, c.side);
    ShadowBossWeapon& gun = *b.currentWeapon;
    gun.bulletsPerShot = c.bullets;
    gun.angleBetweenBullets = c.between;
    gun.maxMissDegree = c.maxMiss;
    ASSERT_TRUE(world.RunUntil([&] { return !Shots().empty(); }, 3));
    std::vector<ShadowBossProjectile*> shots = Shots();
    ASSERT_EQ(shots.size(), c.fan.size());
    Vec2 aim = gun.ShotDirection(0);
    EXPECT_NEAR(SignedAngleDeg(b.aimDirection, aim), 0, 0.5f) << "the gun aims at the player on either side";
    std::vector<float> got;
    for (ShadowBossProjectile* s : shots) got.push_back(SignedAngleDeg(aim, s->direction));
    std::sort(got.begin(), got.end());
    float miss = got.front() - c.fan.front();
    EXPECT_LE(std::fabs(miss), c.maxMiss + 0.01f);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i] - miss, c.fan[i], 0.01f) << "shot " << i;
    for (ShadowBossProjectile* s : shots) {
      EXPECT_FLOAT_EQ(s->ProjectileDamage, gun.damage);
      EXPECT_LT(
          Distance(s->gameObject().position(), b.gameObject().Find(kShotgun + std::string("/Muzzle"))->position()),
          0.2f)
          << "from the muzzle";
    }
    EndAllShots();
    Destroy(&b.gameObject());
    world.Frames(1);
  }
}

TEST_F(ShadowBossWeaponTest, FiresEveryIntervalInRangeStaysReadyOutOfItAndFiresAtOnceBackInIt) {
  ShadowBoss& b = Gunman(kSmg, {4, 0});
  ShadowBossWeapon& gun = *b.currentWeapon;
  ASSERT_FLOAT_EQ(gun.fireRate, 300);
  std::vector<int> volleys;
  for (int frame = 0; frame < 120; ++frame) {
    world.Frames(1);
    if (FiredNow(gun)) volleys.push_back(frame);
  }
  ASSERT_GE(volleys.size(), 8u);
  for (size_t i = 1; i < volleys.size(); ++i) {
    EXPECT_GE(volleys[i] - volleys[i - 1], 12) << "not before 0.2 s";
    EXPECT_LE(volleys[i] - volleys[i - 1], 13) << "as soon as 0.2 s are up";
  }
  Place(b, PlayerAt() + Vec2{gun.attackRange + 3, 0});
  for (int frame = 0; frame < 60; ++frame) {
    world.Frames(1);
    EXPECT_FALSE(FiredNow(gun)) << "out of range, frame " << frame;
  }
  EXPECT_TRUE(gun.readyFire) << "it stays ready";
  Place(b, PlayerAt() + Vec2{4, 0});
  world.Frames(2);  // the boss's late step allows, the gun's next step fires
  EXPECT_TRUE(FiredNow(gun)) << "at once back in range";
}

TEST_F(ShadowBossWeaponTest, TheRecoilKicksThePictureAndBringsItExactlyHome) {
  ShadowBoss& b = Gunman(kRevolver, {4, 0});
  ShadowBossWeapon& gun = *b.currentWeapon;
  gun.fireRate = 60;  // one volley a second; the kick takes 0.4 s out and 0.4 s back
  gun.readyFire = false;
  gun.fireTimeSpent = 0;
  GameObject* picture = b.gameObject().Find(kRevolver + std::string("/Sprite"));
  ASSERT_NE(picture, nullptr);
  Vec2 rest = picture->localPosition();
  float restAngle = picture->localRotation();
  ASSERT_TRUE(world.RunUntil([&] { return gun.Recoiling(); }, 2));
  float furthest = 0, steepest = 0;
  int frames = 0;
  while (gun.Recoiling() && frames < 120) {
    world.Frames(1);
    ++frames;
    furthest = std::min(furthest, picture->localPosition().x - rest.x);
    steepest = std::max(steepest, picture->localRotation() - restAngle);
  }
  EXPECT_FLOAT_EQ(furthest, gun.recoilOffsetX) << "kicked back by the offset";
  EXPECT_FLOAT_EQ(steepest, gun.recolilRotateZ) << "and turned up";
  EXPECT_NEAR(frames / 60.0, 0.8, 2.0 / 60);
  EXPECT_EQ(picture->localPosition(), rest) << "home exactly";
  EXPECT_EQ(picture->localRotation(), restAngle);
}

TEST_F(ShadowBossWeaponTest, BadTuningIsRefusedNamingTheFileAndTheField) {
  const char* fields[][2] = {
      {"fireRate", "0"}, {"bulletsPerShot", "-1"}, {"recoilAnimeSpeedMultiplier", "0"}, {"attackRange", "1000"}};
  for (auto& f : fields) {
    SCOPED_TRACE(f[0]);
    std::string description =
        std::string(R"({"components": [{"type": "ShadowBossWeapon", ")") + f[0] + "\": " + f[1] + "}]}";
    Templates::Register("bad gun", Content::Value::Parse(description), "templates/bad_gun.json");
    try {
      Templates::Instantiate("bad gun", {0, 0}, 0, nullptr, &world.scene());
      ADD_FAILURE() << "was made";
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("templates/bad_gun.json"), std::string::npos) << what;
      EXPECT_NE(what.find(std::string(f[0]) + ": "), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace rf::testing
