/*
 * Drives a boss by self-renewing timers and per-frame steps instead of a script of attacks. Awake
 * binds the operations that Invoke calls by name, and Start arms the gun, dash and teleport
 * timers; each chain schedules its own next round. Physics steps carry the dash, while the late
 * frame step does the walking, aiming and the firing signal the guns listen to. The `dashing` flag
 * switches between the two ways of moving. Damage enters through GetDamage, which either spends a
 * charged teleport or lowers health and may start the second phase.
 */
#include "bosses/shadow_boss.h"

#include <algorithm>

#include "bosses/shadow_boss_weapon.h"
#include "enemies/danger_zone.h"
#include "enemies/keep_distance.h"
#include "platform/animator.h"
#include "platform/copy_pools.h"
#include "platform/hash.h"
#include "platform/nav_agent.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {

void ShadowBoss::AttackProperties::Tune(Tuner& t) { t("Weapon", Weapon)("Chance", Chance, Range{0, 100}); }

namespace {
// A [lo, hi] pair of seconds read from content must be in order.
void NeedOrder(Tuner& t, const char* hiKey, float lo, float hi) {
  if (t.reading() && lo > hi) t.Fail(hiKey, "must not be below its minimum");
}
}  // namespace

void ShadowBoss::Tune(Tuner& t) {
  BossFight::Tune(t);
  t("gunHolder", gunHolder)("weapons", weapons)("phase1Weapons", phase1Weapons)("phase2Weapons", phase2Weapons)(
      "startPhase2WhenHpUnderPercent", startPhase2WhenHpUnderPercent, Range{0, 100})(
      "minWeaponDuration", minWeaponDuration, Range{0.1, 600})("maxWeaponDuration", maxWeaponDuration, Range{0.1, 600});
  // NeedOrder gets the two values by copy, so it must come after the read that fills them. Equal
  // bounds pass.
  NeedOrder(t, "maxWeaponDuration", minWeaponDuration, maxWeaponDuration);
  t("hitBox", hitBox)("dashDuration", dashDuration, Range{0, 30})("dashSpeed", dashSpeed, Range{0, 100})(
      "dashMissAngle", dashMissAngle, Range{0, 180})("minDashChargeTime", minDashChargeTime, Range{0.1, 600})(
      "maxDashChargeTime", maxDashChargeTime, Range{0.1, 600})("dashWarningTime", dashWarningTime, Range{0, 10})(
      "dashLine", dashLine)("dashSfx", dashSfx);
  NeedOrder(t, "maxDashChargeTime", minDashChargeTime, maxDashChargeTime);
  t("teleportMinChargeDuration", teleportMinChargeDuration, Range{0.1, 600})(
      "teleportMaxChargeDuration", teleportMaxChargeDuration, Range{0.1, 600})(
      "teleportRadius", teleportRadius, Range{0, 100})("teleportMissDegree", teleportMissDegree, Range{0, 180})(
      "teleportGlow", teleportGlow)("teleportVfx", teleportVfx)("teleportSfx", teleportSfx);
  NeedOrder(t, "teleportMaxChargeDuration", teleportMinChargeDuration, teleportMaxChargeDuration);
}

void ShadowBoss::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "gunHolder", gunHolder, problems);
  NeedChild(*this, "hitBox", hitBox, problems);
  NeedChild(*this, "teleportGlow", teleportGlow, problems);
  for (const std::string& w : weapons) {
    NeedChild(*this, "weapons", w, problems);
    GameObject* o = gameObject().Find(w);
    // A missing child is left to NeedChild; this catches one that exists but is no gun.
    if (o && !o->GetComponent<ShadowBossWeapon>())
      problems.push_back("weapons: \"" + w + "\" carries no ShadowBossWeapon");
  }
  // Entries must match a name in `weapons` exactly, because WeaponForRoll reaches a gun only
  // through its index there.
  for (const auto* list : {&phase1Weapons, &phase2Weapons})
    for (const AttackProperties& e : *list)
      if (IndexOfGun(e.Weapon) < 0)
        problems.push_back(std::string(list == &phase1Weapons ? "phase1Weapons" : "phase2Weapons") + ": \"" + e.Weapon +
                           "\" is not one of weapons");
}

