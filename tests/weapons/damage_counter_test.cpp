// The damage numbers as one system, made from the real "Damage Counter"
// template: the text of a value, the pop, hold and shrink of a number and
// its lifetime, the drift turned by the parent, the cap (oldest first), the
// setting read only when told, what the renderer is handed, and no
// allocation over warm frames while numbers keep coming.
#include "weapons/damage_counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"
#include "support/allocation_counter/allocation_counter.h"

namespace rf::testing {
namespace {

TEST(DamageCounterText, OneDecimalHalfToEvenNoTrailingZeros) {
  struct Case {
    float damage;
    const char* text;
  };
  for (Case c :
       {Case{7, "7"}, Case{2.25f, "2.2"}, Case{2.75f, "2.8"}, Case{0.04f, "0"}, Case{4.25f, "4.2"}, Case{4.75f, "4.8"},
        Case{3, "3"}, Case{12.5f, "12.5"}, Case{0, "0"}, Case{-0.0f, "0"}, Case{1234.56f, "1234.6"}, Case{-3, "-3"},
        Case{-2.25f, "-2.2"}, Case{12345678.0f, "12345678"}, Case{123456792.0f, "123456792"},
        Case{1e10f, "10000000000"}, Case{3e38f, "300000000549775575777803994281145270272"}})
    EXPECT_EQ(DamageCounter::FormatDamage(c.damage).view(), c.text) << c.damage;
}

// The scene's numbers from the real template, switched on, with a recording
// of what the renderer would be handed.
class NumbersTest : public CombatWorld {
 protected:
  void SetUp() override {
    PlayerPrefs::SetInt("DAMAGE_COUNTER_ACTIVATION", 1);
    numbers = Templates::Instantiate("Damage Counter", {}, 0, nullptr, &scene())->GetComponent<DamageCounter>();
    ASSERT_NE(numbers, nullptr);
    Frames(1);
  }
  struct Drawn {
    Vec2 position;
    float scale;
    std::string text;
  };
  struct Recorder final : WorldTextLines::Sink {
    std::vector<Drawn> lines;
    void Draw(const WorldTextLines::Line& l) override { lines.push_back({l.position, l.scale, std::string(l.text)}); }
  };
  std::vector<Drawn> DrawnNow() {
    Recorder r;
    numbers->ForEachLine(r);
    return r.lines;
  }
  // The one number shown (the test shows one at a time).
  const DamageCounter::Number* Only() {
    const DamageCounter::Number* only = nullptr;
    numbers->ForEachNumber([&](const DamageCounter::Number& n, std::string_view) { only = &n; });
    return numbers->shownCount() == 1 ? only : nullptr;
  }
  DamageCounter* numbers = nullptr;
};

TEST_F(NumbersTest, TheTemplateTunesTheNumbersAndTheirLook) {
  EXPECT_FLOAT_EQ(numbers->lifeTime, 1.2f);
  EXPECT_EQ(numbers->maxScale, (Vec2{1, 1}));
  EXPECT_TRUE(numbers->gameObject().showOnly()) << "out of the state hash";
  auto* label = numbers->GetComponent<WorldText>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->lines, numbers) << "the numbers draw through the template's text";
  EXPECT_EQ(label->sortingLayerName, "DamageNumbers");
  EXPECT_EQ(label->color, numbers->textColor);
  EXPECT_TRUE(numbers->showing()) << "the setting was on when the numbers were made";
}

// Frame by frame: the pop grows by the frame's share of half the life, twice
// over, up to full size; the hold keeps full size for a quarter of the life;
// the shrink takes half the life; then the number is gone. The renderer gets
// the text at maxScale.y times the size.
TEST_F(NumbersTest, ANumberPopsHoldsShrinksAndIsGoneAfterItsLife) {
  struct Case {
    float lifeTime;
    Vec2 maxScale;
    double frameSeconds;
  };
  for (Case c : {Case{1.2f, {1, 1}, 1.0 / 60}, Case{3, {0.5f, 0.75f}, 1.0 / 60}, Case{1.2f, {2, 2}, 1.0 / 30}}) {
    SCOPED_TRACE(c.lifeTime);
    numbers->lifeTime = c.lifeTime;
    numbers->maxScale = c.maxScale;
    Frames(1, c.frameSeconds);
    numbers->Show({0, 0}, 4.75f, nullptr);
    ASSERT_NE(Only(), nullptr);
    EXPECT_EQ(numbers->Size(*Only()), 0) << "it starts unseen";
    EXPECT_TRUE(DrawnNow().empty());
    float dt = static_cast<float>(c.frameSeconds), speed = 1 / (c.lifeTime * 0.5f);
    std::vector<float> sizes;
    while (const DamageCounter::Number* n = Only()) {
      Frames(1, c.frameSeconds);
      if (!(n = Only())) break;
      float size = numbers->Size(*n);
      sizes.push_back(size);
      auto drawn = DrawnNow();
      ASSERT_EQ(drawn.size(), size > 0 ? 1u : 0u);
      if (drawn.empty()) continue;
      EXPECT_EQ(drawn[0].text, "4.8");
      EXPECT_FLOAT_EQ(drawn[0].scale, c.maxScale.y * size);
      ASSERT_LT(sizes.size(), 1000u);
    }
    size_t i = 0;
    for (; i + 1 < sizes.size() && sizes[i + 1] > sizes[i]; ++i) EXPECT_NEAR(sizes[i], (i + 1) * dt * speed * 2, 1e-4);
    EXPECT_EQ(sizes[i], 1) << "the pop ends at full size";
    size_t held = i;
    for (; i + 1 < sizes.size() && sizes[i + 1] == sizes[i]; ++i) {}
    EXPECT_NEAR((i - held) * dt, c.lifeTime * 0.25f, dt * 1.5f) << "the hold";
    EXPECT_EQ(sizes[i], 1) << "full size as the shrink begins";
    ASSERT_LT(i + 2, sizes.size());
    EXPECT_GT(sizes[i] - sizes[i + 1], 0);
    EXPECT_LE(sizes[i] - sizes[i + 1], dt * speed + 1e-4) << "the shrink's first step, part of a frame";
    for (++i; i + 1 < sizes.size() && sizes[i + 1] > 0; ++i) EXPECT_NEAR(sizes[i] - sizes[i + 1], dt * speed, 1e-4);
    EXPECT_NEAR(sizes.size() * dt, c.lifeTime, dt * 3) << "gone after its life";
    EXPECT_EQ(numbers->shownCount(), 0);
  }
}

// Each number drifts at speeds drawn from the show's stream within the tuned
// ranges, x then y; in a parent's space the drift turns with the parent and
// the number's size scales with it.
TEST_F(NumbersTest, NumbersDriftAtTheirOwnSpeedTurnedByTheParent) {
  struct Case {
    Vec2 parentAt;
    float parentTurn;
    Vec2 parentScale;
  };
  GameObject* folder = scene().CreateObject("Enemies");
  for (Case c : {Case{{0, 0}, 0, {1, 1}}, Case{{3, -2}, 90, {2, 0.5f}}}) {
    SCOPED_TRACE(c.parentTurn);
    folder->SetLocalPosition(c.parentAt);
    folder->SetLocalRotation(c.parentTurn);
    folder->SetLocalScale(c.parentScale);
    numbers->lifeTime = 3;
    for (int k = 0; k < 10; ++k) {
      Rng before = ShowRandom::Current();
      float x = before.Range(-numbers->xMoveSpeedRandRange, numbers->xMoveSpeedRandRange);
      float y = before.Range(numbers->yMoveSpeedMin, numbers->yMoveSpeedMax);
      numbers->Show({5, 5}, 1, folder);
      const DamageCounter::Number* n = Only();
      ASSERT_NE(n, nullptr);
      EXPECT_EQ(n->speed, (Vec2{x, y})) << "x then y from the show's stream";
      EXPECT_LE(std::fabs(x), numbers->xMoveSpeedRandRange);
      EXPECT_GE(y, numbers->yMoveSpeedMin);
      EXPECT_LE(y, numbers->yMoveSpeedMax);
      EXPECT_NEAR(Distance(numbers->WorldPosition(*n), {5, 5}), 0, 1e-4);
      Frames(60);  // one second: grown, holding
      n = Only();
      ASSERT_NE(n, nullptr);
      Vec2 moved = numbers->WorldPosition(*n) - Vec2{5, 5};
      Vec2 expect = Vec2{x, y}.Rotated(c.parentTurn);
      EXPECT_NEAR(moved.x, expect.x, 0.05f);
      EXPECT_NEAR(moved.y, expect.y, 0.05f);
      EXPECT_NEAR(numbers->DrawnScale(*n), c.parentScale.y * numbers->maxScale.y, 0.06f);
      Frames(114);
      EXPECT_EQ(numbers->shownCount(), 1) << "still there 2.9 s after it came";
      Frames(12);
      EXPECT_EQ(numbers->shownCount(), 0) << "gone about 3 s after it came";
    }
  }
}

TEST_F(NumbersTest, PastTheCapTheOldestGoesFirst) {
  numbers->maxShown = 4;
  for (int i = 1; i <= 6; ++i) numbers->Show({0, 0}, static_cast<float>(i), nullptr);
  Frames(30);
  std::string texts;
  for (const Drawn& d : DrawnNow()) texts += d.text;
  EXPECT_EQ(texts, "3456") << "oldest first, in the order they came";
  EXPECT_EQ(numbers->shownCount(), 4);
  EXPECT_EQ(numbers->shownTotal(), 6);
}

TEST_F(NumbersTest, ACapBelowOneIsAnErrorNamingTheObjectAndOneIsUsed) {
  scene().SuspendAwake();
  GameObject* o = scene().CreateObject("Bad Numbers");
  o->AddComponent<WorldText>();
  auto* bad = o->AddComponent<DamageCounter>();
  bad->maxShown = 0;
  log::SetCapture(true);
  scene().ResumeAwake();
  log::SetCapture(false);
  auto lines = log::Captured();
  log::ClearCaptured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"Bad Numbers\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("maxShown must be at least 1, not 0"), std::string::npos) << lines[0];
  EXPECT_EQ(bad->maxShown, 1);
  bad->Show({0, 0}, 1, nullptr);
  bad->Show({0, 0}, 2, nullptr);
  EXPECT_EQ(bad->shownCount(), 1);
}

TEST_F(NumbersTest, TheSettingIsReadWhenMadeAndWhenToldOfAChange) {
  numbers->Show({0, 0}, 1, nullptr);
  PlayerPrefs::SetInt("DAMAGE_COUNTER_ACTIVATION", 0);
  numbers->Show({0, 0}, 2, nullptr);
  EXPECT_EQ(numbers->shownTotal(), 2) << "a change of the store alone is not read";
  DamageCounter::SettingChanged(scene());
  EXPECT_FALSE(numbers->showing());
  Rng before = ShowRandom::Current();
  numbers->Show({0, 0}, 3, nullptr);
  EXPECT_EQ(numbers->shownTotal(), 2) << "off: no new number";
  EXPECT_EQ(ShowRandom::Current().StateHash(), before.StateHash()) << "and no draws";
  EXPECT_EQ(numbers->shownCount(), 2) << "the ones shown run out their life";
  Frames(90);
  EXPECT_EQ(numbers->shownCount(), 0);
  PlayerPrefs::SetInt("DAMAGE_COUNTER_ACTIVATION", 1);
  DamageCounter::SettingChanged(scene());
  numbers->Show({0, 0}, 4, nullptr);
  EXPECT_EQ(numbers->shownCount(), 1);
}

// Long and short texts alike are handed over without building a string, and
// neither a number coming nor a frame passing allocates once the ring has
// grown to what the fight shows at once.
TEST_F(NumbersTest, WarmFramesAllocateNothingWhileNumbersKeepComing) {
  struct Counter final : WorldTextLines::Sink {
    size_t lines = 0, chars = 0;
    void Draw(const WorldTextLines::Line& l) override {
      ++lines;
      chars += l.text.size();
    }
  } counter;
  GameObject* folder = scene().CreateObject("Enemies");
  auto frame = [&](int f) {
    for (int k = 0; k < 20; ++k) numbers->Show({static_cast<float>(k), 0}, k % 2 ? 1e15f : 2.25f * k, folder);
    Frames(1);
    if (f % 10 == 0) numbers->ForEachLine(counter);
  };
  for (int f = 0; f < 200; ++f) frame(f);  // longer than a number's life
  rf::testing_alloc::AllocationCounter::Start(4);
  for (int f = 0; f < 300; ++f) frame(f);
  EXPECT_EQ(rf::testing_alloc::AllocationCounter::Stop(), 0) << rf::testing_alloc::AllocationCounter::Traces();
  EXPECT_GT(numbers->shownCount(), 20 * 60);
  EXPECT_GT(counter.lines, 0u);
  EXPECT_GT(counter.chars, counter.lines * 2);
}

}  // namespace
}  // namespace rf::testing
