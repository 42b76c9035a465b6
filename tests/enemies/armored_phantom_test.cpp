// The armored phantom's death: a camera shake and a ring of plain enemy
// shots from the pool, 360 / degreeBetweenProjectiles of them (whole part),
// evenly turned. And the family's tuning values that divide: content that
// sets them to 0 is refused, naming the field.
#include "enemies/armored_phantom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/pref_keys.h"
#include "enemies/enemy_projectile.h"
#include "platform/content_value.h"
#include "platform/prefs.h"
#include "run/camera_follow_with_shake.h"
#include "trait_world.h"

namespace rf::testing {
namespace {

// Kills armored phantoms one after another in a single test world and measures each death by what
// it adds. The rise in the pool's active count gives the size of the ring, and the shots absent
// from the earlier snapshot give its angles. A second test passes one-component templates to the
// content code and reads the error text.
class ArmoredPhantomTest : public TraitTest {};

TEST_F(ArmoredPhantomTest, DeathShakesTheCameraAndFiresAnEvenRingOfNormalShots) {
  PlayerPrefs::SetInt(prefs::kCameraShakeActivition, 1);
  struct Case {
    float degrees;
    int shots;
  };
  const Case cases[] = {{8, 45}, {7, 51}, {30, 12}, {360, 1}};  // 360 / 7 = 51.4: the last gap is wider
  auto& pool = world.pools().EnemyNormalProjectilePool;
  auto* camera = world.scene().FindObjectOfType<CameraFollowWithShake>(true);
  ASSERT_NE(camera, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    ArmoredPhantom& a = Make<ArmoredPhantom>("Armored Phantom", {6, 6});
    a.StopNavmMesh = true;
    a.degreeBetweenProjectiles = c.degrees;
    // Pins the first shot to angle 0, so shot i can be expected at i times the step.
    a.randomStartDirection = false;
    // Zeroed for each case, since a shake left by the previous death would satisfy the check
    // below.
    camera->shakeDuration = camera->shakeStrength = 0;
    std::vector<NormallEnemyProjectile*> before;
    world.scene().FindObjectsOfType(before);
    int active = pool.CountActive();
    a.GetDamage(a.hp * 10);  // through its armour
    EXPECT_EQ(pool.CountActive() - active, c.shots);
    EXPECT_GT(camera->shakeDuration, 0);
    std::vector<NormallEnemyProjectile*> shots;
    world.scene().FindObjectsOfType(shots);
    std::vector<float> angles;
    for (NormallEnemyProjectile* s : shots)
      if (std::find(before.begin(), before.end(), s) == before.end())
        angles.push_back(std::atan2(s->direction.y, s->direction.x) * 57.29578f);
    // Has to stop the test on a mismatch, because the loop below indexes angles up to c.shots.
    ASSERT_EQ(static_cast<int>(angles.size()), c.shots);
    // atan2 answers within -180 to 180, so in the 8 degree ring shot 23, at 184, comes back as
    // -176. Adding 360 and taking the remainder gives 184 again and restores the order around the
    // circle.
    std::sort(angles.begin(), angles.end(),
              [](float x, float y) { return std::fmod(x + 360, 360) < std::fmod(y + 360, 360); });
    for (int i = 0; i < c.shots; ++i)
      EXPECT_NEAR(std::fmod(angles[static_cast<size_t>(i)] + 360, 360), c.degrees * static_cast<float>(i), 0.05f);
    world.Frames(1);
  }
}

TEST_F(ArmoredPhantomTest, TuningThatWouldDivideByZeroIsRefusedNamingTheField) {
  struct Case {
    const char* type;
    const char* field;
  };
  const Case cases[] = {
      {"ArmoredPhantom", "degreeBetweenProjectiles"},
      {"SuicidePhantom", "maxRushTime"},
      {"SpliterLittlePhantom", "numberOfChild"},
  };
  for (const Case& c : cases) {
    std::string json =
        std::string(R"({ "name": "Bad", "components": [ { "type": ")") + c.type + R"(", ")" + c.field + R"(": 0 } ] })";
    // Either call may refuse the content; the failure line is reached only if both accept it.
    try {
      Templates::Register("Bad " + std::string(c.type), Content::Value::Parse(json));
      Templates::Instantiate("Bad " + std::string(c.type), {50, 50}, 0, nullptr, &world.scene());
      ADD_FAILURE() << c.field << " 0 was taken";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace rf::testing
