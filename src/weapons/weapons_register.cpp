/*
 * Fills the component registry with what guns, shots, pickups and damage numbers are built from,
 * so that templates and content can use these types. It is one straight run of calls with no
 * branches: the platform and render components go in first, then the weapon side's own types. A
 * new component class of this folder needs its include above and its own line in the list.
 */
#include "weapons/weapons_register.h"

#include "platform/platform_components.h"
#include "platform/render_data.h"
#include "platform/templates.h"
#include "weapons/barrel_fire.h"
#include "weapons/black_hole.h"
#include "weapons/black_hole_projectile.h"
#include "weapons/crystal_flower.h"
#include "weapons/crystal_item.h"
#include "weapons/crystal_launcher_crystal_shard.h"
#include "weapons/damage_counter.h"
#include "weapons/gun_icon.h"
#include "weapons/effect_lifetime.h"
#include "weapons/healing_item.h"
#include "weapons/hidden_trap.h"
#include "weapons/projectile.h"
#include "weapons/scroll_holder.h"
#include "weapons/weapon.h"
#include "weapons/xp_item.h"
#include "weapons/assult_rifle.h"
#include "weapons/crystal_launcher.h"
#include "weapons/death_machine.h"
#include "weapons/hole_luncher.h"
#include "weapons/katana.h"
#include "weapons/katana_blade.h"
#include "weapons/kunay.h"
#include "weapons/plain_guns.h"

namespace rf {

// The only effect is on the registry behind Components, so call it before instantiating a template
// that uses one of these types.
void RegisterWeapons() {
  // The engine's own bodies, colliders and pictures the templates below use.
  RegisterPlatformComponents();
  RegisterRenderComponents();
  // The base gun is registered as a type of its own because it works unsubclassed: its own
  // component hooks run the plain gun.
  Components::Register<Weapon>();
  Components::Register<Projectile>();
  Components::Register<BlackHoleProjectile>();
  Components::Register<BlackHole>();
  Components::Register<CrystalLauncherCrystalShard>();
  Components::Register<BarrelFire>();
  // XpItem goes in as the concrete type; its base, CollectableItem, gets no entry here.
  Components::Register<XpItem>();
  Components::Register<CrystalItem>();
  Components::Register<CrystalFlower>();
  Components::Register<HealingItem>();
  Components::Register<ScrollHolder>();
  Components::Register<HiddenTrap>();
  Components::Register<EffectLifetime>();
  Components::Register<DamageCounter>();
  Components::Register<GunIconView>();
  Components::Register<GunPicture>();
  // The gun family.
  Components::Register<AssultRifle>();
  Components::Register<CrystalLauncher>();
  Components::Register<DeathMachine>();
  Components::Register<HoleLuncher>();
  Components::Register<Katana>();
  Components::Register<KatanaBlade>();
  Components::Register<Kunay>();
  // From here to Sniper the classes have no header of their own above; they share plain_guns.h.
  Components::Register<ExplosiveShotgun>();
  Components::Register<FlameThrower>();
  Components::Register<FullAutoShotgun>();
  Components::Register<HandLuncher>();
  Components::Register<PumpShotgun>();
  Components::Register<Revolver>();
  Components::Register<SMG>();
  Components::Register<Sniper>();
}

}  // namespace rf
