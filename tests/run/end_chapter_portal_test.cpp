// The chapter's end portal in a real gameplay scene: it grows to its size in
// two seconds of game time and stands still while time stands still; the
// player's hitbox walking in, also while it grows, ends the run once through
// the portal, with the carried crystals banked first.
#include "run/end_chapter_portal.h"

#include <gtest/gtest.h>

#include "common/pref_keys.h"
#include "platform/time.h"
#include "run/run_menus.h"
#include "run_test_world.h"

namespace rf::testing {
namespace {

// Stands in for the result screen: counts the results it is handed.
class PortalResult : public Component, public IResultScreen {
  RF_COMPONENT(PortalResult)
 public:
  int calls = 0;
  RunResult last{};
  void FadeIn(float, float) override {}
  void SetLoserProperties(const RunResult& r) override {
    ++calls;
    last = r;
  }
};

class EndChapterPortalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Components::Register<PortalResult>();
    PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
    PlayerPrefs::SetInt(prefs::kMenuTutorialPassed, 1);
    world.LoadQuietGamePlay(600, 600);
  }
  // A portal placed `offset` away from the player.
  EndChapterPortal& Place(Vec2 offset) {
    Vec2 at = world.player().gameObject().position() + offset;
    GameObject* o = Templates::Instantiate("End Chapter Portal", at, 0, nullptr, &world.scene());
    return *o->GetComponent<EndChapterPortal>();
  }
  RunWorld world;
};

TEST_F(EndChapterPortalTest, GrowsInTwoSecondsAndStandsStillWithTime) {
  EndChapterPortal& portal = Place({8, 0});  // out of the player's reach
  GameObject& o = portal.gameObject();
  world.Frames(1);
  EXPECT_LT(o.localScale().x, 0.02f) << "it starts from nothing";
  world.Seconds(1);
  EXPECT_NEAR(o.localScale().x, 0.5f, 0.02f);
  EXPECT_EQ(o.localScale().x, o.localScale().y);
  GameObject* ring = o.Find("Middle Swirl");
  ASSERT_NE(ring, nullptr);
  Time::SetTimeScale(0);
  world.Frames(1);  // the frame already under way ran on the old scale
  float scale = o.localScale().x, turn = ring->localRotation();
  world.Seconds(3);
  EXPECT_EQ(o.localScale().x, scale) << "no growth while time stands still";
  EXPECT_EQ(ring->localRotation(), turn) << "nor any turning";
  EXPECT_TRUE(portal.growing());
  Time::SetTimeScale(1);
  world.Seconds(1.1);
  EXPECT_FALSE(portal.growing());
  EXPECT_EQ(o.localScale().x, portal.targetScaleMultiplier) << "two seconds of game time in all";
  EXPECT_NE(ring->localRotation(), turn) << "its rings turn";
  EXPECT_FALSE(world.gm().runEnded) << "nobody walked in";
}

TEST_F(EndChapterPortalTest, WalkingInWhileItGrowsEndsTheRunOnceWithTheCrystalsBanked) {
  auto* result = world.scene().CreateObject("Result")->AddComponent<PortalResult>();
  GameManager& gm = world.gm();
  gm.GetCrystal(7);
  int banked = PlayerPrefs::GetInt(prefs::kCrystalNumber);
  EndChapterPortal& portal = Place({4, 0});
  world.Seconds(0.6);
  ASSERT_TRUE(portal.growing());
  world.player().gameObject().SetPosition(portal.gameObject().position());
  world.Frames(3);
  EXPECT_TRUE(portal.growing()) << "it was still growing";
  EXPECT_GE(portal.entries(), 1);
  EXPECT_TRUE(gm.runEnded);
  EXPECT_TRUE(gm.onEndGame);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kCrystalNumber), banked + 7) << "the carried crystals are banked";
  // Out and in again: the run is over already.
  world.player().gameObject().SetPosition(portal.gameObject().position() + Vec2{6, 0});
  world.Frames(3);
  world.player().gameObject().SetPosition(portal.gameObject().position());
  world.Frames(3);
  gm.OnGoToPortal();
  EXPECT_EQ(result->calls, 1) << "one result";
  EXPECT_TRUE(result->last.endGame) << "the chapter's end";
  EXPECT_EQ(result->last.lostCrystals, 0) << "nothing carried is lost";
  EXPECT_EQ(result->last.extractedCrystals, 7);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kCrystalNumber), banked + 7) << "banked once";
  EXPECT_EQ(PlayerPrefs::GetInt("OneCHAPTER_FINISHED"), 0) << "the result screen's end button marks the chapter";
}

// Without a result screen to show (none in the scene) the portal marks the chapter finished itself.
// A final memoricall taken twice (two holders, or a taking repeated) opens
// one portal: the run has one way out.
TEST_F(EndChapterPortalTest, ARunPlacesItsPortalOnce) {
  world.gm().OnGetFinalMemoricall();
  world.gm().OnGetFinalMemoricall();
  world.Frames(1);
  EXPECT_EQ(world.scene().FindObjectsOfType<EndChapterPortal>().size(), 1u);
}

TEST_F(EndChapterPortalTest, WithoutAResultScreenThePortalMarksTheChapterFinished) {
  EndChapterPortal& portal = Place({4, 0});
  world.Seconds(2.5);
  world.player().gameObject().SetPosition(portal.gameObject().position());
  world.Frames(3);
  EXPECT_TRUE(world.gm().runEnded);
  EXPECT_EQ(PlayerPrefs::GetInt("OneCHAPTER_FINISHED"), 1);
}

}  // namespace
}  // namespace rf::testing
