#pragma once
// The floating numbers that show the damage enemies have just taken, all of
// them in one system: one object per gameplay scene, made from the "Damage
// Counter" template, keeps every number shown as a plain record in a ring
// (oldest first) and hands them to its WorldText to be drawn in one pass. A
// number pops up to maxScale, holds for lifeTime * 0.25, shrinks away and is
// gone; it drifts at its own speed, x in +-xMoveSpeedRandRange and y in
// [yMoveSpeedMin, yMoveSpeedMax], turned by the parent's direction. A number
// keeps only where and when it came: its position and size are worked out
// from its age when it is drawn or asked, so a frame touches only the
// numbers whose life ends (all share one lifetime: the ring is in order of
// their end). Nothing is allocated per number or per frame once the ring has
// grown to what the fight needs.
//
// It only shows: its object is left out of the state hash
// (GameObject::showOnly) and the drift speeds come from ShowRandom, so
// whether the numbers are on never changes a run.
//
// The setting ("DAMAGE_COUNTER_ACTIVATION" = 1: on) is read when the system
// is made (the scene's start) and again only when it is told the setting
// changed (SettingChanged, or SetShowing with the new value).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/render_data.h"
#include "platform/vec2.h"

namespace rf {

class Scene;

// The text of a damage value in a fixed buffer (long enough for any float).
struct DamageText {
  char chars[48];
  uint8_t length = 0;
  std::string_view view() const { return {chars, length}; }
};

class DamageCounter : public Component, public WorldTextLines {
  RF_COMPONENT(DamageCounter)
 public:
  // Tuning values.
  std::string sortingLayerName = "DamageNumbers";
  float yMoveSpeedMin = 1.5f, yMoveSpeedMax = 2.5f;
  float xMoveSpeedRandRange = 1;
  float lifeTime = 3;
  Vec2 maxScale{0.5f, 0.5f};
  Color textColor{1, 0.95f, 0.6f, 1};
  // The most numbers shown at once; one more lets the oldest go first. Far
  // above what a stage shows (the 2,000-enemy horde keeps about 32,000).
  int maxShown = 65536;
  // Where the numbers live: their positions are kept in this object's space
  // and their drift is turned by its direction. Null: the world. Every
  // number shares it; Show sets it.
  Ref<GameObject> parent;

  // One number shown, in 32 bytes (its text sits in a ring of its own,
  // read only when drawn).
  struct Number {
    Vec2 local;     // where it came, in the parent's space
    Vec2 speed;     // drift, units per second before the parent's turn
    double born;    // the system's time it came; its drift's age counts from it
    float popLead;  // how far its pop's age runs ahead of its drift's
  };

  // A number for `damage` at world position `at`, living in the space of
  // `in` (the enemies' folder; null: the world). Nothing while the numbers are off.
  void Show(Vec2 at, float damage, GameObject* in);
  // The setting as it is now; off stops new numbers, the ones shown run out their life.
  void SetShowing(bool on) { showing_ = on; }
  bool showing() const { return showing_; }
  // Reads the setting once and passes it to the scene's damage numbers:
  // whatever changes the setting (the debug key, the options) calls this.
  static void SettingChanged(Scene& scene);

  // The numbers shown now, and since the system was made.
  int shownCount() const { return static_cast<int>(count_); }
  long long shownTotal() const { return total_; }
  // The numbers shown, oldest first, with their text: fn(number, text).
  template <class Fn>
  void ForEachNumber(Fn&& fn) const {
    for (size_t i = 0; i < count_; ++i) {
      size_t k = (head_ + i) & mask_;
      DamageText scratch;
      fn(ring_[k], TextOf(k, scratch));
    }
  }
  // World position, share of maxScale and scale (y) of a number as drawn now.
  Vec2 WorldPosition(const Number& n) const;
  float Size(const Number& n) const { return SizeAt(PopAge(n)); }
  float DrawnScale(const Number& n) const;

  // The text of a damage value: one decimal, an exact half to the even
  // neighbour, no trailing zeros (4.25 -> "4.2", 4.75 -> "4.8", 3 -> "3").
  static DamageText FormatDamage(float damage);

  void Tune(Tuner& t) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // WorldTextLines: every number, oldest first.
  void ForEachLine(Sink& sink) const override;

 private:
  // The parent's transform, taken once for all numbers.
  struct ParentFrame {
    bool has = false;
    Vec2 position, scale{1, 1};
    float rotation = 0;
    bool identity() const { return position == Vec2{} && rotation == 0 && scale == Vec2{1, 1}; }
    Vec2 ToWorld(Vec2 local) const;
    Vec2 ToLocal(Vec2 world) const;
  };
  ParentFrame Frame() const;
  // Where a number is drawn: where it came plus its drift over its age.
  Vec2 WorldAt(const Number& n, const ParentFrame& p) const;
  // The age its pop, hold and shrink go by: as of the frame before the
  // latest pass, so a number is drawn at the size it had before the step.
  float PopAge(const Number& n) const { return static_cast<float>(now_ - lastDt_ - n.born) + n.popLead; }
  // The share of maxScale at a pop age, and the pop age it is gone at.
  float SizeAt(float age) const;
  float LifeEnd() const;
  // The shrink's pace, a size a second (the pop runs at twice it).
  float ShrinkSpeed() const { return lifeTime > 0 ? 1 / (lifeTime * 0.5f) : 1e6f; }
  // The text of the number in slot k; a long one is written into `scratch`.
  std::string_view TextOf(size_t k, DamageText& scratch) const;
  size_t Append();
  void Grow();
  void DropEndedFromFront();

  // The text of a number: kept when it fits (every hit short of 15
  // characters), else its damage is kept in the first bytes and written out
  // when drawn.
  struct Label {
    char text[15];
    uint8_t length;  // 0: the damage is kept instead
  };
  // Two rings of one capacity, a power of two; they grow only to a new most numbers at once.
  std::vector<Number> ring_;
  std::vector<Label> labels_;
  size_t head_ = 0, count_ = 0, mask_ = 0;
  long long total_ = 0;
  // The system's own time (the sum of the passes' deltas) and the latest
  // pass's delta; whether this frame's pass has run.
  double now_ = 0;
  float lastDt_ = 0;
  long long passFrame_ = -1;
  bool showing_ = false;
  Ref<WorldText> label_;
};

}  // namespace rf
