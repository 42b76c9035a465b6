#include "weapons/damage_counter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/pref_keys.h"
#include "platform/log.h"
#include "platform/numbers.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {

namespace {
constexpr size_t kFirstRing = 256;
}  // namespace

void DamageCounter::Tune(Tuner& t) {
  t("sortingLayerName", sortingLayerName)("yMoveSpeedMin", yMoveSpeedMin, Range{-1000, 1000})(
      "yMoveSpeedMax", yMoveSpeedMax, Range{-1000, 1000})("xMoveSpeedRandRange", xMoveSpeedRandRange, Range{0, 1000})(
      "lifeTime", lifeTime, Range{0, 60})("maxScale", maxScale, Range{0, 100})("textColor", textColor)(
      "maxShown", maxShown, Range{1, 1000000});
}

// Whole amounts (most hits) are written digit by digit; the rest go through
// the decimal rounding and printf, which give the same text for whole amounts.
DamageText DamageCounter::FormatDamage(float damage) {
  DamageText out;
  if (damage == std::trunc(damage) && std::fabs(damage) < 1e9f) {
    long long whole = static_cast<long long>(damage);
    char digits[12];
    int n = 0;
    unsigned long long u = whole < 0 ? static_cast<unsigned long long>(-whole) : static_cast<unsigned long long>(whole);
    do {
      digits[n++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u);
    if (whole < 0) out.chars[out.length++] = '-';
    while (n) out.chars[out.length++] = digits[--n];
    return out;
  }
  float rounded = RoundHalfEven(damage, 1);
  if (rounded == 0) rounded = 0;  // no "-0"
  int n = std::snprintf(out.chars, sizeof out.chars, "%.1f", static_cast<double>(rounded));
  size_t len = n < 0 ? 0 : std::min(static_cast<size_t>(n), sizeof out.chars - 1);
  if (len >= 2 && out.chars[len - 2] == '.' && out.chars[len - 1] == '0') len -= 2;
  out.length = static_cast<uint8_t>(len);
  return out;
}

// Creation, when the scene starts: the numbers draw through this object's
// WorldText, on the damage numbers' layer in the tuned colour, and the
// setting is read. The object only shows: it stays out of the state hash.
void DamageCounter::Awake() {
  gameObject().SetShowOnly(true);
  if (auto* label = GetComponent<WorldText>()) {
    label->sortingLayerName = sortingLayerName;
    label->color = textColor;
    label->text.clear();
    label->lines = this;
    label_ = Ref<WorldText>(label);
  }
  if (maxShown < 1) {
    log::Error("DamageCounter on \"" + gameObject().name() + "\": maxShown must be at least 1, not " +
               std::to_string(maxShown) + "; 1 is used");
    maxShown = 1;
  }
  ring_.resize(kFirstRing);
  labels_.resize(kFirstRing);
  mask_ = ring_.size() - 1;
  SetShowing(PlayerPrefs::GetInt(prefs::kDamageCounterActivation) == 1);
}

void DamageCounter::OnDestroy() {
  if (WorldText* label = label_.get()) label->lines = nullptr;
}

void DamageCounter::SettingChanged(Scene& scene) {
  bool on = PlayerPrefs::GetInt(prefs::kDamageCounterActivation) == 1;
  for (DamageCounter* numbers : scene.FindObjectsOfType<DamageCounter>(true)) numbers->SetShowing(on);
}

// A new number starts unseen (size 0) with the first step of its pop taken
// at once, with the delta of the moment (a fixed step's inside one); its
// drift speeds are drawn x then y from the show's stream.
void DamageCounter::Show(Vec2 at, float damage, GameObject* in) {
  if (!showing_) return;
  if (parent.get() != in) parent = in ? Ref<GameObject>(in) : Ref<GameObject>();
  long long frame = Time::frameCount();
  if (passFrame_ != frame && newFrame_ != frame) {  // the first to come before this frame's pass
    newFrame_ = frame;
    newFrom_ = total_;
  }
  ParentFrame p = Frame();
  size_t k = Append();
  Number& n = ring_[k];
  n.local = p.has ? p.ToLocal(at) : at;
  float x = ShowRandom::Range(-xMoveSpeedRandRange, xMoveSpeedRandRange);
  float y = ShowRandom::Range(yMoveSpeedMin, yMoveSpeedMax);
  n.speed = {x, y};
  float speed = lifeTime > 0 ? 1 / (lifeTime * 0.5f) : 1e6f;
  n.size = 0;
  n.t = Time::deltaTime() * speed * 2;
  n.phase = Phase::Pop;
  Label& label = labels_[k];
  DamageText text = FormatDamage(damage);
  if (text.length <= sizeof label.text) {
    label.length = text.length;
    std::memcpy(label.text, text.chars, label.length);
  } else {
    label.length = 0;
    std::memcpy(label.text, &damage, sizeof damage);
  }
  ++live_;
  ++total_;
}

std::string_view DamageCounter::TextOf(size_t k, DamageText& scratch) const {
  const Label& label = labels_[k];
  if (label.length > 0) return {label.text, label.length};
  float damage;
  std::memcpy(&damage, label.text, sizeof damage);
  scratch = FormatDamage(damage);
  return scratch.view();
}

// The slot of a new number at the ring's end.
size_t DamageCounter::Append() {
  size_t cap = static_cast<size_t>(std::max(1, maxShown));  // (a later change of the tuning is held to 1 too)
  while (count_ >= cap) {                                   // the oldest goes first
    if (ring_[head_].phase != Phase::Gone) --live_;
    head_ = (head_ + 1) & mask_;
    --count_;
  }
  if (count_ == ring_.size()) Grow();
  ++count_;
  return (head_ + count_ - 1) & mask_;
}

// Doubles the rings, the numbers kept in order from their start.
void DamageCounter::Grow() {
  std::vector<Number> bigger(ring_.size() * 2);
  std::vector<Label> biggerLabels(ring_.size() * 2);
  for (size_t i = 0; i < count_; ++i) {
    bigger[i] = ring_[(head_ + i) & mask_];
    biggerLabels[i] = labels_[(head_ + i) & mask_];
  }
  ring_.swap(bigger);
  labels_.swap(biggerLabels);
  head_ = 0;
  mask_ = ring_.size() - 1;
}

DamageCounter::ParentFrame DamageCounter::Frame() const {
  ParentFrame p;
  if (GameObject* o = parent.get()) {
    p.has = true;
    p.position = o->position();
    p.rotation = o->rotation();
    p.scale = o->lossyScale();
  }
  return p;
}

// As GameObject::TransformPoint and InverseTransformPoint of the parent.
Vec2 DamageCounter::ParentFrame::ToWorld(Vec2 local) const {
  return position + Vec2{local.x * scale.x, local.y * scale.y}.Rotated(rotation);
}

Vec2 DamageCounter::ParentFrame::ToLocal(Vec2 world) const {
  Vec2 v = (world - position).Rotated(-rotation);
  return {scale.x != 0 ? v.x / scale.x : v.x, scale.y != 0 ? v.y / scale.y : v.y};
}

// One pass over every number: its drift, then one step of its pop, hold or
// shrink, all with the frame's delta.
void DamageCounter::Update() {
  long long frame = Time::frameCount();
  passFrame_ = frame;
  if (count_ == 0) return;
  ParentFrame p = Frame();
  float speed = lifeTime > 0 ? 1 / (lifeTime * 0.5f) : 1e6f;
  Tick tick;
  tick.dt = Time::deltaTime();
  tick.popStep = tick.dt * speed * 2;
  tick.shrinkStep = tick.dt * speed;
  tick.hold = lifeTime * 0.25f;
  tick.now = Time::time();
  // The newest numbers, come in this frame before this pass, only drift.
  size_t fresh = newFrame_ == frame ? static_cast<size_t>(std::min<long long>(total_ - newFrom_, count_)) : 0;
  size_t stepped = count_ - fresh;
  // A parent that neither moves, turns nor scales (the usual enemies'
  // folder) leaves the drift a plain sum, exactly as the round trip gives it.
  const ParentFrame* through = p.has && !p.identity() ? &p : nullptr;
  for (size_t i = 0; i < count_; ++i) {
    Number& n = ring_[(head_ + i) & mask_];
    if (n.phase == Phase::Gone) continue;
    if (through)
      Drift(n, *through, tick.dt);
    else
      n.local = n.local + n.speed * tick.dt;
    if (i >= stepped) continue;
    Step(n, tick);
    if (n.phase == Phase::Gone) --live_;
  }
  DropGoneFromFront();
}

// The drift: a world move along the speeds turned by the parent's direction.
void DamageCounter::Drift(Number& n, const ParentFrame& p, float dt) {
  Vec2 move = n.speed.Rotated(p.rotation) * dt;
  n.local = p.ToLocal(p.ToWorld(n.local) + move);
}

// One frame of a number's life: the pop grows it by popStep a frame while
// under full size (drawn at the size before the step); the hold keeps the
// last size until `hold` seconds have passed; the shrink starts at full size
// and takes shrinkStep a frame; the frame after it reaches 0 it is gone.
void DamageCounter::Step(Number& n, const Tick& tick) {
  switch (n.phase) {
    case Phase::Pop:  // up to maxScale at twice the shrink's pace, then the hold
      if (n.t < 1) {
        n.size = Clamp01(n.t);
        n.t += tick.popStep;
      } else {
        n.phase = Phase::Hold;
        n.holdUntil = tick.now + tick.hold;
      }
      break;
    case Phase::Hold:  // at the size of the last pop step; full size as the shrink begins
      if (tick.now >= n.holdUntil) {
        n.phase = Phase::Shrink;
        n.size = 1;
        n.t = 1 - tick.shrinkStep;
      }
      break;
    case Phase::Shrink:
      if (n.t > 0) {
        n.size = n.t;
        n.t -= tick.shrinkStep;
      } else {
        n.phase = Phase::Gone;
      }
      break;
    case Phase::Gone:
      break;
  }
}

void DamageCounter::DropGoneFromFront() {
  while (count_ > 0 && ring_[head_].phase == Phase::Gone) {
    head_ = (head_ + 1) & mask_;
    --count_;
  }
  if (count_ == 0) head_ = 0;
}

Vec2 DamageCounter::WorldPosition(const Number& n) const {
  ParentFrame p = Frame();
  return p.has ? p.ToWorld(n.local) : n.local;
}

float DamageCounter::DrawnScale(const Number& n) const { return Frame().scale.y * (maxScale.y * n.size); }

void DamageCounter::ForEachLine(Sink& sink) const {
  ParentFrame p = Frame();
  DamageText scratch;
  for (size_t i = 0; i < count_; ++i) {
    size_t k = (head_ + i) & mask_;
    const Number& n = ring_[k];
    if (n.phase == Phase::Gone || n.size == 0) continue;
    Vec2 at = p.has ? p.ToWorld(n.local) : n.local;
    sink.Draw({at, p.scale.y * (maxScale.y * n.size), TextOf(k, scratch)});
  }
}

}  // namespace rf
