#include "app/level_up_register.h"

#include "app/game.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/templates.h"
#include "player/dash_wave.h"
#include "player/heat_up_power.h"
#include "player/player.h"
#include "player/player_level_manager.h"
#include "player/shield_manager.h"
#include "player/upgrade_manager.h"
#include "player/upgrades/absorber_upgrade.h"
#include "player/upgrades/accuracy_upgrade.h"
#include "player/upgrades/crystal_upgrade.h"
#include "player/upgrades/damage_upgrade.h"
#include "player/upgrades/dash_upgrade.h"
#include "player/upgrades/drone_specialist_upgrade.h"
#include "player/upgrades/fire_rate_upgrade.h"
#include "player/upgrades/health_upgrade.h"
#include "player/upgrades/magazine_upgrade.h"
#include "player/upgrades/public_damage_upgrade.h"
#include "player/upgrades/range_upgrade.h"
#include "player/upgrades/reload_upgrade.h"
#include "player/upgrades/shield_upgrade.h"
#include "player/upgrades/speed_upgrade.h"
#include "player/upgrades/view_upgrade.h"
#include "ui/card_panel.h"
#include "ui/hud.h"
#include "ui/presentor.h"
#include "ui/upgrade_ui_holder.h"

namespace rf {

void RegisterLevelUp(Engine& /*engine*/) {
  Components::Register<PlayerLevelManager>();
  Components::Register<ShieldManager>();
  Components::Register<DashWave>();
  Components::Register<HeatUpPower>();
  Components::Register<Presentor>();
  Components::Register<UpgradeUIHolder>();
  Components::Register<UpgradeCardPanel>();
  Components::Register<UpgradeIconView>();

  Upgrades::Register<AbsorberUpgrade>();
  Upgrades::Register<AccuracyUpgrade>();
  Upgrades::Register<CrystalUpgrade>();
  Upgrades::Register<DamageUpgrade>();
  Upgrades::Register<DashUpgrade>();
  Upgrades::Register<DroneSpecialistUpgrade>();
  Upgrades::Register<FireRateUpgrade>();
  Upgrades::Register<HealthUpgrade>();
  Upgrades::Register<MagazineUpgrade>();
  Upgrades::Register<PublicDamageUpgrade>();
  Upgrades::Register<RangeUpgrade>();
  Upgrades::Register<ReloadUpgrade>();
  Upgrades::Register<ShieldUpgrade>();
  Upgrades::Register<SpeedUpgrade>();
  Upgrades::Register<ViewUpgrade>();

  Templates::Register("Upgrade Card", [](GameObject& root) { BuildUpgradeCard(root); });

  static bool fieldsAdded = false;
  if (fieldsAdded) return;
  fieldsAdded = true;
  app::AddSummaryField([](Engine& e, Content::Value& j) {
    auto* levels = e.activeScene().FindObjectOfType<PlayerLevelManager>(true);
    if (!levels) return;
    j["level"] = levels->currentLevel;
    // The upgrades chosen in this run, in order; a repeatable one once per choice.
    Content::Value list = Content::Value::MakeList();
    if (UpgradeManager::HasInstance())
      for (Upgrade* u : UpgradeManager::Instance().GetAquiredUpgrades())
        list.Append(u->IsPublicUpgrade ? u->UpgradeID
                                       : u->UpgradeID + " " + std::to_string(u->GetCurrentUpgradeLevelNumber()));
    j["upgrades"] = list;
  });
}

void AddLevelUpToGamePlay(Scene& scene) {
  if (Player* p = scene.FindObjectOfType<Player>(true)) AttachLevelManager(p->gameObject());
  if (!scene.FindObjectOfType<Presentor>(true)) BuildHud(scene);
}

}  // namespace rf