int ShadowBoss::IndexOfGun(const std::string& child) const {
  auto it = std::find(weapons.begin(), weapons.end(), child);
  return it == weapons.end() ? -1 : static_cast<int>(it - weapons.begin());
}

void ShadowBoss::Awake() {
  BossFight::Awake();
  BindOperation("SelectWeapon", [this] { SelectWeapon(); });
  BindOperation("StartDashing", [this] { StartDashing(); });
  BindOperation("ShowDashWarning", [this] { ShowDashWarning(); });
  BindOperation("ChargeTeleport", [this] { ChargeTeleport(); });
  GameObject& o = gameObject();
  holder_ = gunHolder.empty() ? nullptr : o.Find(gunHolder);
  hitBox_ = hitBox.empty() ? nullptr : o.Find(hitBox);
  glow_ = teleportGlow.empty() ? nullptr : o.Find(teleportGlow);
  // guns_ gets one entry per name, null when no gun is found, so that an index from IndexOfGun
  // fits guns_ too.
  guns_.clear();
  for (const std::string& w : weapons) {
    GameObject* g = o.Find(w);
    guns_.push_back(RefTo(g ? g->GetComponent<ShadowBossWeapon>() : nullptr));
  }
  animator_ = GetComponent<Animator>();
}

void ShadowBoss::OnEnable() { InitializeBoss(); }

// The first frame: no gun in hand until the first draw, and the three timers start.
void ShadowBoss::Start() {
  dashing = teleportCharged = phase2 = false;
  if (GameObject* g = glow_.get()) g->SetActive(false);
  currentPhaseWeapons = &phase1Weapons;
  for (auto& gun : guns_)
    if (ShadowBossWeapon* w = gun.get()) w->gameObject().SetActive(false);
  SelectWeapon();
  ScheduleDash();
  ScheduleTeleport();
}

// Adds up the chances until the sum reaches the roll. With chances 30 and 50, a roll of 30 gives
// the first gun, 31 to 80 the second, and 81 or more gives null.
ShadowBossWeapon* ShadowBoss::WeaponForRoll(const std::vector<AttackProperties>& list, int r) const {
  float sum = 0;
  for (const AttackProperties& e : list) {
    sum += e.Chance;
    if (sum >= static_cast<float>(r)) {
      int i = IndexOfGun(e.Weapon);
      return i < 0 ? nullptr : Weapon(static_cast<size_t>(i));
    }
  }
  return nullptr;
}

void ShadowBoss::SelectWeapon() {
  int r = Random::Range(0, 100);
  if (ShadowBossWeapon* chosen = currentPhaseWeapons ? WeaponForRoll(*currentPhaseWeapons, r) : nullptr) {
    // The chosen gun is left out of the switching off. If it is already in hand it stays enabled,
    // so its firing wait and recoil go on undisturbed.
    for (auto& gun : guns_)
      if (ShadowBossWeapon* w = gun.get(); w && w != chosen) w->gameObject().SetActive(false);
    chosen->gameObject().SetActive(true);
    currentWeapon = RefTo(chosen);
    currentAttackRadius = chosen->GetAttackRange();
  }
  // Armed on every path, so a roll that gives no gun still leads to another draw.
  Invoke("SelectWeapon", Random::Range(minWeaponDuration, maxWeaponDuration));
}

void ShadowBoss::EnterPhase2() {
  phase2 = true;
  ShowPhaseTwo();
  currentPhaseWeapons = &phase2Weapons;
  // SelectWeapon arms a new draw itself. With the pending one left in place, two chains of draws
  // would run side by side.
  CancelInvoke("SelectWeapon");
  SelectWeapon();
}

// ---- Dash.

void ShadowBoss::ScheduleDash() {
  // Both calls come from the same random delay. With a delay of 7 and a warning time of 0.6, the
  // line shows at 6.4 s and the dash starts at 7 s; a warning longer than the delay shows at once.
  float delay = Random::Range(minDashChargeTime, maxDashChargeTime);
  Invoke("ShowDashWarning", std::max(0.0f, delay - dashWarningTime));
  Invoke("StartDashing", delay);
}

