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

// A new number starts unseen (size 0) and drifts from the next pass on
// (this frame's, if it has not run yet). Its pop counts from the start of
// the frame less the delta of the moment (a fixed step's inside one), as if
// the pop's first step were taken at once. Its drift speeds are drawn x then
// y from the show's stream.
void DamageCounter::Show(Vec2 at, float damage, GameObject* in) {
  if (!showing_) return;
  if (parent.get() != in) parent = in ? Ref<GameObject>(in) : Ref<GameObject>();
  // The system's time at this frame's pass: now_ once it has run, else
  // now_ plus the frame's delta to come.
  bool passed = passFrame_ == Time::frameCount();
  double frameEnd = passed ? now_ : now_ + Time::Current().deltaTime;
  ParentFrame p = Frame();
  size_t k = Append();
  Number& n = ring_[k];
  n.local = p.has ? p.ToLocal(at) : at;
  float x = ShowRandom::Range(-xMoveSpeedRandRange, xMoveSpeedRandRange);
  float y = ShowRandom::Range(yMoveSpeedMin, yMoveSpeedMax);
  n.speed = {x, y};
  n.born = now_;
  double popFrom = frameEnd - Time::deltaTime();
  n.popLead = static_cast<float>(n.born - popFrom);
  Label& label = labels_[k];
  DamageText text = FormatDamage(damage);
  if (text.length <= sizeof label.text) {
    label.length = text.length;
    std::memcpy(label.text, text.chars, label.length);
  } else {
    label.length = 0;
    std::memcpy(label.text, &damage, sizeof damage);
  }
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

// The frame's pass: the system's time moves on and the numbers whose life
// has ended leave the front of the ring (all share one lifetime, so they end
// in the order they came).
void DamageCounter::Update() {
  passFrame_ = Time::frameCount();
  lastDt_ = Time::deltaTime();
  now_ += lastDt_;
  DropEndedFromFront();
}

// The pop grows at twice the shrink's pace up to full size, the hold keeps
// full size for lifeTime * 0.25, the shrink takes the rest of the life at
// `speed` a second.
float DamageCounter::SizeAt(float age) const {
  float speed = ShrinkSpeed();
  float pop = age * speed * 2;
  if (pop < 1) return pop > 0 ? pop : 0;
  float shrinkFrom = 1 / (speed * 2) + lifeTime * 0.25f;
  if (age < shrinkFrom) return 1;
  float left = 1 - (age - shrinkFrom) * speed;
  return left > 0 ? left : 0;
}

float DamageCounter::LifeEnd() const {
  float speed = ShrinkSpeed();
  return 1 / (speed * 2) + lifeTime * 0.25f + 1 / speed;
}

void DamageCounter::DropEndedFromFront() {
  float end = LifeEnd();
  while (count_ > 0 && PopAge(ring_[head_]) >= end) {
    head_ = (head_ + 1) & mask_;
    --count_;
  }
  if (count_ == 0) head_ = 0;
}

// The drift over the number's age, turned by the parent's direction, added
// in the world to where it came. A parent that neither moves, turns nor
// scales (the usual enemies' folder) leaves it a plain sum.
Vec2 DamageCounter::WorldAt(const Number& n, const ParentFrame& p) const {
  float age = static_cast<float>(now_ - n.born);
  if (!p.has || p.identity()) return n.local + n.speed * age;
  return p.ToWorld(n.local) + n.speed.Rotated(p.rotation) * age;
}

Vec2 DamageCounter::WorldPosition(const Number& n) const { return WorldAt(n, Frame()); }

float DamageCounter::DrawnScale(const Number& n) const { return Frame().scale.y * (maxScale.y * Size(n)); }

void DamageCounter::ForEachLine(Sink& sink) const {
  ParentFrame p = Frame();
  DamageText scratch;
  for (size_t i = 0; i < count_; ++i) {
    size_t k = (head_ + i) & mask_;
    const Number& n = ring_[k];
    float size = Size(n);
    if (size == 0) continue;
    sink.Draw({WorldAt(n, p), p.scale.y * (maxScale.y * size), TextOf(k, scratch)});
  }
}

}  // namespace rf
