#pragma once
// The base of every player gun. A gun sits under the player's gun pivot; all
// carried guns are made at the start of a run and only the current one is
// active. The active gun fires while the player wants to shoot and the gun is
// ready: one or more projectiles with a spread that widens with each shot and
// narrows while the gun rests; it counts its magazine down and reloads, with
// an active-reload window in which a second press of the reload button ends
// the reload at once and overloads the gun for a few seconds.
//
// Object layout (gun templates): the root carries the gun component; child
// "FirePos" is the muzzle and child "Sprite" the picture that kicks and spins.
#include <string>
#include <vector>

#include "common/sound_clip.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/pool.h"

namespace rf {

class IWeaponOwner;
class IHudView;
class Projectile;
class BarrelFire;

class Weapon : public Component {
  RF_COMPONENT(Weapon)
 public:
  // ---- Tuning values (per gun in content; these are the component's own defaults).
  std::string WeaponID;
  std::string projectile;  // template of the shot
  std::string gunFire;     // template of the muzzle flash ("" = none)
  std::string weaponIcon;
  bool noPooling = false;
  float initFireRate = 300;  // shots per minute
  int initNumberOfBulletPerShot = 1;
  bool irregularMultyShot = false;
  float initDegreeBetweenShot = 20;
  float initNormalMissDegree = 4;
  float initMaxMissDegree = 20;
  int initMagazineSize = 6;
  float initReloadTime = 2;
  float initProjectileSpeed = 5;
  float initEffectiveRange = 3;
  float initDamage = 3;
  int initPiercing = 0;
  float initRecoil = 0.2f;
  float initRecoilNormalizeSpeed = 5;
  float initKnockbackPower = 100;
  float initMinOverLoadTime = 0.5f, initMaxOverLoadTime = 1;
  float initBulletSize = 1;
  bool incendiaryBullet = false;
  bool explosive = false;
  float explosiveRadius = 0;
  float initDubleDamageChance = 0;
  float initOverLoadTime = 2;
  float fireRateOverPercent = 50, damageOverPercent = 25, bulletSizeOverPercent = 25;
  float recoilOffsetX = 0.2f, recolilRotateZ = 20, recoilAnimeSpeedMultiplier = 1.25f;
  float reloadRotateSpeed = 300;
  SoundClip fireSound, reloadSound, reloadCompleteSound, reloadFailedSound;

  // ---- Current values.
  float currentFireRate = 0;
  int currentNumberOfBulletPerShot = 0;
  float currentDegreeBetweenShot = 0, currentNormalMissDegree = 0, currentMaxMissDegree = 0;
  int currentMagazineSize = 0;
  float currentReloadTime = 0, currentProjectileSpeed = 0, currentEffectiveRange = 0, currentDamage = 0;
  int currentPiercing = 0;
  float currentRecoil = 0, currentRecoilNormalizeSpeed = 0, currentKnockbackPower = 0;
  float currentMinOverLoadTime = 0, currentMaxOverLoadTime = 0, currentBulletSize = 0;
  float currentOverLoadTime = 0, currentDubleDamageChance = 0;

  // ---- State.
  bool readyToFire = true;
  bool reloading = false;
  int currentBulletNumber = 0;
  float currentMisDegree = 0;
  float leftReloadTime = 0;
  bool overLoadFailed = false;
  bool overLoaded = false;
  float initCurrentDamageOverLoad = 0, initCurrentFireRateOverLoad = 0, initCurrentBulletSizeOverLoad = 0;
  bool reloadingAnime = false;
  Vec2 initSpritePos;
  float initSpriteAngles = 0;  // the sprite's rest rotation about the view axis
  int gunLevel = 0;
  float lvlDamagePercent = 0;
  std::vector<Projectile*> currentOneFireProjectiles;
  ObjectPool<Projectile> ProjectilePool;
  ObjectPool<BarrelFire> FirePool;
  Ref<IWeaponOwner> player;
  Ref<GameObject> firePos;
  Ref<GameObject> gunSpriteObject;
  Ref<GameObject> projectileParent;

  // ---- Events.
  Event<> OnFireEvent, OnNotFireEvent, OnStartReloadEvent, OnReloadComplete, OnOverLoadEnd, OnReloadFailed;

