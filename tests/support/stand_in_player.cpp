/*
 * Plays a player's part with no input, driven by engine callbacks and named timers. Awake binds
 * three operation names to lambdas; Start, GetDamage and Die later schedule those names, so the
 * strings must match on both sides. Update moves the object, while the repeating Pulse deals
 * damage outward and GetDamage takes it inward, ending in Die. The dead and stopPlayer flags gate
 * all three.
 */
#include "support/stand_in_player.h"

#include <cmath>

#include "common/damageable.h"
#include "common/palette.h"
#include "common/tags.h"
#include "platform/collider.h"
#include "platform/hash.h"
#include "platform/physics.h"
#include "platform/render_data.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "run/enemy_spawner.h"
#include "run/game_manager.h"

namespace rf {

void StandInPlayer::Tune(Tuner& t) {
  t("maxHp", maxHp)("invulnerableTime", invulnerableTime)("pulseInterval", pulseInterval)("pulseRadius", pulseRadius)(
      "pulseDamage", pulseDamage)("driftRadius", driftRadius)("driftSpeed", driftSpeed)(
      "deathAnimeTime", deathAnimeTime)("itemDropsMultyplier", itemDropsMultyplier)(
      "crystalDropsMultyplier", crystalDropsMultyplier)("aditionalCrystalDrops", aditionalCrystalDrops);
}

void StandInPlayer::Awake() {
  BindOperation("Pulse", [this] { Pulse(); });
  BindOperation("EndOfInvulnerable", [this] { invulnerable = false; });
  BindOperation("EndOfDeathAnime", [this] {
    if (auto* gm = scene().FindObjectOfType<GameManager>()) gm->OnPlayerEnd();
  });
}

void StandInPlayer::Start() {
  hp = maxHp;
  home = gameObject().position();
  // The size is a diameter: a pulseRadius of 3.5 gives a ring 7 across. This replaces the size set
  // at build time, so a tuned radius is drawn correctly.
  if (GameObject* aura = gameObject().Find("PulseRange"))
    if (auto* ring = aura->GetComponent<SpriteRenderer>()) ring->size = Vec2{pulseRadius * 2, pulseRadius * 2};
  // The first pulse comes one full interval after the start; an interval of zero or less means no
  // pulses.
  if (pulseInterval > 0) InvokeRepeating("Pulse", pulseInterval, pulseInterval);
}

void StandInPlayer::Update() {
  // Returning before driftTime advances keeps the angle, so the drift resumes where it stopped
  // instead of jumping.
  if (dead || stopPlayer || driftRadius <= 0) return;
  driftTime += Time::deltaTime();
  float a = static_cast<float>(driftTime * driftSpeed);
  // Subtracting 1 from the cosine makes the offset zero at angle 0, so the drift begins exactly at
  // home. The circle's centre lies driftRadius to the left: with radius 2, half a turn puts the
  // object 4 left of home.
  gameObject().SetPosition(home + Vec2{std::cos(a) - 1, std::sin(a)} * driftRadius);
}

void StandInPlayer::GetDamage(float damage) {
  if (dead || stopPlayer || invulnerable || damage <= 0) return;
  hp -= damage;
  ++hitsTaken;
  if (hp <= 0) {
    hp = 0;
    Die();
    return;
  }
  if (invulnerableTime > 0) {
    invulnerable = true;
    Invoke("EndOfInvulnerable", invulnerableTime);
  }
}

void StandInPlayer::Pulse() {
  if (dead || stopPlayer) return;
  for (Collider* c : Physics::OverlapCircle(scene(), gameObject().position(), pulseRadius)) {
    if (!c->CompareTag(tags::kEnemyHitbox)) continue;
    // Damage is dealt per matching collider, and invulnerability does not hold pulses back.
    if (IDamageable* d = FindDamageable(*c)) d->GetDamage(pulseDamage, DamageType::normal);
  }
}

// As the player's death: the spawner stops, the pause button goes, enemies
// leave, and once the death has played the run ends.
void StandInPlayer::Die() {
  // Set first, so further hits return early and Die cannot run twice.
  dead = true;
  CancelInvoke("Pulse");
  if (auto* spawner = scene().FindObjectOfType<EnemySpawner>()) spawner->SetStopSpawn(true);
  if (auto* gm = scene().FindObjectOfType<GameManager>()) {
    gm->SetPauseMenuIntractabl(false);
    gm->EnemiesFallBack();
  }
  Invoke("EndOfDeathAnime", deathAnimeTime);
}

void StandInPlayer::HashState(StateHasher& h) const {
  h.Add(hp);
  h.Add(dead);
  h.Add(hitsTaken);
}

void BuildStandInPlayer(GameObject& root) {
  root.SetTag(tags::kPlayer);
  root.AddComponent<StandInPlayer>();
  auto* body = root.AddComponent<Rigidbody>();
  body->SetBodyType(BodyType::Kinematic);
  root.AddComponent<CircleCollider>()->radius = 0.4f;
  Scene& s = root.scene();
  GameObject* sprite = s.CreateObject("Sprite", &root);
  auto* look = sprite->AddComponent<SpriteRenderer>();
  look->shape = SpriteShape::Ring;
  look->innerRatio = 0.55f;
  look->size = Vec2{0.8f, 0.8f};
  look->color = palette::kPlayer;
  look->glow = 0.15f;
  look->sortingLayerName = "Player";
  // Start finds this child by name to resize it.
  GameObject* aura = s.CreateObject("PulseRange", &root);
  auto* ring = aura->AddComponent<SpriteRenderer>();
  ring->shape = SpriteShape::Ring;
  ring->innerRatio = 0.97f;
  ring->size = Vec2{7, 7};
  ring->color = palette::kPlayer.WithAlpha(0.18f);
  ring->sortingLayerName = "Floor";
  GameObject* hitbox = s.CreateObject("Hitbox", &root);
  hitbox->SetTag(tags::kPlayerHitbox);
  auto* hc = hitbox->AddComponent<CircleCollider>();
  hc->radius = 0.45f;
  hc->isTrigger = true;
  GameObject* collector = s.CreateObject("ItemCollector", &root);
  collector->SetTag(tags::kPlayerItemCollector);
  auto* cc = collector->AddComponent<CircleCollider>();
  cc->radius = 0.6f;
  cc->isTrigger = true;
}

void RegisterStandInPlayer() { Components::Register<StandInPlayer>(); }

}  // namespace rf
