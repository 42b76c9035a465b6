#include "player/player.h"

#include <algorithm>
#include <cmath>

#include "common/damageable.h"
#include "common/hud_view.h"
#include "common/pref_keys.h"
#include "common/shop_manager.h"
#include "common/sound_clip.h"
#include "common/tags.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/gui_widgets.h"
#include "platform/hash.h"
#include "platform/input.h"
#include "platform/input_extra.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/render_data.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player_controls.h"
#include "weapons/experience_counter.h"
#include "weapons/run_links.h"
#include "weapons/weapon.h"

namespace rf {

namespace {
bool IsZero(Vec2 v) { return v.SqrLength() < 1e-10f; }

// The HUD's gun display: the gun's icon and its shop level.
void ShowGunInfo(IHudView& hud, const Weapon* gun) {
  if (gun) hud.SetCurrentGunInfo(gun->weaponIcon, gun->gunLevel);
}
}  // namespace

struct Player::Impl {
  SoundClip damageSound, dashSound, healingSound, deathSound;
  Ref<Rigidbody> body;
  Ref<Animator> animator;
  Ref<ParticleEmitter> moveParticle;
  Ref<GameObject> sprite;        // the body's picture (mirrored when facing left)
  Ref<PlayerControls> controls;  // the on-screen sticks and buttons
  struct Tint {
    Ref<SpriteRenderer> renderer;
    Color color;
  };
  std::vector<Tint> sprites;  // every sprite of the character, with its own colour
  // This frame's hands.
  Vec2 moveInput, aimInput;
  bool autoFireHeld = false;
  float dashCharge = 0;
  // The running dash, moved in fixed steps: its velocity and the game time it has moved.
  Vec2 dashVelocity;
  float dashMoved = 0;
};

Player::Player() : impl_(std::make_unique<Impl>()) {}
Player::~Player() = default;

void Player::Tune(Tuner& t) {
  t("InitMaxHP", InitMaxHP, Range{0.01, 1000})("initHealingAmount", initHealingAmount, Range{0, 1e6})(
      "initialRunSpeed", initialRunSpeed, Range{0, 1000});
  t("initialWalkSpeed", initialWalkSpeed, Range{0, 1000})("initialViewSize", initialViewSize, Range{0.01, 1000})(
      "joystickShootRange", joystickShootRange, kUnitRange);
  t("invulnerableTime", invulnerableTime, Range{0, 3600})("invulnerableAlpha", invulnerableAlpha, kUnitRange);
  t("initKnockbackWaveRadius", initKnockbackWaveRadius, Range{0, 1000})("initMaxKnockbackWavePower",
                                                                        initMaxKnockbackWavePower, Range{-1e5, 1e5});
  t("initialDashSpeed", initialDashSpeed, Range{0, 1000})("initialDashTime", initialDashTime, Range{0, 60});
  t("initialDashChargeDuration", initialDashChargeDuration, Range{0, 3600});
  t("initialDashChargeSpeedMultyPlier", initialDashChargeSpeedMultyPlier, Range{0, 100});
  t("initialPlayerSizeScale", initialPlayerSizeScale, Range{0, 100})("initialItemDropsMultyplier",
                                                                     initialItemDropsMultyplier, Range{0, 100});
  t("initialCrystalDropsRateMultyplier", initialCrystalDropsRateMultyplier, Range{0, 100});
  t("initialAditionalCrystalDrops", initialAditionalCrystalDrops, Range{0, 100});
  t("initialItemDurabilityMultyplier", initialItemDurabilityMultyplier, Range{0, 100})("healingVFX", healingVFX);
  t("damageSound", impl_->damageSound)("dashSound", impl_->dashSound)("healingSound", impl_->healingSound);
  t("deathSound", impl_->deathSound);
}

void Player::Awake() {
  scene().System<ExperienceCounter>();  // the run's experience, counted from the start
  BindOperation("EndOfDeathAnime", [this] { EndOfDeathAnime(); });
  weaponHolder = gameObject().Find("WeaponHolder");
  if (!weaponHolder) weaponHolder = scene().CreateObject("WeaponHolder", &gameObject());
  impl_->body = GetComponent<Rigidbody>();
  impl_->animator = GetComponentInChildren<Animator>(true);
  impl_->sprite = gameObject().Find("Sprite");
  if (GameObject* dust = gameObject().Find("Dust")) impl_->moveParticle = dust->GetComponent<ParticleEmitter>();
  bodyCollider = GetComponent<Collider>();
  if (GameObject* hb = gameObject().Find("Hitbox")) hitboxCollider = hb->GetComponent<Collider>();
}

void Player::Start() {
  // One gun per unlocked gun of the catalogue; the first is the starting gun.
  ShopManager& shop = ShopManager::Instance();
  auto unlocked = shop.GetAllUnlockedWeaponProperties();
  if (unlocked.empty()) {
    // Nothing unlocked yet (the first start's set-up has not run): the
    // catalogue's starting guns are unlocked now, so a run never starts unarmed.
    shop.GunInitialize();
    unlocked = shop.GetAllUnlockedWeaponProperties();
  }
  for (auto& entry : unlocked) {
    if (!Templates::Exists(entry.WeaponPrefab)) {
      log::Error("Shop Manager: gun \"" + entry.ID + "\": no template \"" + entry.WeaponPrefab + "\"");
      continue;
    }
    GameObject* o = Templates::Instantiate(entry.WeaponPrefab, weaponHolder->position(), weaponHolder->rotation(),
                                           weaponHolder.get());
    Weapon* w = o->GetComponentInChildren<Weapon>(true);
    if (!w) {
      log::Error("gun template \"" + entry.WeaponPrefab + "\" has no Weapon");
      Destroy(o);
      continue;
    }
    weapons.push_back(w);
    o->SetActive(false);
  }
  if (!weapons.empty()) {
    weapon = weapons[0];
    weapon->gameObject().SetActive(true);
  }
  // The colliders that go off while the player is invulnerable: body and hitbox.
  colliders.clear();
  if (bodyCollider) colliders.push_back(bodyCollider);
  if (hitboxCollider) colliders.push_back(hitboxCollider);
  // The dash and reload buttons (collaborators are looked up where they are used).
  dashButton.Add(this, [this] { OnDashButtonClick(); });
  if (!impl_->controls) {
    GameObject* o = scene().CreateObject("Player Controls Owner");
    impl_->controls = o->AddComponent<PlayerControls>();
  }
  if (PlayerControls* pad = impl_->controls.get()) {
    if (pad->dashButton) pad->dashButton->onClick.Add(this, [this] { dashButton.Raise(); });
    if (pad->reloadButton) pad->reloadButton->onClick.Add(this, [this] { reloadButton.Raise(); });
  }
  // Every stat starts the run at its initial value.
  currentRunSpeed = initialRunSpeed;
  currentWalkSpeed = initialWalkSpeed;
  currentDashSpeed = initialDashSpeed;
  currentDashTime = initialDashTime;
  currentDashChargeDuration = initialDashChargeDuration;
  currentDashChargeSpeedMultyPlier = initialDashChargeSpeedMultyPlier;
  currentHealingAmount = initHealingAmount;
  currentViewSize = initialViewSize;
  currentPlayerSizeScale = initialPlayerSizeScale;
  currentItemDropsMultyplier = initialItemDropsMultyplier;
  currentCrystalDropsRateMultyplier = initialCrystalDropsRateMultyplier;
  currentAditionalCrystalDrops = initialAditionalCrystalDrops;
  currentItemDurabilityMultyplier = initialItemDurabilityMultyplier;
  RightLook = true;
  dashCharged = true;
  if (impl_->moveParticle) initialMoveParticleEmitRate = impl_->moveParticle->rateOverTime;
  currentMaxHP = hp = InitMaxHP;
  // Record each sprite's own colour: the invulnerable look turns them white.
  std::vector<SpriteRenderer*> renderers;
  gameObject().GetComponentsInChildren(renderers, true);
  for (auto* r : renderers) impl_->sprites.push_back({r, r->color});
  // Aiming mode, auto-aim range, view distance, and what the HUD shows at the start.
  SetAimingMod();
  SetAutoFireSearchRadius();
  links::SetCamSize(scene(), currentViewSize);
  if (auto* hud = scene().FindObjectOfType<IHudView>()) {
    hud->InitializeHP(currentMaxHP);
    hud->InitializeDashSlider(currentDashChargeDuration);
    ShowGunInfo(*hud, weapon);
  }
  gameObject().SetLocalScale({currentPlayerSizeScale, currentPlayerSizeScale});
}

void Player::SetAimingMod() {
  autoAim = PlayerPrefs::GetInt(prefs::kAutoAimActivation) == 1;
  if (PlayerControls* pad = impl_->controls.get()) pad->SetAimingMode(autoAim);
}

void Player::SetAutoFireSearchRadius() {
  if (weapon) autoFireSearchRange = weapon->currentEffectiveRange + 4;
}

void Player::SetMoveSpeed(float walkSpeed, float runSpeed) {
  currentWalkSpeed = walkSpeed;
  currentRunSpeed = runSpeed;
}

// ---- Input.

namespace {
Vec2 KeyboardVector(const InputState& in) {
  Vec2 v;
  if (in.Held(Key::MoveUp)) v += Vec2{0, 1};
  if (in.Held(Key::MoveRight)) v += Vec2{1, 0};
  if (in.Held(Key::MoveLeft)) v += Vec2{-1, 0};
  if (in.Held(Key::MoveDown)) v += Vec2{0, -1};
  return v;
}
}  // namespace

// Reads the hands: the on-screen move stick while a finger is on it, else
// the devices' move stick (gamepad, bot); the on-screen aim stick, else the
// devices' aim (right stick, or the mouse: pointing turns the gun, holding
// the button deflects fully, which shoots), else the Fire key alone.
void Player::ReadHands() {
  Impl& s = *impl_;
  const InputState& in = Input::Current();
  PlayerControls* pad = s.controls.get();
  s.moveInput = pad && pad->MoveStickHeld() ? pad->MoveInput() : in.moveStick.ClampedLength(1);
  if (IsZero(s.moveInput)) s.moveInput = {};
  s.autoFireHeld = in.Held(Key::Fire) || (pad && pad->AutoFireHeld());
  Vec2 aim = pad && pad->AimStickHeld() ? pad->AimInput() : in.aimStick.ClampedLength(1);
  if (IsZero(aim) && in.Held(Key::Fire)) aim = Vec2::FromAngleDeg(currentAngle);
  s.aimInput = IsZero(aim) ? Vec2{} : aim;
  // The mouse aims from where the character is on the screen.
  if (Camera* cam = Camera::main()) {
    Vec2 from = weaponHolder ? weaponHolder->position() : gameObject().position();
    InputExtra::SetAimOrigin(cam->WorldToScreenPoint(from));
  }
}

void Player::Update() {
  InputState& in = Input::Current();
  if (in.Pressed(Key::AutoAimToggle)) {
    PlayerPrefs::SetInt(prefs::kAutoAimActivation, autoAim ? 0 : 1);
    SetAimingMod();
  }
  if (in.Pressed(Key::Reload)) reloadButton.Raise();
  if (stopPlayer) return;
  ReadHands();
  if (!dashing) {
    // The move stick going idle or moving again.
    bool zero = IsZero(impl_->moveInput);
    if (zero && !isMoveJoystickIdle) {
      OnPlayerIdleEvent.Raise();
      isMoveJoystickIdle = true;
    } else if (!zero && isMoveJoystickIdle) {
      OnPlayerMoveEvent.Raise();
      isMoveJoystickIdle = false;
    }
    // Walking speed while the gun fires, running speed otherwise.
    if (weapon && weapon->Shooting())
      Movement(currentWalkSpeed, currentRunSpeed > 0 ? currentWalkSpeed / currentRunSpeed : 1);
    else
      Movement(currentRunSpeed, 1);
    // Aim: at the nearest enemy, or along the aim stick.
    if (autoAim)
      AutoAim();
    else if (!IsZero(impl_->aimInput))
      ManualAim(impl_->aimInput);
    // Whether to fire.
    ShootDecision();
    // Face the aim.
    Face();
  }
  if (in.Pressed(Key::Dash)) OnDashButtonClick();
}

// Input is read once a frame (Update); the body moves here, once per fixed
// step, by velocity x step: a frame with no step moves nothing and one with
// two moves twice, so the distance per second of game time does not depend
// on the frame rate. A dash moves for its own time counted in steps.
void Player::FixedUpdate() {
  float dt = Time::fixedDeltaTime();
  Impl& s = *impl_;
  if (dashing) {
    if (s.dashMoved + 1e-4f < currentDashTime) {
      MoveBody(s.dashVelocity * dt);
      s.dashMoved += dt;
    }
    return;
  }
  if (stopPlayer || IsZero(moveVelocity)) return;
  MoveBody(moveVelocity * dt);
}

void Player::Movement(float speed, float animationSpeed) {
  if (impl_->animator) impl_->animator->speed = animationSpeed;
  Vec2 direction;
  if (isMoveJoystickIdle) {
    SetWalkFlag(false);
    if (impl_->moveParticle) impl_->moveParticle->rateOverTime = 0;
    direction = KeyboardVector(Input::Current());
  } else {
    direction = impl_->moveInput;
    if (impl_->moveParticle) impl_->moveParticle->rateOverTime = initialMoveParticleEmitRate;
    SetWalkFlag(true);
  }
  // The body walks in the fixed steps (FixedUpdate), at this velocity.
  moveVelocity = direction * speed;
  // Facing.
  if (autoAim && nearestEnemy) {
    if (autoAimDirection.x > 0.3f)
      RightLook = true;
    else if (autoAimDirection.x < -0.3f)
      RightLook = false;
  } else if (autoAim || IsZero(impl_->aimInput)) {
    if (direction.x > 0)
      RightLook = true;
    else if (direction.x < 0)
      RightLook = false;
  } else {
    if (impl_->aimInput.x > 0)
      RightLook = true;
    else if (impl_->aimInput.x < 0)
      RightLook = false;
  }
}

// The character stays inside the camera's view (the arena's walls are the
// view's edges).
static Vec2 KeepInView(Vec2 p) {
  Camera* cam = Camera::main();
  if (!cam) return p;
  Rect view = cam->ViewRect();
  const float margin = 0.4f;
  if (view.width() <= 2 * margin || view.height() <= 2 * margin) return p;
  return {Clamp(p.x, view.min.x + margin, view.max.x - margin), Clamp(p.y, view.min.y + margin, view.max.y - margin)};
}

void Player::MoveBody(Vec2 delta) {
  if (Rigidbody* rb = impl_->body.get(); rb && rb->isActiveAndEnabled())
    rb->MovePosition(KeepInView(rb->position() + delta));
  else
    gameObject().SetPosition(KeepInView(gameObject().position() + delta));
}

void Player::SetWalkFlag(bool on) {
  if (Animator* a = impl_->animator.get(); a && a->HasParameter("Walk")) a->SetBool("Walk", on);
}

void Player::ManualAim(Vec2 aim) {
  float angle = exact::Atan2(aim.y, aim.x) * 57.29578f;
  currentAngle = angle;
  TurnGunPivot(angle);
}

void Player::AutoAim() {
  Vec2 here = gameObject().position();
  const uint32_t mask = Layers::QueryMask({layer_names::kEnemyHitbox});  // what it aims at
  std::vector<Collider*>& found = aimCandidates_;
  Physics::OverlapCircle(scene(), here, autoFireSearchRange, found, mask);
  nearestEnemy.Reset();
  float best = INFINITY;
  for (Collider* c : found) {
    if (!c->CompareTag(tags::kEnemyHitbox)) continue;
    GameObject& o = c->gameObject();
    float d = Distance(here, o.position());
    if (d < best) {
      nearestEnemy = &o;
      Vec2 from = weaponHolder ? weaponHolder->position() : here;
      autoAimDirection = (o.position() - from).Normalized();
      TurnGunPivot(exact::Atan2(autoAimDirection.y, autoAimDirection.x) * 57.29578f);
      best = d;
    }
  }
}

void Player::TurnGunPivot(float angle) {
  OnChangeShootingAngle.Raise(angle);
  // The pivot keeps the world angle; only the pictures mirror, so the gun is
  // drawn the right way up when it points to the left.
  if (weaponHolder) weaponHolder->SetRotation(angle);
  bool left = !(angle >= -90 && angle <= 90);
  for (Weapon* w : weapons)
    if (auto* r = w->gameObject().GetComponentInChildren<SpriteRenderer>(true)) r->flipY = left;
}

void Player::ShootDecision() {
  if (autoAim)
    Shoot = impl_->autoFireHeld;
  else
    Shoot = impl_->aimInput.Length() > joystickShootRange;
  OnCheckShootPermissions.Raise(Shoot);
}

void Player::Face() {
  if (impl_->sprite)
    if (auto* r = impl_->sprite->GetComponent<SpriteRenderer>()) r->flipX = !RightLook;
}

// ---- Dash.

void Player::OnDashButtonClick() {
  if (stopPlayer || !dashCharged) return;
  StartSequence("Dash", DashSequence());
}

Sequence Player::DashSequence() {
  OnStartDashEvent.Raise();
  dashCharged = false;
  StartSequence("DashCharge", DashChargeSequence());
  Vec2 direction;
  if (isMoveJoystickIdle)
    direction = weaponHolder ? weaponHolder->right() : Vec2{RightLook ? 1.0f : -1.0f, 0};
  else
    direction = impl_->moveInput.Length() > 1e-5f ? impl_->moveInput.Normalized() : Vec2{};
  impl_->dashVelocity = direction * currentDashSpeed;
  impl_->dashMoved = 0;
  PlaySoundClip(impl_->dashSound);
  if (Animator* a = impl_->animator.get(); a && a->HasParameter("Dash")) a->SetBool("Dash", true);
  dashing = true;
  SetInvulnerableCondition(true);
  // The fixed steps move the dash (FixedUpdate); it ends when they have moved it for its time.
  while (impl_->dashMoved + 1e-4f < currentDashTime) co_await NextFrame();
  OnDashCompleteEvent.Raise();
  if (Animator* a = impl_->animator.get(); a && a->HasParameter("Dash")) a->SetBool("Dash", false);
  dashing = false;
  co_await WaitSeconds{0.2f};
  SetInvulnerableCondition(false);
}

Sequence Player::DashChargeSequence() {
  impl_->dashCharge = 0;
  for (;;) {
    if (impl_->dashCharge >= currentDashChargeDuration) {
      dashCharged = true;
      co_return;
    }
    impl_->dashCharge += Time::deltaTime() * currentDashChargeSpeedMultyPlier;
    if (auto* hud = scene().FindObjectOfType<IHudView>()) hud->SetDashSlider(impl_->dashCharge);
    co_await NextFrame();
  }
}

// ---- Invulnerability and damage.

void Player::SetInvulnerableCondition(bool on) {
  // Invulnerable: every sprite white and see-through; after, each its own colour again.
  if (on) {
    for (auto& s : impl_->sprites)
      if (s.renderer) s.renderer->color = Color{}.WithAlpha(invulnerableAlpha);
    for (Collider* c : colliders) c->SetEnabled(false);
    NormalInvulnerable = true;
  } else {
    if (stopPlayer) return;
    for (auto& s : impl_->sprites)
      if (s.renderer) s.renderer->color = s.color;
    for (Collider* c : colliders) c->SetEnabled(true);
    NormalInvulnerable = false;
  }
}

void Player::InvulnerableActivator(float seconds) { StartSequence("Invulnerable", InvulnerableSequence(seconds)); }

Sequence Player::InvulnerableSequence(float seconds) {
  SetInvulnerableCondition(true);
  co_await WaitSeconds{seconds};
  SetInvulnerableCondition(false);
}

void Player::GetDamage(float damage) {
  OnPlayerGetHit.Raise();
  if (justHPInvulnerable || NormalInvulnerable) return;
  if (hp > 0) {
    hp -= damage;
    OnPlayerHpDecrease.Raise();
  }
  if (hp < 0) hp = 0;
  if (auto* hud = scene().FindObjectOfType<IHudView>()) hud->SetHpCondition(hp);
  if (hp <= 1) OnEnterCriticalEvent.Raise();
  if (hp > 0) {
    PlaySoundClip(impl_->damageSound);
    InvulnerableActivator(invulnerableTime);
    KnockBackWave(initKnockbackWaveRadius, initMaxKnockbackWavePower);
  }
  if (hp == 0) PlayerDeath();
}

void Player::OnAfterDamageEffect() {
  InvulnerableActivator(invulnerableTime);
  KnockBackWave(initKnockbackWaveRadius, initMaxKnockbackWavePower);
}

void Player::KnockBackWave(float radius, float power) {
  Physics::RadialEffect(scene(), gameObject().position(), radius, power, tags::kEnemyHitbox, [&](const RadialHit& hit) {
    if (IDamageable* target = DamageableOn(hit.parent)) target->GetKnockBack(hit.factor * power, hit.direction);
  });
}

// ---- Freeze and death.

void Player::StopPlayer(bool stop) {
  stopPlayer = stop;
  if (stop) {
    SetInvulnerableCondition(true);
    SetWalkFlag(false);
    if (impl_->moveParticle) impl_->moveParticle->rateOverTime = 0;
  } else {
    SetInvulnerableCondition(false);
  }
}

void Player::PlayerDeath() {
  if (dead) return;  // one death per run
  dead = true;
  StopPlayer(true);
  Animator* a = impl_->animator.get();
  bool animated = a && a->HasParameter("Death") && a->runtimeController() && a->runtimeController()->FindState("Death");
  if (animated) a->SetTrigger("Death");
  links::EnemiesFallBack(scene());
  links::StopSpawn(scene());
  KnockBackWave(initKnockbackWaveRadius, initMaxKnockbackWavePower);
  links::SetPauseMenuIntractabl(scene(), false);
  PlaySoundClip(impl_->deathSound);
  OnPlayerDeath.Raise();
  // Without a death clip there is no event to end the run: end it after a beat.
  if (!animated) Invoke("EndOfDeathAnime", 1.0f);
}

void Player::EndOfDeathAnime() {
  if (deathAnimeEnded_) return;
  deathAnimeEnded_ = true;
  links::OnPlayerEnd(scene());
}

// ---- Health.

void Player::HealPlayer(float healAmount) {
  hp = std::min(hp + healAmount, currentMaxHP);
  if (!healingVFX.empty() && Templates::Exists(healingVFX))
    Templates::Instantiate(healingVFX, gameObject().position(), 0, nullptr, &scene());
  PlaySoundClip(impl_->healingSound);
  if (auto* hud = scene().FindObjectOfType<IHudView>()) hud->SetHpCondition(hp);
  if (hp > 1) OnExitCriticalEvent.Raise();
}

void Player::GetHealingItem(float healAmount) {
  HealPlayer(healAmount);
  OnGetHealingItem.Raise();
}

void Player::ChangePlayerMaxHP(float delta) {
  // The maximum stays at 1 or more: a drawback may cost health but never
  // leaves a living player at 0 nor kills one.
  currentMaxHP = std::max(currentMaxHP + delta, 1.0f);
  if (delta > 0) hp += delta;
  hp = std::min(hp, currentMaxHP);
  if (auto* hud = scene().FindObjectOfType<IHudView>()) {
    hud->InitializeHP(currentMaxHP);
    hud->SetHpCondition(hp);
  }
}

// ---- Gun change.

void Player::WeaponChangeActivator(const std::string& weaponId, int level) {
  // The id and level are copied: the holder that offered them may be gone in 0.2 s.
  StartSequence("WeaponChange", WeaponChangeSequence(weaponId, level));
}

Sequence Player::WeaponChangeSequence(std::string id, int level) {
  if (weapon) weapon->ReloadForceComplete();
  co_await WaitSeconds{0.2f};
  Weapon* next = nullptr;
  for (Weapon* w : weapons)
    if (w->WeaponID == id) next = w;
  if (!next) {
    log::Warning("gun change: no carried gun has the id \"" + id + "\"; the current gun stays");
    co_return;
  }
  for (Weapon* w : weapons) w->gameObject().SetActive(false);
  weapon = next;
  next->gameObject().SetActive(true);
  next->OnWeaponGet(level);
  if (auto* hud = scene().FindObjectOfType<IHudView>()) ShowGunInfo(*hud, next);
  OnWeaponChangeEvent.Raise();
  SetAutoFireSearchRadius();
}

// ---- Stat operations.

namespace {
float Pct(float p, float of) { return static_cast<float>(static_cast<double>(p) * of / 100.0); }
}  // namespace

void Player::ChangeRunSpeed(float p) { currentRunSpeed += Pct(p, initialRunSpeed); }
void Player::ChangeWalkSpeed(float p) { currentWalkSpeed += Pct(p, initialWalkSpeed); }
void Player::ChangeDashDistance(float p) {
  currentDashSpeed += Pct(p, initialDashSpeed);
  currentDashTime += Pct(p, initialDashTime);
}
void Player::ChangeDashChargeDuration(float p) {
  currentDashChargeDuration += Pct(p, initialDashChargeDuration);
  if (auto* hud = scene().FindObjectOfType<IHudView>()) hud->InitializeDashSlider(currentDashChargeDuration);
}
void Player::ChangeDashChargeSpeedMultyPlier(float p) {
  currentDashChargeSpeedMultyPlier += Pct(p, initialDashChargeSpeedMultyPlier);
}
void Player::ChangeViewSize(float p) {
  currentViewSize += Pct(p, initialViewSize);
  links::SetCamSize(scene(), currentViewSize);
}
void Player::ChangePlayerSizeScale(float p) {
  currentPlayerSizeScale += Pct(p, initialPlayerSizeScale);
  gameObject().SetLocalScale({currentPlayerSizeScale, currentPlayerSizeScale});
}
void Player::ChangeItemDropMultyplier(float p) { currentItemDropsMultyplier += Pct(p, initialItemDropsMultyplier); }
void Player::ChangeCrystalDropMultyplier(float p) {
  currentCrystalDropsRateMultyplier += Pct(p, initialCrystalDropsRateMultyplier);
}
void Player::ChangeItemDurability(float p) {
  currentItemDurabilityMultyplier += Pct(p, initialItemDurabilityMultyplier);
}
void Player::ChangeAdditionalCrystalDropNumber(int n) { currentAditionalCrystalDrops += n; }

void Player::HashState(StateHasher& h) const {
  h.Add(gameObject().position());
  h.Add(hp);
  h.Add(currentMaxHP);
  h.Add(dashing);
  h.Add(NormalInvulnerable);
  h.Add(Shoot);
  h.Add(weaponHolder ? weaponHolder->rotation() : 0.0f);
}

}  // namespace rf
