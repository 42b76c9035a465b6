// The reload upgrade's first level shortens the reload and widens the
// active-reload window.
#include "player/upgrades/reload_upgrade.h"

#include "../upgrade_effects_fixture.h"

namespace rf::testing_run {
namespace {

TEST_F(UpgradeEffectsTest, ReloadLevelOneShortensTheReloadAndWidensTheWindow) {
  MakeRun(false);
  SetGuns(3, 6, 2, 0.5f, 1.0f);
  auto reload = Make<ReloadUpgrade>();
  reload->UpgradeLevel_1(true);
  EXPECT_FLOAT_EQ(Gun()->currentReloadTime, 1.5f);
  EXPECT_NEAR(Gun()->currentMinOverLoadTime, 0.35f, 1e-6);
  EXPECT_NEAR(Gun()->currentMaxOverLoadTime, 0.8f, 1e-6);
}

}  // namespace
}  // namespace rf::testing_run
