#include "player/upgrades/view_upgrade.h"

#include "player/player.h"
#include "player/player_level_manager.h"
#include "weapons/weapon.h"

namespace rf {

void ViewUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("changeViewDistance_lvl1", changeViewDistance_lvl1);
  t("changeViewDistance_lvl2", changeViewDistance_lvl2);
  t("changeDashDistance_lvl2", changeDashDistance_lvl2);
  t("changeViewDistance_lvl3", changeViewDistance_lvl3);
  t("changeOverLoadArea_lvl3", changeOverLoadArea_lvl3);
}

void ViewUpgrade::UpgradeLevel_1(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (Player* p = player.get()) p->ChangeViewSize(s * changeViewDistance_lvl1);
}

void ViewUpgrade::UpgradeLevel_2(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (Player* p = player.get()) p->ChangeViewSize(s * changeViewDistance_lvl2);
  if (Player* p = player.get()) p->ChangeDashDistance(s * changeDashDistance_lvl2);
}

void ViewUpgrade::UpgradeLevel_3(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (Player* p = player.get()) p->ChangeViewSize(s * changeViewDistance_lvl3);
  ForEachWeapon([&](Weapon& w) { w.ChangeOverLoadArea(s * changeOverLoadArea_lvl3); });
}

}  // namespace rf
