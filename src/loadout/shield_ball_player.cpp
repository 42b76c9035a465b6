/*
 * Start links the shield to the player and the level manager, works out the first damage and
 * collects the ball pictures. From then on the physics step moves and turns the root, trigger
 * contacts deal the stored damage or end a shot, and the frame update only scales pictures. The
 * level-up listener is keyed by this component, and OnDestroy removes it by the same key.
 */
#include "loadout/shield_ball_player.h"

#include <cmath>

#include "common/tags.h"
#include "enemies/enemy_projectile.h"
#include "loadout/summon_strikes.h"
#include "platform/collider.h"
#include "platform/hash.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "player/player_level_manager.h"

namespace rf {

void ShieldBallPlayer::Tune(Tuner& t) {
  t("initDamage", initDamage, Range{0, 1e5})("damagePerLevelPercent", damagePerLevelPercent, Range{0, 1000})(
      "rotateSpeed", rotateSpeed, Range{-3600, 3600})("hitSound", hitSound)("pulseSpeed", pulseSpeed, Range{0, 100});
}

void ShieldBallPlayer::Start() {
  player = scene().FindObjectOfType<Player>();
  levelManager = scene().FindObjectOfType<PlayerLevelManager>();
  if (PlayerLevelManager* levels = levelManager.get()) levels->OnLevelUpEvent.Add(this, [this] { OnPlayerLevelUp(); });
  // The event reports only later level-ups, so the damage for the present level is worked out
  // here.
  OnPlayerLevelUp();
  for (GameObject* child : gameObject().children())
    if (GameObject* picture = child->GetComponent<Collider>() ? child->Find("Sprite") : nullptr)
      balls_.emplace_back(picture);
}

void ShieldBallPlayer::OnPlayerLevelUp() {
  int level = 0;
  if (PlayerLevelManager* levels = levelManager.get()) level = levels->currentLevel;
  // With initDamage 1 and 10 percent per level, level 5 gives 1 + 1 * 0.5 = 1.5; without a level
  // manager the level counts as 0.
  currentDamage = summons::LevelScaled(initDamage, damagePerLevelPercent, level);
}

void ShieldBallPlayer::FixedUpdate() {
  if (Player* p = player.get()) gameObject().SetPosition(p->gameObject().position());
  // The wrap at 360 keeps the angle small however long the shield turns; a negative rotateSpeed
  // turns it the other way.
  gameObject().SetLocalRotation(std::fmod(gameObject().localRotation() + rotateSpeed * Time::fixedDeltaTime(), 360.0f));
}

void ShieldBallPlayer::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(tags::kEnemyHitbox)) {
    IDamageable* target = FindDamageable(other);
    if (!target) return;
    target->GetDamage(currentDamage, DamageType::normal);
    PlaySoundClip(hitSound);
    return;
  }
  auto* shot = other.gameObject().GetComponentInParent<EnemyProjectile>();
  // A shot that has already ended or is inactive is passed over, so it is not destroyed again and
  // makes no sound.
  if (!shot || shot->Ended() || !shot->isActiveAndEnabled()) return;
  shot->DestroyObj();
  PlaySoundClip(hitSound);
}

// Only the look (the balls' pictures, not their colliders): the balls swell and shrink a little, one after the other.
void ShieldBallPlayer::Update() {
  // Wrapping at a full turn (2 pi) leaves the sine unbroken.
  pulse_ = std::fmod(pulse_ + Time::deltaTime() * pulseSpeed, 6.2831853f);
  for (size_t i = 0; i < balls_.size(); ++i)
    if (GameObject* b = balls_[i].get()) {
      // The scale runs between 0.88 and 1.12; 2.1 radians is about a third of a turn, so three
      // balls swell evenly spaced.
      float k = 1 + 0.12f * exact::Sin(pulse_ + 2.1f * static_cast<float>(i));
      b->SetLocalScale({k, k});
    }
}

void ShieldBallPlayer::OnDestroy() {
  if (PlayerLevelManager* levels = levelManager.get()) levels->OnLevelUpEvent.RemoveAll(this);
}

// pulse_ stays out of the hash because it drives only the look.
void ShieldBallPlayer::HashState(StateHasher& h) const { h.Add(currentDamage); }

}  // namespace rf
