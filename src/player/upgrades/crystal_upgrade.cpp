#include "player/upgrades/crystal_upgrade.h"

#include "player/player.h"
#include "player/player_level_manager.h"
#include "weapons/weapon.h"

namespace rf {

void CrystalUpgrade::Tune(Tuner& t) {
  Upgrade::Tune(t);
  t("changeCrystallDropRate_lvl1", changeCrystallDropRate_lvl1);
  t("changeCrystallDropRate_lvl2", changeCrystallDropRate_lvl2);
  t("changeItemDropRate_lvl2", changeItemDropRate_lvl2);
  t("changeCrystallDropRate_lvl3", changeCrystallDropRate_lvl3);
  t("changeItemDropRate_lvl3", changeItemDropRate_lvl3);
}

void CrystalUpgrade::UpgradeLevel_1(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (Player* p = player.get()) p->ChangeCrystalDropMultyplier(s * changeCrystallDropRate_lvl1);
}

void CrystalUpgrade::UpgradeLevel_2(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (Player* p = player.get()) p->ChangeCrystalDropMultyplier(s * changeCrystallDropRate_lvl2);
  if (Player* p = player.get()) p->ChangeItemDropMultyplier(s * changeItemDropRate_lvl2);
}

void CrystalUpgrade::UpgradeLevel_3(bool activate) {
  const float s = activate ? 1.0f : -1.0f;
  if (Player* p = player.get()) p->ChangeCrystalDropMultyplier(s * changeCrystallDropRate_lvl3);
  if (Player* p = player.get()) p->ChangeItemDropMultyplier(s * changeItemDropRate_lvl3);
}

}  // namespace rf