void ShadowBoss::ShowDashWarning() {
  // A line already out is kept, so a second call cannot take another copy and lose the handle of
  // the first.
  if (dashLine.empty() || dashLine_) return;
  dashLine_ = CopyPoolsOf(scene()).Take(dashLine, gameObject().position());
  if (GameObject* p = player.get()) PlaceDashLine(gameObject().position(), p->position() - gameObject().position());
}

// The line from `from` along the dash's whole reach, its zone the same.
void ShadowBoss::PlaceDashLine(Vec2 from, Vec2 direction) {
  GameObject* line = dashLine_.get();
  if (!line) return;
  // The defaults give 6 * 2 = 12 units. The floor keeps the scale above 0 when the speed or the
  // duration is 0.
  float reach = std::max(dashSpeed * dashDuration, 0.01f);
  line->SetPosition(from);
  line->SetRotation(direction.SqrLength() > 0 ? direction.AngleDeg() : 0);
  line->SetLocalScale({reach, 1});
  if (auto* zone = line->GetComponent<DangerZone>()) {
    zone->offset = {};
    zone->end = {1, 0};
    zone->active = true;
  }
}

void ShadowBoss::HideDashLine() {
  if (GameObject* line = dashLine_.get()) {
    // The copy can be used again, so its zone is switched off before it goes back.
    if (auto* zone = line->GetComponent<DangerZone>()) zone->active = false;
    Recycle(line);
  }
  dashLine_.Reset();
}

void ShadowBoss::StartDashing() {
  PlaySFX(dashSfx);
  // The agent is off during the dash so that navigation does not steer the body while StepDash
  // moves it.
  if (agent) agent->SetEnabled(false);
  dontAllowChangeFacing = true;
  dashing = true;
  if (animator_) animator_->SetBool("Dash", true);
  SetInvulnerable(true);
  Vec2 at = gameObject().position();
  GameObject* p = player.get();
  Vec2 toPlayer = p ? p->position() - at : Vec2{};
  // With no player, or one at the very same spot, there is no direction to normalize, so the dash
  // goes along +x.
  Vec2 unit = toPlayer.SqrLength() > 0 ? toPlayer.Normalized() : Vec2{1, 0};
  Vec2 direction = unit.Rotated(Random::Range(-dashMissAngle, dashMissAngle));
  dashVelocity = direction * dashSpeed;
  dashTime = 0;
  // Covers a dash that starts with no line out. The call below then turns the line from the player
  // to the real dash direction, miss angle included.
  if (!dashLine_) ShowDashWarning();
  PlaceDashLine(at, direction);
}

// One physics step of the dash: the body moves by its velocity over the step.
void ShadowBoss::StepDash() {
  // Tested before the move, so a dashDuration of 0 ends on the first step without moving the boss.
  if (dashTime < dashDuration) {
    Vec2 step = dashVelocity * Time::fixedDeltaTime();
    if (rb)
      rb->MovePosition(rb->position() + step);
    else
      gameObject().Translate(step);
    dashTime += Time::fixedDeltaTime();
  }
  if (dashTime >= dashDuration) EndDash();
}

// Undoes what StartDashing changed. The next dash is scheduled only here, so its charge time
// counts from the end of this one and two dashes cannot overlap by timer.
void ShadowBoss::EndDash() {
  dashing = false;
  if (animator_) animator_->SetBool("Dash", false);
  SetInvulnerable(false);
  if (agent) agent->SetEnabled(true);
  dontAllowChangeFacing = false;
  HideDashLine();
  ScheduleDash();
}

void ShadowBoss::SetInvulnerable(bool Invulnerable) {
  if (GameObject* h = hitBox_.get()) h->SetActive(!Invulnerable);
}

// ---- Teleport.

void ShadowBoss::ScheduleTeleport() {
  Invoke("ChargeTeleport", Random::Range(teleportMinChargeDuration, teleportMaxChargeDuration));
}

void ShadowBoss::ChargeTeleport() {
  teleportCharged = true;
  if (GameObject* g = glow_.get()) g->SetActive(true);
}

