// The stage banners in the real gameplay scene: the run controller finds
// them; the new stage's banner reads from the finished stage to the new one
// and plays through fade, slide, hold and fade; the endless mode's bonus
// banner shows a zero grant too; both stand still at time scale 0; they stay
// out of the state hash; and a template without a widget is a content error.
#include "run/stage_banners.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/content.h"
#include "platform/gui.h"
#include "platform/gui_widgets.h"
#include "platform/time.h"
#include "run/stage_bonus_notification.h"
#include "run/start_wave_notification.h"
#include "run_test_world.h"

namespace rf::testing {
namespace {

class StageBanners : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::SetTimeScale(1);
    // Three stages: the banner is read past the second.
    Json catalogue = SmallCatalogue();
    catalogue["Chapters"][0]["stages"].push_back(catalogue["Chapters"][0]["stages"][0]);
    world.SetCatalogue(catalogue);
    world.LoadGamePlay();
    world.player().pulseDamage = 0;
    world.player().driftRadius = 0;
    world.Frames(1);
    world.spawner().stopSpawn = true;  // the stage clock stands: no stage ends unless a test ends one
    wave = world.scene().FindObjectOfType<StartWaveNotification>(true);
    bonus = world.scene().FindObjectOfType<StageBonusNotification>(true);
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(bonus, nullptr);
  }
  void TearDown() override { Time::SetTimeScale(1); }

  gui::CanvasGroup& WavePanel() { return *wave->widgets.panel; }
  gui::CanvasGroup& BonusGroup() { return *bonus->widgets.group; }
  Vec2 NumbersAt() { return wave->widgets.textsParent->anchoredPosition; }

  RunWorld world;
  StartWaveNotification* wave = nullptr;
  StageBonusNotification* bonus = nullptr;
};

TEST_F(StageBanners, BothAreHiddenWhenTheRunStarts) {
  EXPECT_FALSE(WavePanel().gameObject().activeSelf());
  EXPECT_FALSE(BonusGroup().gameObject().activeSelf());
  EXPECT_FLOAT_EQ(BonusGroup().alpha, 0);
}

TEST_F(StageBanners, AfterTheFirstRestStopTheBannerReadsOneThenTwoAndPlaysThrough) {
  world.gm().StartNextStage();  // the run controller moves to stage index 1 and shows the banner
  ASSERT_TRUE(WavePanel().gameObject().activeSelf());
  EXPECT_EQ(wave->widgets.previousWaveText->text, "1");
  EXPECT_EQ(wave->widgets.currentWaveText->text, "2");
  EXPECT_EQ(NumbersAt(), wave->startPos);
  EXPECT_FLOAT_EQ(WavePanel().alpha, 0);

  world.Seconds(0.25);
  EXPECT_GT(WavePanel().alpha, 0.3f) << "fading in over fadeInTime";
  EXPECT_LT(WavePanel().alpha, 0.7f);
  EXPECT_EQ(NumbersAt(), wave->startPos) << "the numbers wait for the fade";
  world.Seconds(0.5);  // fade-in done, half the slide (moveSpeed 2: half a second)
  EXPECT_FLOAT_EQ(WavePanel().alpha, 1);
  Vec2 mid = NumbersAt();
  EXPECT_NE(mid, wave->startPos);
  EXPECT_NE(mid, wave->targetPos);
  world.Seconds(0.5);
  EXPECT_EQ(NumbersAt(), wave->targetPos);
  EXPECT_FLOAT_EQ(WavePanel().alpha, 1) << "holding for waitTime";
  ASSERT_TRUE(world.RunUntil([&] { return !WavePanel().gameObject().activeSelf(); }, 1.5));
  EXPECT_FLOAT_EQ(WavePanel().alpha, 0);

  world.gm().StartNextStage();
  EXPECT_EQ(wave->widgets.previousWaveText->text, "2");
  EXPECT_EQ(wave->widgets.currentWaveText->text, "3");
}