  // ---- Lifecycle hooks the gun classes call.
  void InIt();
  void OnActivated();
  void OnUpdate();
  // Overridable, in slot order.
  virtual void Fire();
  virtual void SetFireRateDelay();

  // ---- Queries.
  float GetCurrentDamage() const { return currentDamage; }
  int GetCurrentBulletPerShot() const { return currentNumberOfBulletPerShot; }
  float GetInitDamage() const { return initDamage; }
  float GetInitFireRate() const { return initFireRate; }
  const std::string& GetWeaponIcon() const { return weaponIcon; }
  int SetGetGunLevel() const { return gunLevel; }
  void SetGetGunLevel(int level) { gunLevel = level; }
  int GetCurrentMagBulletNumber() const { return currentBulletNumber; }
  GameObject* GetBulletParent() const { return projectileParent.get(); }
  float GetEffectiveRange() const { return currentEffectiveRange; }
  // The player wants to shoot and the gun is not reloading.
  bool Shooting() const;
  bool InOverLoadArea() const;
  // The gun is the one in the player's hands (its object is active).
  bool IsActiveGun() const;

  // ---- Commands.
  void OnWeaponGet(int weaponLevel);
  // A running reload finishes on its next step.
  void ReloadForceComplete();
  void ReloadComplete() { leftReloadTime = currentReloadTime; }
  void ActivateOverLoad();
  void OverLoadEffectsSet(bool on);
  void InitializeVariables();
  void ReloadActivator();
  void OnClickReloadButton();
  void ReadyToFire() { readyToFire = true; }

  // Change operations: p % of the tuning value is added to the current value.
  void ChangeDamage(float p);
  void ChangeFireRate(float p);
  void ChangeBulletSize(float p);
  void ChangeProjectileSpeed(float p);
  void ChangeEffectiveRange(float p);
  void ChangeNormalMissDegree(float p);
  void ChangeRecoil(float p);
  void ChangeKnockbackPower(float p);
  void ChangeReloadTime(float p);
  void ChangeOverLoadArea(float p);
  void ChangeOverLoadBounseTime(float p);
  void ChangeOverLoadDamage(float x) { damageOverPercent += x; }
  void ChangeOverLoadFireRate(float x) { fireRateOverPercent += x; }
  void ChangeOverLoadBulletSize(float x) { bulletSizeOverPercent += x; }
  void ChangeMagazineSize(float p);
  void ChangeDubbleDamageChance(float x) { currentDubleDamageChance += x; }
  void ChangePiercing(int n) { currentPiercing += n; }
  void ChangeProjectileCount(int n) { currentNumberOfBulletPerShot += n; }
  void ChangeIncendiaryBulletCondition(bool b) { incendiaryBullet = b; }

  // ---- Component hooks (the plain gun: InIt at creation, OnActivated on
  // every activation, OnUpdate every frame).
  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 protected:
  IHudView* Hud() const;  // the HUD, only while this is the active gun
  Projectile* TakeProjectile();
  // A special shot's value: its own base scaled by how far upgrades moved the
  // gun's value from its tuning value (base x current / initial); an initial
  // of 0 leaves the base as it is.
  static float ScaledByGun(float base, float current, float initial) {
    return initial != 0 ? base * current / initial : base;
  }
  // Builds a pool of copies of `templateName` (the gun's own pool rules:
  // made under the gun, capacity 10, at most 10000 idle).
  void MakeShotPool(ObjectPool<Projectile>& pool, const std::string& templateName, const std::string& label);
  // Takes a shot from `pool`, puts it at `muzzle` with the muzzle's rotation
  // under the shots' parent and sets it up; null when the pool makes none.
  Projectile* FireFromPool(ObjectPool<Projectile>& pool, const GameObject& muzzle, float speed, float range,
                           float damage, int piercingCount, float knockback, float size, bool isExplosive,
                           float radius);
  // A muzzle flash from the gun's flash pool at `muzzle`.
  void FlashAt(const GameObject& muzzle);
  // When the gun goes: shots of `pool` still out finish on their own, idle ones go now.
  void LetGoOfPool(ObjectPool<Projectile>& pool);
  void StartKick();
  Sequence ReloadSequence();
  Sequence OverLoadSequence();
  Sequence KickSequence();
  Sequence ReloadSpin();
  bool initialised_ = false;
};

}  // namespace rf
