#include "loadout/scarecrow.h"

#include <algorithm>
#include <cmath>

#include "common/tags.h"
#include "enemies/enemy.h"
#include "platform/collider.h"
#include "platform/hash.h"
#include "platform/physics.h"
#include "platform/render_data.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {
namespace {
// How strongly the weakness ring shows between spreads, and as one goes out.
constexpr float kRestAlpha = 0.18f, kFlashAlpha = 0.7f;
}  // namespace

void Scarecrow::Tune(Tuner& t) {
  t("bodyObject", bodyObject)("weaknessVfx", weaknessVfx)("scaleChangeSpeed", scaleChangeSpeed, Range{-1000, 1000})(
      "targetScale", targetScale, Range{0, 100})("initRotation", initRotation, Range{-360, 360})(
      "targetRotation", targetRotation, Range{-360, 360})("effectChargeTime", effectChargeTime, Range{0.05, 600})(
      "effectRadius", effectRadius, Range{0, 100})("weaknessDamageEffectPercent", weaknessDamageEffectPercent,
                                                   Range{0, 1000})(
      "weaknessEffectDuration", weaknessEffectDuration, Range{0, 600})("effectSound", effectSound)("riseSound",
                                                                                                   riseSound);
}

void Scarecrow::CheckParts(std::vector<std::string>& problems) const {
  NeedChild(*this, "bodyObject", bodyObject, problems);
  NeedChild(*this, "weaknessVfx", weaknessVfx, problems);
}

void Scarecrow::Setup(float scarecrowDuration) {
  StartScaleChange(false);
  if (GameObject* body = bodyObject.empty() ? nullptr : gameObject().Find(bodyObject))
    initBodyScale = body->localScale();
  if (GameObject* ring = weaknessVfx.empty() ? nullptr : gameObject().Find(weaknessVfx)) {
    ring->SetLocalScale({effectRadius, effectRadius});
    if (auto* r = ring->GetComponent<SpriteRenderer>()) r->color.a = kRestAlpha;
  }
  InvokeRepeating("SpreadEffect", 0.5f, effectChargeTime);
  Invoke("OnScarecrowEnd", scarecrowDuration);
  PlaySoundClip(riseSound);
}

// The delayed calls of Setup call these by name.
void Scarecrow::Awake() {
  BindOperation("SpreadEffect", [this] { SpreadEffect(); });
  BindOperation("OnScarecrowEnd", [this] { OnScarecrowEnd(); });
}

// The sway: the body leans and squashes between its rest and targetScale.
void Scarecrow::Update() {
  GameObject* body = bodyObject.empty() ? nullptr : gameObject().Find(bodyObject);
  if (!body) return;
  float f = std::min(std::fabs(exact::Sin(static_cast<float>(Time::time()) * scaleChangeSpeed)), 1.0f);
  body->SetLocalScale(initBodyScale + (targetScale - initBodyScale) * f);
  body->SetLocalRotation(initRotation + (targetRotation - initRotation) * f);
}

// Every enemy whose hitbox is in reach is weakened.
void Scarecrow::SpreadEffect() {
  GameObject* ring = weaknessVfx.empty() ? nullptr : gameObject().Find(weaknessVfx);
  if (ring) StartSequence("RingFlash", RingFlash());
  Vec2 center = ring ? ring->position() : gameObject().position();
  for (Collider* c : Physics::OverlapCircle(scene(), center, effectRadius)) {
    if (!c->CompareTag(tags::kEnemyHitbox)) continue;
    GameObject* parent = c->gameObject().parent();
    if (Enemy* enemy = parent ? parent->GetComponent<Enemy>() : nullptr)
      enemy->GetWeaknessEffect(weaknessDamageEffectPercent, weaknessEffectDuration);
  }
  PlaySoundClip(effectSound);
}

void Scarecrow::OnScarecrowEnd() { StartScaleChange(true); }

void Scarecrow::StartScaleChange(bool ending) {
  destroy = ending;
  StartSequence("ScaleChange", ScaleChange());
}

// Snaps to where it starts (full size when ending, nothing when growing) and
// moves to the other end at 2 a second; an ending scarecrow is then gone.
Sequence Scarecrow::ScaleChange() {
  float target = destroy ? 0.0f : 1.0f;
  float scale = destroy ? 1.0f : 0.0f;
  gameObject().SetLocalScale({scale, scale});
  while (scale != target) {
    co_await NextFrame();
    float step = 2 * Time::deltaTime();
    scale = scale < target ? std::min(target, scale + step) : std::max(target, scale - step);
    gameObject().SetLocalScale({scale, scale});
  }
  if (destroy) {
    CancelInvoke();
    Destroy(&gameObject());
  }
}

// The ring flares up and fades back to its faint rest over half a second.
Sequence Scarecrow::RingFlash() {
  GameObject* ring = gameObject().Find(weaknessVfx);
  auto* r = ring ? ring->GetComponent<SpriteRenderer>() : nullptr;
  if (!r) co_return;
  for (float t = 0; t < 1; t += Time::deltaTime() * 2) {
    r->color.a = kFlashAlpha + (kRestAlpha - kFlashAlpha) * t;
    co_await NextFrame();
  }
  r->color.a = kRestAlpha;
}

void Scarecrow::HashState(StateHasher& h) const {
  h.Add(gameObject().position());
  h.Add(gameObject().localScale());
  h.Add(destroy);
}

}  // namespace rf