TEST_F(StageBanners, AnEndlessStageEndShowsTheBonusBannerEvenForZeroFlowers) {
  world.gm().isGameInfinity = true;
  ASSERT_EQ(world.catalogue().GetCurrentInifinityStageBonus(), 0) << "the small catalogue grants none";
  world.gm().EndOfStage();
  ASSERT_TRUE(BonusGroup().gameObject().activeSelf());
  EXPECT_EQ(bonus->widgets.bonusCountText->text, "0");
  world.Seconds(0.5);  // fadeSpeed 3: in after a third of a second
  EXPECT_FLOAT_EQ(BonusGroup().alpha, 1);
  world.Seconds(2.5);
  EXPECT_TRUE(BonusGroup().gameObject().activeSelf()) << "held for activatitionDuration";
  ASSERT_TRUE(world.RunUntil([&] { return !BonusGroup().gameObject().activeSelf(); }, 1.5));
  EXPECT_FLOAT_EQ(BonusGroup().alpha, 0);

  bonus->BonusSet(7);
  EXPECT_EQ(bonus->widgets.bonusCountText->text, "7");
  EXPECT_FLOAT_EQ(BonusGroup().alpha, 0) << "each grant fades in afresh";
}

TEST_F(StageBanners, AtTimeScaleZeroBothBannersStandStill) {
  struct Case {
    const char* name;
    std::function<void()> show;
    std::function<float()> alpha;
    std::function<bool()> shown;
  };
  const Case cases[] = {
      {"new stage", [&] { wave->Activate(); }, [&] { return WavePanel().alpha; },
       [&] { return WavePanel().gameObject().activeSelf(); }},
      {"bonus", [&] { bonus->BonusSet(3); }, [&] { return BonusGroup().alpha; },
       [&] { return BonusGroup().gameObject().activeSelf(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show();
    world.Seconds(0.1);
    Time::SetTimeScale(0);  // a dialogue opens
    world.Frames(1);        // the step the last frame worked out still shows
    float alpha = c.alpha();
    Vec2 numbers = NumbersAt();
    world.Seconds(5);
    EXPECT_FLOAT_EQ(c.alpha(), alpha);
    EXPECT_EQ(NumbersAt(), numbers);
    EXPECT_TRUE(c.shown());
    Time::SetTimeScale(1);
    world.Seconds(0.3);
    EXPECT_GT(c.alpha(), alpha) << "goes on where it stood";
    EXPECT_TRUE(world.RunUntil([&] { return !c.shown(); }, 6));
  }
}

TEST_F(StageBanners, ShowingThemLeavesTheStateHashAsItIs) {
  uint64_t before = world.engine().StateHash();
  wave->Activate();
  bonus->BonusSet(4);
  EXPECT_EQ(world.engine().StateHash(), before);
}

TEST_F(StageBanners, ATemplateWithoutAWidgetOfABannerIsAContentError) {
  using Value = Content::Value;
  const std::string path = Content::PathOf("Stage Banners", "templates");
  const Value shipped = Content::Load("Stage Banners", "templates");
  auto child = [](Value& node, const std::string& name) -> Value& {
    Value& children = node["children"];
    for (std::size_t i = 0; i < children.size(); ++i)
      if (children[i]["name"].AsString() == name) return children[i];
    ADD_FAILURE() << "the banner template has no child \"" << name << "\"";
    return node;
  };
  struct Case {
    std::function<void(Value&)> edit;
    std::string message;
  };
  const Case cases[] = {
      {[&](Value& j) { child(child(child(j, "Stage Banner"), "Numbers"), "Current Stage")["name"] = "Now"; },
       "children: no object \"Stage Banner/Numbers/Current Stage\""},
      {[&](Value& j) { child(j, "Bonus Banner")["components"] = Value::Parse(R"([{"type": "RectTransform"}])"); },
       "children: \"Bonus Banner\" has no CanvasGroup"},
      {[&](Value& j) { j["components"] = Value::Parse(R"([{"type": "Canvas"}])"); },
       "components: \"Stage Banners\" has no StartWaveNotification"},
  };
  for (const Case& c : cases) {
    Value broken = shipped;
    c.edit(broken);
    Templates::Register("Stage Banners", broken, path);
    try {
      BuildStageBanners(world.scene());
      ADD_FAILURE() << "expected a content error: " << c.message;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(path + ": " + c.message), std::string::npos) << e.what();
    }
  }
  Templates::Register("Stage Banners", shipped, path);
}

}  // namespace
}  // namespace rf::testing
