/*
 * Runs a gun from trigger to reload. Awake sets it up once, each activation gives it a full
 * magazine and makes it ready, and OnUpdate fires or lets the spread recover. Fire launches a
 * volley for one round and starts the reload when the magazine is empty; a well-timed press of the
 * reload button during it starts an overload. The tuned init values stay as the base, while
 * upgrades and overloads alter the current ones that the gun works with. The reload, its button
 * and the trigger meet in reloading and leftReloadTime.
 */
#include "weapons/weapon.h"

#include <cmath>

#include "common/hud_view.h"
#include "common/shop_manager.h"
#include "platform/hash.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/template_pool.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "weapons/barrel_fire.h"
#include "weapons/projectile.h"
#include "weapons/run_links.h"
#include "weapons/weapon_owner.h"

namespace rf {

// The ranges of initFireRate and recoilAnimeSpeedMultiplier start above zero: the rate is a
// divisor, and a multiplier of zero would leave the kick animation without progress.
void Weapon::Tune(Tuner& t) {
  t("WeaponID", WeaponID)("projectile", projectile)("gunFire", gunFire)("weaponIcon", weaponIcon);
  t("noPooling", noPooling)("initFireRate", initFireRate, Range{0.01, 6000})("initNumberOfBulletPerShot",
                                                                             initNumberOfBulletPerShot, Range{0, 100});
  t("irregularMultyShot", irregularMultyShot)("initDegreeBetweenShot", initDegreeBetweenShot, Range{-360, 360});
  t("initNormalMissDegree", initNormalMissDegree, Range{0, 360})("initMaxMissDegree", initMaxMissDegree, Range{0, 360});
  t("initMagazineSize", initMagazineSize, Range{0, 1000})("initReloadTime", initReloadTime, Range{0, 3600});
  t("initProjectileSpeed", initProjectileSpeed, Range{0, 1000})("initEffectiveRange", initEffectiveRange,
                                                                Range{0, 1000});
  t("initDamage", initDamage, Range{0, 1e6})("initPiercing", initPiercing, Range{0, 1000})("initRecoil", initRecoil,
                                                                                           Range{0, 1000});
  t("initRecoilNormalizeSpeed", initRecoilNormalizeSpeed, Range{0, 1000})("initKnockbackPower", initKnockbackPower,
                                                                          Range{-1e5, 1e5});
  t("initMinOverLoadTime", initMinOverLoadTime, Range{0, 3600})("initMaxOverLoadTime", initMaxOverLoadTime,
                                                                Range{0, 3600});
  t("initBulletSize", initBulletSize, Range{0, 100})("incendiaryBullet", incendiaryBullet)("explosive", explosive);
  t("explosiveRadius", explosiveRadius, Range{0, 1000})("initDubleDamageChance", initDubleDamageChance, Range{0, 100});
  t("initOverLoadTime", initOverLoadTime, Range{0, 3600})("fireRateOverPercent", fireRateOverPercent,
                                                          Range{-100, 1000});
  t("damageOverPercent", damageOverPercent, Range{-100, 1000})("bulletSizeOverPercent", bulletSizeOverPercent,
                                                               Range{-100, 1000});
  t("recoilOffsetX", recoilOffsetX, Range{-100, 100})("recolilRotateZ", recolilRotateZ, Range{-360, 360});
  t("recoilAnimeSpeedMultiplier", recoilAnimeSpeedMultiplier, Range{0.01, 100})("reloadRotateSpeed", reloadRotateSpeed,
                                                                                Range{-36000, 36000});
  t("fireSound", fireSound)("reloadSound", reloadSound)("reloadCompleteSound", reloadCompleteSound);
  t("reloadFailedSound", reloadFailedSound);
}

void Weapon::Awake() {
  BindOperation("ReadyToFire", [this] { ReadyToFire(); });
  InIt();
}

// The gun's pools go with it: shots and flashes still out finish on their
// own and destroy themselves, and the idle ones go now.
namespace {
template <class T>
void LetGo(ObjectPool<T>& pool, const std::vector<T*>& found) {
  // The search also returns other guns' items, so ownership is told by the pool's address.
  // Clearing the pointer matters for items in flight, which would otherwise refer to a pool that
  // is gone when they end.
  for (auto* item : found)
    if (item->pool == &pool) {
      item->pool = nullptr;
      if (!item->gameObject().activeSelf()) Destroy(&item->gameObject());
    }
}
}  // namespace

void Weapon::OnDestroy() {
  LetGoOfPool(ProjectilePool);
  LetGo(FirePool, scene().FindObjectsOfType<BarrelFire>(true));
}

void Weapon::LetGoOfPool(ObjectPool<Projectile>& pool) { LetGo(pool, scene().FindObjectsOfType<Projectile>(true)); }

void Weapon::OnEnable() {
  // An enable that comes before InIt is skipped, because the current values and the sprite's rest
  // pose are not filled in yet.
  if (initialised_) OnActivated();
}

void Weapon::Update() { OnUpdate(); }

void Weapon::InIt() {
  if (initialised_) return;
  initialised_ = true;
  // The owner is sought among the parents first and then in the whole scene. Without one the gun
  // still sets up, but Shooting stays false.
  IWeaponOwner* owner = GetComponentInParent<IWeaponOwner>();
  if (!owner) owner = scene().FindObjectOfType<IWeaponOwner>();
  player = RefTo(owner);
  if (player) player->GetReloadButton().Add(this, [this] { OnClickReloadButton(); });
  projectileParent = links::ObjectsParent(scene());
  InitializeVariables();
  firePos = gameObject().Find("FirePos");
  // A gun without a FirePos child shoots from its own origin.
  if (!firePos) firePos = &gameObject();
  gunSpriteObject = gameObject().Find("Sprite");
  if (gunSpriteObject) {
    initSpritePos = gunSpriteObject->localPosition();
    initSpriteAngles = gunSpriteObject->localRotation();
  }

  // Each gun keeps its own pools of shots and muzzle flashes, made under the gun.
  MakeShotPool(ProjectilePool, projectile, WeaponID + " shots");
  FirePool = ObjectPool<BarrelFire>(
      TemplatePoolHooks(FirePool, *this,
                        {.templateName = gunFire,
                         .underOwner = true,
                         .missingMessage = "gun \"" + WeaponID + "\": template \"" + gunFire + "\" has no BarrelFire"}),
      true, 10, 10000, WeaponID + " flashes");
}

void Weapon::MakeShotPool(ObjectPool<Projectile>& pool, const std::string& templateName, const std::string& label) {
  pool = ObjectPool<Projectile>(TemplatePoolHooks(pool, *this,
                                                  {.templateName = templateName,
                                                   .underOwner = true,
                                                   .missingMessage = "gun \"" + WeaponID + "\": template \"" +
                                                                     templateName + "\" has no Projectile"}),
                                true, 10, 10000, label);
}

// Fires one shot from a given pool and muzzle, with no spread, round or fire delay involved. The
// shot is placed before ProjectileSetup, which measures its range from there. Returns null when
// the pool gives nothing.
Projectile* Weapon::FireFromPool(ObjectPool<Projectile>& pool, const GameObject& muzzle, float speed, float range,
                                 float damage, int piercingCount, float knockback, float size, bool isExplosive,
                                 float radius) {
  Projectile* p = pool.Get();
  if (!p) return nullptr;
  GameObject& o = p->gameObject();
  o.SetParent(projectileParent.get(), true);
  o.SetPosition(muzzle.position());
  o.SetRotation(muzzle.rotation());
  p->ProjectileSetup(speed, range, damage, piercingCount, knockback, size, incendiaryBullet, isExplosive, radius, false,
                     false);
  return p;
}

void Weapon::FlashAt(const GameObject& muzzle) {
  if (gunFire.empty()) return;
  if (BarrelFire* f = FirePool.Get()) {
    f->gameObject().SetParent(projectileParent.get(), true);
    f->gameObject().SetPosition(muzzle.position());
    f->gameObject().SetRotation(muzzle.rotation());
    f->Setup();
  }
}

// Puts every current value back to its tuned base, dropping all upgrades made so far. The base
// values must stay unchanged afterwards, as the Change methods take their percentages from them.
void Weapon::InitializeVariables() {
  currentFireRate = initFireRate;
  currentNumberOfBulletPerShot = initNumberOfBulletPerShot;
  currentDegreeBetweenShot = initDegreeBetweenShot;
  currentNormalMissDegree = initNormalMissDegree;
  currentMaxMissDegree = initMaxMissDegree;
  currentMagazineSize = initMagazineSize;
  currentReloadTime = initReloadTime;
  currentProjectileSpeed = initProjectileSpeed;
  currentEffectiveRange = initEffectiveRange;
  currentDamage = initDamage;
  currentPiercing = initPiercing;
  currentRecoil = initRecoil;
  currentRecoilNormalizeSpeed = initRecoilNormalizeSpeed;
  currentKnockbackPower = initKnockbackPower;
  currentMinOverLoadTime = initMinOverLoadTime;
  currentMaxOverLoadTime = initMaxOverLoadTime;
  currentBulletSize = initBulletSize;
  currentOverLoadTime = initOverLoadTime;
  currentDubleDamageChance = initDubleDamageChance;
}

// Being active is not enough when there is a player: the gun must also be the one in hand. Without
// a player, an active gun counts.
bool Weapon::IsActiveGun() const {
  if (!gameObject().activeInHierarchy() || gameObject().destroying()) return false;
  return !player || player->GetCurrentWeapon() == this;
}

// Null for a gun that is not in hand, so that it cannot draw its magazine or reload over those of
// the current gun. Callers must check the result.
IHudView* Weapon::Hud() const {
  if (!IsActiveGun()) return nullptr;
  return scene().FindObjectOfType<IHudView>();
}

void Weapon::OnActivated() {
  // A reload or an overload cut off when the gun was put away must not stay
  // half done: its sequences stopped with the object.
  StopSequence("Reload");
  StopSequence("OverLoad");
  StopSequence("Kick");
  StopSequence("ReloadSpin");
  reloading = false;
  reloadingAnime = false;
  leftReloadTime = 0;
  overLoadFailed = false;
  bool overLoadCutOff = overLoaded;
  // The boost is taken off here because the stopped sequence will no longer do it; otherwise the
  // raised damage, fire rate and bullet size would stay for good.
  if (overLoaded) {
    OverLoadEffectsSet(false);
    overLoaded = false;
  }
  if (gunSpriteObject) {
    gunSpriteObject->SetLocalPosition(initSpritePos);
    gunSpriteObject->SetLocalRotation(initSpriteAngles);
  }
  readyToFire = true;
  currentMisDegree = currentNormalMissDegree;
  currentBulletNumber = currentMagazineSize;
  if (auto* hud = Hud()) {
    hud->SetReloadSliderActive(false);
    hud->MagazineSliderSet(currentBulletNumber, currentMagazineSize);
  }
  // The cut-off overload has ended now, as surely as one that runs out:
  // its listeners hear of it once the gun is ready again.
  if (overLoadCutOff) OnOverLoadEnd.Raise();
}

// The reloading flag holds fire until the short pause after the refill is over, not just until the
// rounds are back.
bool Weapon::Shooting() const { return player && player->IsShooting() && !reloading; }

// Both ends count as inside. Despite its name, leftReloadTime is the time already spent reloading,
// counted up from 0.
bool Weapon::InOverLoadArea() const {
  return currentMinOverLoadTime <= leftReloadTime && leftReloadTime <= currentMaxOverLoadTime;
}

void Weapon::OnUpdate() {
  if (player && player->GetStopBoolean()) return;
  // Firing comes before recovery and clears readyToFire, so a held trigger neither narrows the
  // spread nor raises OnNotFireEvent between shots.
  if (Shooting() && readyToFire) Fire();
  if (readyToFire && currentMisDegree != currentNormalMissDegree) {
    // MoveTowards stops exactly at its target, which lets the inequality above end the recovery.
    // The event is raised on each recovering frame, the last included, so its listeners must bear
    // repeated calls.
    currentMisDegree =
        MoveTowards(currentMisDegree, currentNormalMissDegree, Time::deltaTime() * currentRecoilNormalizeSpeed);
    OnNotFireEvent.Raise();
  }
}

// An unpooled shot is created anew each time; Fire passes the same noPooling flag to
// ProjectileSetup, so the shot is destroyed at its end instead of returned. Null means there is
// nothing to shoot.
Projectile* Weapon::TakeProjectile() {
  if (!noPooling) return ProjectilePool.Get();
  if (projectile.empty()) return nullptr;
  GameObject* o = Templates::Instantiate(projectile, firePos->position(), firePos->rotation(), projectileParent.get());
  return o->GetComponent<Projectile>();
}

void Weapon::Fire() {
  float a = Random::Range(-currentMisDegree, currentMisDegree);
  // The count is copied before the loop, so a listener of OnFireEvent that raises it affects the
  // next volley and not this one.
  const int n = currentNumberOfBulletPerShot;
  const float s = currentDegreeBetweenShot;
  currentOneFireProjectiles.clear();
  GameObject* muzzle = firePos ? firePos.get() : &gameObject();
  for (int i = 0; i < n; ++i) {
    Projectile* p = TakeProjectile();
    // A volley cut short here still costs a round and starts the fire delay.
    if (!p) break;
    GameObject& o = p->gameObject();
    o.SetParent(projectileParent.get(), true);
    o.SetPosition(muzzle->position());
    float turn;
    // An irregular volley draws a new random angle for each shot. A regular one shares a single
    // draw and fans out evenly around it: 3 shots with 10 degrees between them turn by a-10, a and
    // a+10.
    if (irregularMultyShot) {
      turn = a;
      a = Random::Range(-currentMisDegree, currentMisDegree);
    } else {
      turn = a + s * i - s * (n - 1) / 2.0f;
    }
    o.SetRotation(muzzle->rotation() + turn);
    int r = Random::Range(0, 100);
    // The doubling is drawn for each shot of the volley separately, and a chance of 0 never
    // doubles.
    float damage = currentDubleDamageChance > r ? 2 * currentDamage : currentDamage;
    p->ProjectileSetup(currentProjectileSpeed, currentEffectiveRange, damage, currentPiercing, currentKnockbackPower,
                       currentBulletSize, incendiaryBullet, explosive, explosiveRadius, false, noPooling);
    currentOneFireProjectiles.push_back(p);
  }
  // Raised once the whole volley is set up and listed in currentOneFireProjectiles, so listeners
  // can work on those shots.
  OnFireEvent.Raise();
  StartKick();
  FlashAt(*muzzle);
  // One round goes per volley, however many shots it held.
  currentBulletNumber -= 1;
  if (auto* hud = Hud()) hud->MagazineSliderSet(currentBulletNumber, currentMagazineSize);
  // The spread grows after the volley, so this shot used the old one. With a normal of 2, a
  // maximum of 10 and a recoil of 5, successive shots use 2, 7 and 10.
  if (currentMisDegree < currentMaxMissDegree) currentMisDegree += currentRecoil;
  if (currentMisDegree > currentMaxMissDegree) currentMisDegree = currentMaxMissDegree;
  readyToFire = false;
  SetFireRateDelay();
  PlaySoundClip(fireSound);
  if (currentBulletNumber <= 0) ReloadActivator();
}

// The rate is in shots per minute: 120 gives a delay of 0.5 s. A rate of zero or less gives a
// delay so long that the gun in effect stays unready until it is activated again.
void Weapon::SetFireRateDelay() {
  float delay = currentFireRate > 0 ? 60.0f / currentFireRate : 1e9f;
  Invoke("ReadyToFire", delay);
}

// ---- Reload and overload.

void Weapon::ReloadActivator() {
  // An inactive gun starts no reload; OnActivated fills its magazine when it comes back.
  if (!gameObject().activeInHierarchy()) return;
  StartSequence("Reload", ReloadSequence());
}

// Counts leftReloadTime up to currentReloadTime, reading both again each frame. Other methods
// finish the reload early by raising the counter to the full time, and the loop then ends at its
// next check.
Sequence Weapon::ReloadSequence() {
  reloading = true;
  overLoadFailed = false;
  // Must be set before ReloadSpin starts, as the spin runs only while it holds.
  reloadingAnime = true;
  leftReloadTime = 0;
  OnStartReloadEvent.Raise();
  StartSequence("ReloadSpin", ReloadSpin());
  PlaySoundClip(reloadSound);
  // Rounds still in the magazine are lost when the reload is started early.
  currentBulletNumber = 0;
  if (auto* hud = Hud()) {
    hud->MagazineSliderSet(0, currentMagazineSize);
    hud->SetReloadSliderActive(true);
    hud->InitializeReloadSlider(0, currentReloadTime, currentMinOverLoadTime, currentMaxOverLoadTime);
  }
  while (leftReloadTime < currentReloadTime) {
    leftReloadTime += Time::deltaTime();
    if (auto* hud = Hud()) hud->SetReloadSlider(leftReloadTime, InOverLoadArea());
    co_await NextFrame();
  }
  currentBulletNumber = currentMagazineSize;
  if (auto* hud = Hud()) hud->MagazineSliderSet(currentMagazineSize, currentMagazineSize);
  PlaySoundClip(reloadCompleteSound);
  reloadingAnime = false;
  // The gun is full but still counts as reloading for this moment, so the trigger cannot fire yet.
  co_await WaitSeconds{0.1f};
  reloading = false;
  if (auto* hud = Hud()) hud->SetReloadSliderActive(false);
  OnReloadComplete.Raise();
}

void Weapon::ReloadForceComplete() {
  if (reloading) leftReloadTime = currentReloadTime;
}

// Each gun listens to the owner's one reload button, so those not in hand must drop out here. The
// first press starts a reload. A press during it is the overload attempt, and after a miss further
// presses are ignored until the next reload clears overLoadFailed.
void Weapon::OnClickReloadButton() {
  if (!IsActiveGun()) return;
  if (!reloading) {
    ReloadActivator();
    return;
  }
  if (overLoadFailed) return;
  if (InOverLoadArea()) {
    // A hit also completes the reload, by filling up its counter.
    leftReloadTime = currentReloadTime;
    ActivateOverLoad();
  } else {
    overLoadFailed = true;
    PlaySoundClip(reloadFailedSound);
    if (auto* hud = Hud()) hud->SetOverLoadAreaCondition(true);
    OnReloadFailed.Raise();
  }
}

void Weapon::ActivateOverLoad() { StartSequence("OverLoad", OverLoadSequence()); }

Sequence Weapon::OverLoadSequence() {
  float remaining = currentOverLoadTime;
  // A new overload that meets a running one takes the old boost off first. Otherwise the boosted
  // values would be saved as the base and the boosts would pile up.
  if (overLoaded) {
    OverLoadEffectsSet(false);
    overLoaded = false;
  }
  OverLoadEffectsSet(true);
  while (remaining > 0) {
    remaining -= Time::deltaTime();
    co_await NextFrame();
  }
  OverLoadEffectsSet(false);
  OnOverLoadEnd.Raise();
}

// Switching off subtracts the amounts worked out from the saved values and does not restore those
// values, so upgrades taken during an overload survive. Damage 10 with 50 % becomes 15; an upgrade
// of 1 makes it 16, and the end leaves 11. The on and off calls must therefore come in pairs.
void Weapon::OverLoadEffectsSet(bool on) {
  if (on) {
    initCurrentFireRateOverLoad = currentFireRate;
    initCurrentDamageOverLoad = currentDamage;
    initCurrentBulletSizeOverLoad = currentBulletSize;
    currentFireRate += fireRateOverPercent / 100 * initCurrentFireRateOverLoad;
    currentDamage += damageOverPercent / 100 * initCurrentDamageOverLoad;
    currentBulletSize += bulletSizeOverPercent / 100 * initCurrentBulletSizeOverLoad;
    overLoaded = true;
  } else {
    currentFireRate -= fireRateOverPercent / 100 * initCurrentFireRateOverLoad;
    currentDamage -= damageOverPercent / 100 * initCurrentDamageOverLoad;
    currentBulletSize -= bulletSizeOverPercent / 100 * initCurrentBulletSizeOverLoad;
    overLoaded = false;
  }
}

// ---- Gun level.

void Weapon::OnWeaponGet(int weaponLevel) {
  gunLevel = weaponLevel;
  float bonus = 0;
  const ShopManager& shop = ShopManager::Instance();
  if (const auto* entry = shop.FindWeapon(WeaponID))
    bonus = shop.GetCurrentUpgradedWeaponDamagePercent(*entry) * static_cast<float>(gunLevel);
  // The earlier level bonus is removed before the new one is added, so bonuses do not stack and
  // other damage changes stay. At 5 % per level, going from level 2 to 3 takes off 10 % and adds
  // 15 %.
  ChangeDamage(-lvlDamagePercent);
  ChangeDamage(bonus);
  lvlDamagePercent = bonus;
  PlaySoundClip(reloadCompleteSound);
}

// ---- Animations.

void Weapon::StartKick() {
  if (gunSpriteObject) StartSequence("Kick", KickSequence());
}

Sequence Weapon::KickSequence() {
  GameObject* sprite = gunSpriteObject.get();
  if (!sprite) co_return;
  float interval = currentFireRate > 0 ? 60.0f / currentFireRate : 1.0f;
  // Progress runs from 0 to 1 and back, a path of 2, so a multiplier of 1 fits the kick into one
  // fire interval. At 120 shots per minute that is 0.5 s and a speed of 4: a quarter second each
  // way.
  float speed = recoilAnimeSpeedMultiplier * 2 / interval;
  Vec2 startPos = initSpritePos;
  float startRot = initSpriteAngles;
  Vec2 targetPos = sprite->localPosition() + Vec2{recoilOffsetX, 0};
  float targetRot = sprite->localRotation() + recolilRotateZ;
  float t = 0;
  auto blend = [&](float k) {
    k = Clamp01(k);
    // Checked on every step, since the sprite may go while the sequence waits for a frame.
    if (!gunSpriteObject) return;
    gunSpriteObject->SetLocalPosition(Lerp(startPos, targetPos, k));
    gunSpriteObject->SetLocalRotation(LerpF(startRot, targetRot, k));
  };
  while (t < 1) {
    blend(t);
    t += Time::deltaTime() * speed;
    co_await NextFrame();
  }
  blend(1);
  while (t > 0) {
    blend(t);
    t -= Time::deltaTime() * speed;
    co_await NextFrame();
  }
  blend(0);
}

Sequence Weapon::ReloadSpin() {
  float z = initSpriteAngles;
  while (reloadingAnime) {
    z += Time::deltaTime() * reloadRotateSpeed;
    if (gunSpriteObject) gunSpriteObject->SetLocalRotation(z);
    co_await NextFrame();
  }
  // The spin can stop at any angle, so the rest angle is put back.
  if (gunSpriteObject) gunSpriteObject->SetLocalRotation(initSpriteAngles);
}

// ---- Change operations.

namespace {
// Percentages are taken from the base value, not the current one, so changes add up without
// compounding: 10 % twice on 50 gives 60, not 60.5.
float Percent(float p, float of) { return static_cast<float>(static_cast<double>(p) * of / 100.0); }
}  // namespace

void Weapon::ChangeDamage(float p) { currentDamage = RoundHalfEven(currentDamage + Percent(p, initDamage), 3); }
void Weapon::ChangeFireRate(float p) { currentFireRate = RoundHalfEven(currentFireRate + Percent(p, initFireRate), 3); }
void Weapon::ChangeBulletSize(float p) { currentBulletSize += Percent(p, initBulletSize); }
void Weapon::ChangeProjectileSpeed(float p) { currentProjectileSpeed += Percent(p, initProjectileSpeed); }
void Weapon::ChangeEffectiveRange(float p) { currentEffectiveRange += Percent(p, initEffectiveRange); }
// Both limits of the spread move together, each by the percentage of its own base.
void Weapon::ChangeNormalMissDegree(float p) {
  currentNormalMissDegree += Percent(p, initNormalMissDegree);
  currentMaxMissDegree += Percent(p, initMaxMissDegree);
}
void Weapon::ChangeRecoil(float p) { currentRecoil += Percent(p, initRecoil); }
void Weapon::ChangeKnockbackPower(float p) { currentKnockbackPower += Percent(p, initKnockbackPower); }

void Weapon::ChangeReloadTime(float p) {
  currentReloadTime += Percent(p, initReloadTime);
  currentMinOverLoadTime += Percent(p, initMinOverLoadTime);
  currentMaxOverLoadTime += Percent(p, initMaxOverLoadTime);
  if (auto* hud = Hud())
    hud->InitializeReloadSlider(0, currentReloadTime, currentMinOverLoadTime, currentMaxOverLoadTime);
  // A change made during a reload brings it to its end instead of leaving the counter measured
  // against the old time.
  if (reloading) leftReloadTime = currentReloadTime;
}

void Weapon::ChangeOverLoadArea(float p) {
  currentMinOverLoadTime -= static_cast<float>(static_cast<double>(p) / 200.0 * initMinOverLoadTime);
  currentMaxOverLoadTime += static_cast<float>(static_cast<double>(p) / 200.0 * initMaxOverLoadTime);
  if (auto* hud = Hud())
    hud->InitializeReloadSlider(0, currentReloadTime, currentMinOverLoadTime, currentMaxOverLoadTime);
}

void Weapon::ChangeOverLoadBounseTime(float p) { currentOverLoadTime += Percent(p, initOverLoadTime); }

// Also refills the magazine, even during a reload. Rounding up applies to reductions too: -10 % of
// 5 is -0.5, which takes no round away. The tiny subtraction keeps floating-point noise just above
// a whole number from adding an extra round.
void Weapon::ChangeMagazineSize(float p) {
  // Whole rounds, rounded up; computed in double so 20 % of 5 is exactly 1.
  double add = std::ceil(static_cast<double>(p) * initMagazineSize / 100.0 - 1e-9);
  currentMagazineSize += static_cast<int>(add);
  currentBulletNumber = currentMagazineSize;
  if (auto* hud = Hud()) hud->MagazineSliderSet(currentMagazineSize, currentMagazineSize);
}

void Weapon::HashState(StateHasher& h) const {
  h.Add(currentBulletNumber);
  h.Add(currentMisDegree);
  h.Add(reloading);
  h.Add(leftReloadTime);
  h.Add(currentDamage);
  h.Add(currentFireRate);
}

}  // namespace rf
