/*
 * Enters the player's component types and the run upgrade types into their two registries, in one
 * call. The types are named at compile time, so each one's header is included here.
 */
#include "player/player_register.h"

#include "platform/templates.h"
#include "player/dash_wave.h"
#include "player/heat_up_power.h"
#include "player/player.h"
#include "player/player_level_manager.h"
#include "player/shield_manager.h"
#include "player/upgrade_icon_view.h"
#include "player/upgrade_manager.h"
#include "player/upgrade_ui_holder.h"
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

namespace rf {

// Components and upgrades go into separate registries, so a feature with both parts needs a line
// in each: ShieldManager is registered as a component and ShieldUpgrade as an upgrade. A type
// added to the player's set needs its header above and its line in the matching group.
void RegisterPlayer() {
  Components::Register<Player>();
  Components::Register<PlayerLevelManager>();
  Components::Register<ShieldManager>();
  Components::Register<DashWave>();
  Components::Register<HeatUpPower>();
  Components::Register<UpgradeUIHolder>();
  Components::Register<UpgradeIconView>();

  // These are the cards' upgrade types; they go through Upgrades and not Components, even where a
  // component of a similar name is registered above.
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
}

}  // namespace rf