// Behind the player as seen from where the boss stood, turned by up to teleportMissDegree.
void ShadowBoss::Teleport() {
  teleportFrame_ = Time::frameCount();
  PlaySFX(teleportSfx);
  Vec2 from = gameObject().position();
  if (!teleportVfx.empty()) CopyPoolsOf(scene()).Take(teleportVfx, from);
  GameObject* p = player.get();
  Vec2 centre = p ? p->position() : from;
  Vec2 toPlayer = centre - from;
  Vec2 unit = toPlayer.SqrLength() > 0 ? toPlayer.Normalized() : Vec2{1, 0};
  // Carries on past the player along the line from the boss. From (0, 0) with the player at (3,
  // 0), radius 5 and no miss angle, the boss lands at (8, 0).
  Vec2 to = centre + unit.Rotated(Random::Range(-teleportMissDegree, teleportMissDegree)) * teleportRadius;
  PlaceAt(to);
  if (!teleportVfx.empty()) CopyPoolsOf(scene()).Take(teleportVfx, to);
  teleportCharged = false;
  if (GameObject* g = glow_.get()) g->SetActive(false);
  // The next charge is timed from the jump, so a charged teleport waits for a hit as long as it
  // takes, with no second charge pending.
  ScheduleTeleport();
}

// ---- Damage.

void ShadowBoss::GetDamage(float dmg, DamageType damageType) {
  if (dead) return;
  // The hit is used up by the jump: it returns before the base class can take any health.
  if (teleportCharged) {
    Teleport();
    return;
  }
  BossFight::GetDamage(dmg, damageType);
  // Checked after the base has lowered hp. With initHP 200 and 50 percent, 100 left does not start
  // the phase but 99 does; phase2 lets it happen once.
  if (!phase2 && !dead && hp < initHP * startPhase2WhenHpUnderPercent / 100) EnterPhase2();
}

// The push of the hit that set off a teleport is dodged with it.
void ShadowBoss::GetKnockBack(float knockBackPower, Vec2 knockBackDirection) {
  // Teleport clears teleportCharged, so a push that follows its hit is known by the frame number
  // instead.
  if (teleportCharged || teleportFrame_ == Time::frameCount() || dashing) return;
  BossFight::GetKnockBack(knockBackPower, knockBackDirection);
}

// ---- Frames.

// The boss moves in its late frame step; Enemy's chase is not used.
void ShadowBoss::Update() {}

void ShadowBoss::FixedUpdate() {
  BossFight::FixedUpdate();
  if (!dead && dashing) StepDash();
}

void ShadowBoss::Move() {
  GameObject* p = player.get();
  if (!p) return;
  moveTargetPos = keep_distance::Target(gameObject().position(), p->position(), currentAttackRadius);
  SetNavMeshTarget(moveTargetPos);
  if (animator_) animator_->SetFloat("MoveVelocity", agent ? agent->velocity().Length() : 0);
}

// The holder turns toward the player; on a body mirrored to face left the
// angle is taken from the other side.
void ShadowBoss::Aim() {
  GameObject* p = player.get();
  GameObject* h = holder_.get();
  if (!p || !h) return;
  Vec2 d = p->position() - h->position();
  if (d.SqrLength() <= 0) return;
  aimDirection = d.Normalized();
  float a = aimDirection.AngleDeg();
  // A player up and to the left at 135 degrees gives 180 - 135 = 45, which the mirrored body shows
  // as 135 again.
  h->SetLocalRotation(a < -90 || a > 90 ? 180 - a : a);
}

void ShadowBoss::LateUpdate() {
  if (dead) return;
  if (!dashing) Move();
  SetEnemySpriteDirection();
  Aim();
  GameObject* p = player.get();
  // The extra unit is slack: the boss tries to stand at currentAttackRadius, and small movements
  // around it should not stop the fire.
  fire = !dashing && p && Distance(gameObject().position(), p->position()) < currentAttackRadius + 1;
  OnSetShootCondition.Raise(fire);
  // Until the dash starts the line follows both boss and player. During the dash it stays as
  // StartDashing laid it.
  if (!dashing && p && dashLine_) PlaceDashLine(gameObject().position(), p->position() - gameObject().position());
}

void ShadowBoss::OnDestroy() {
  // The line is a pooled copy of its own, so the boss has to give it back when it goes.
  HideDashLine();
  BossFight::OnDestroy();
}

void ShadowBoss::HashState(StateHasher& h) const {
  BossFight::HashState(h);
  h.Add(dashing);
  h.Add(teleportCharged);
  h.Add(phase2);
  h.Add(currentAttackRadius);
}

}  // namespace rf
