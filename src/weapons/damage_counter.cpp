#include "weapons/damage_counter.h"

#include <cstdio>
#include <string>

#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/render_data.h"
#include "platform/scene.h"
#include "platform/template_pool.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {

void DamageCounter::Tune(Tuner& t) {
  t("sortingLayerName", sortingLayerName)("yMoveSpeedMin", yMoveSpeedMin, Range{-1000, 1000})(
      "yMoveSpeedMax", yMoveSpeedMax, Range{-1000, 1000})("xMoveSpeedRandRange", xMoveSpeedRandRange, Range{0, 1000})(
      "lifeTime", lifeTime, Range{0, 60})("maxScale", maxScale, Range{0, 100})("textColor", textColor);
}

std::string DamageCounter::FormatDamage(float damage) {
  float rounded = RoundHalfEven(damage, 1);
  if (rounded == 0) rounded = 0;  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(rounded));
  std::string s = buf;
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

// Creation: the text goes on the damage numbers' drawing layer. The number
// only shows: it stays out of the state hash and draws from the show's stream.
void DamageCounter::Awake() {
  gameObject().SetShowOnly(true);
  if (auto* label = GetComponent<WorldText>()) {
    label->sortingLayerName = sortingLayerName;
    label->color = textColor;
  }
  Apply(Vec2{});
}

void DamageCounter::Setup(float Damage) {
  text = FormatDamage(Damage);
  if (auto* label = GetComponent<WorldText>()) label->text = text;
  xMoveSpeed = ShowRandom::Range(-xMoveSpeedRandRange, xMoveSpeedRandRange);
  yMoveSpeed = ShowRandom::Range(yMoveSpeedMin, yMoveSpeedMax);
  Apply(Vec2{});
  StartSequence("Pop", Pop());
}

void DamageCounter::Update() {
  gameObject().Translate(gameObject().TransformDirection(Vec2{xMoveSpeed, yMoveSpeed}) * Time::deltaTime());
}

Sequence DamageCounter::Pop() {
  float speed = lifeTime > 0 ? 1 / (lifeTime * 0.5f) : 1e6f;
  float t = 0;
  Apply(Vec2{});
  while (t < 1) {
    Apply(maxScale * Clamp01(t));
    t += Time::deltaTime() * speed * 2;
    co_await NextFrame();
  }
  co_await WaitSeconds{lifeTime * 0.25f};
  Apply(maxScale);
  t = 1;
  while (t > 0) {
    Apply(maxScale * t);
    t -= Time::deltaTime() * speed;
    co_await NextFrame();
  }
  ReleaseOrDestroy(pool, *this);
}

void DamageCounter::Apply(Vec2 scale) { gameObject().SetLocalScale(scale); }

}  // namespace rf
