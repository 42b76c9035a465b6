// The laser phantom's sweep: the warning zones (with active danger zones)
// first, then the beams grow, turn at laserRotateSpeedAnglePerSecond one way
// or the other, shrink, and the body turns back upright before the next
// charge. The beams hurt only while sweeping, each at most once every
// beamHitInterval seconds; durations of 0 make a phase last one frame.
#include "enemies/laser_phantom.h"

#include <gtest/gtest.h>

#include <cmath>

#include "enemies/danger_zone.h"
#include "shooter_world.h"

namespace rf::testing {
namespace {

using Phase = LaserPhantom::Phase;

// Each test owns one quiet scene and walks its phantom through the phases with RunUntilPhase,
// checking state at the moment each phase begins. The phases have to be awaited in the order the
// phantom goes through them: one that has already passed comes up again only in the next round.
class LaserPhantomTest : public ::testing::Test {
 protected:
  LaserPhantom& Laser(Vec2 offset) {
    LaserPhantom& e = w.Spawn<LaserPhantom>("Laser Phantom", offset);
    e.StopNavmMesh = true;
    // A short first charge lets the Warning phase begin well inside the 1 s that the first test
    // allows for it. Later charges take chargeTime.
    e.chargeLeft = 0.2f;
    return e;
  }
  // Returns false when the time runs out first, so callers assert on it. The limits they pass are
  // the phase's own duration plus a little slack for whole frames.
  bool RunUntilPhase(LaserPhantom& e, Phase p, double seconds) {
    return w.world.RunUntil([&] { return e.phase == p; }, seconds);
  }
  // An empty list gives false for either value of `on`, and so does a zone that is gone. A phantom
  // without zones therefore can't pass a check that its zones are off.
  static bool AllActive(const std::vector<Ref<DangerZone>>& zones, bool on) {
    for (const Ref<DangerZone>& z : zones)
      if (!z || z->active != on) return false;
    return !zones.empty();
  }
  ShooterWorld w;
};

TEST_F(LaserPhantomTest, WarnsThenHurtsOnlyWhileSweepingOncePerIntervalPerBeam) {
  struct Case {
    Vec2 at;  // the phantom, from the player
    float interval;
    int hits;
  };
  const Case cases[] = {
      {{5, 0}, 0.5f, 5},       // the player on a beam's line for 2.25 s: hurt at 0, 0.5, 1, 1.5 and 2 s
      {{0, -5}, 1, 3},         // on the other beam's line: at 0, 1 and 2 s
      {{3.5f, 3.5f}, 0.5f, 0}  // between the beams
  };
  StandInPlayer& player = w.world.player();
  player.invulnerableTime = 0;  // every hit counts
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "at " << c.at.x << ", " << c.at.y << " every " << c.interval << " s");
    LaserPhantom& e = Laser(c.at);
    // Without turning, the beams stay on their starting lines, so the number of hits depends only
    // on the interval and the duration.
    e.laserRotateSpeedAnglePerSecond = 0;
    e.beamHitInterval = c.interval;
    // The sweep ends between two hits for both intervals: after the hit at 2 s the next would come
    // at 2.5 s or at 3 s. A frame more or less can't change the count.
    e.lasersDuration = 2.25f;
    ASSERT_EQ(e.beams.size(), 2u);
    ASSERT_EQ(e.warnings.size(), 2u);
    // The player is shared by the cases and its count keeps growing, so each case looks at the
    // difference.
    int before = player.hitsTaken;
    ASSERT_TRUE(RunUntilPhase(e, Phase::Warning, 1));
    EXPECT_TRUE(e.warningObject->activeInHierarchy());
    EXPECT_TRUE(AllActive(e.warnings, true)) << "the warning zones are dangerous while they warn";
    EXPECT_FALSE(e.beams[0]->activeSelf());
    EXPECT_TRUE(e.dontAllowChangeFacing);
    ASSERT_TRUE(RunUntilPhase(e, Phase::Growing, e.warningDuration + 0.1));
    EXPECT_TRUE(AllActive(e.warnings, false));
    EXPECT_TRUE(e.beams[0]->activeSelf() && e.beams[1]->activeSelf());
    EXPECT_TRUE(AllActive(e.beamZones, true));
    EXPECT_EQ(player.hitsTaken, before) << "no harm while warning";
    ASSERT_TRUE(RunUntilPhase(e, Phase::Sweeping, e.laserActivatingDuration + 0.1));
    EXPECT_EQ(player.hitsTaken, before) << "no harm while growing";
    ASSERT_TRUE(RunUntilPhase(e, Phase::Shrinking, e.lasersDuration + 0.1));
    EXPECT_EQ(player.hitsTaken - before, c.hits) << "while sweeping";
    ASSERT_TRUE(RunUntilPhase(e, Phase::Charging, e.laserActivatingDuration + e.rotateBackToNormalDuration + 0.2));
    EXPECT_EQ(player.hitsTaken - before, c.hits) << "no harm while shrinking";
    EXPECT_FALSE(e.beams[0]->activeSelf());
    EXPECT_TRUE(AllActive(e.beamZones, false));
    // The phantom has to go before the next case, or its later sweeps would add to that case's
    // hits.
    Destroy(&e.gameObject());
    w.world.Frames(1);
  }
}

TEST_F(LaserPhantomTest, TheBeamsTurnAtTheirSpeedThenTheBodyTurnsBackAndChargesAgain) {
  LaserPhantom& e = Laser({5, 0});
  // Long enough that the sweep is still on after the second measured below, and short enough that
  // its rest and the shrinking fit in the 2 s allowed for RotatingBack.
  e.lasersDuration = 2;
  e.chargeTime = 0.5f;
  GameObject& body = *e.bodyObject;
  ASSERT_TRUE(RunUntilPhase(e, Phase::Sweeping, 4));
  float start = body.localRotation();
  w.world.Seconds(1);
  // rotateMultyplier carries the sign of the turn, so the check holds whichever way this sweep
  // goes.
  EXPECT_NEAR(body.localRotation() - start, e.laserRotateSpeedAnglePerSecond * e.rotateMultyplier, 1.5f);
  EXPECT_TRUE(e.beams[0]->activeSelf());
  ASSERT_TRUE(RunUntilPhase(e, Phase::RotatingBack, 2));
  EXPECT_NE(body.localRotation(), 0) << "still turned as the beams go";
  ASSERT_TRUE(RunUntilPhase(e, Phase::Charging, e.rotateBackToNormalDuration + 0.1));
  // An exact comparison: the turn back must end on 0 itself, not just near it.
  EXPECT_EQ(body.localRotation(), 0) << "upright again";
  EXPECT_FALSE(e.dontAllowChangeFacing);
  EXPECT_FALSE(e.laserCharged);
  ASSERT_TRUE(RunUntilPhase(e, Phase::Warning, e.chargeTime + 0.1)) << "the next sweep after chargeTime";
}

TEST_F(LaserPhantomTest, ZeroDurationsLastAFrameAndBothTurningWaysComeUp) {
  LaserPhantom& e = Laser({5, 0});
  e.chargeTime = 0.05f;
  // With these at 0 a round is about five single frames and a charge of 0.05 s, some 0.13 s at 60
  // frames a second. Forty rounds take about 5.5 s, well within the limit of 20 s.
  e.warningDuration = e.laserActivatingDuration = e.lasersDuration = e.rotateBackToNormalDuration = 0;
  int sweeps = 0, left = 0;
  Phase last = e.phase;
  w.world.RunUntil(
      [&] {
        // Counts only the step into Sweeping, so a sweep that is seen on several frames still
        // counts once.
        if (e.phase == Phase::Sweeping && last != Phase::Sweeping) {
          ++sweeps;
          left += e.rotateMultyplier > 0;
        }
        last = e.phase;
        Vec2 s = e.beams[0]->localScale();
        // Growing or turning by a share of a duration of 0 could divide by zero, and a NaN or
        // infinite scale or angle would show here on the frame it appears.
        EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
        EXPECT_TRUE(std::isfinite(e.bodyObject->localRotation()));
        return sweeps >= 40;
      },
      20);
  EXPECT_EQ(sweeps, 40);
  // With even odds 40 sweeps give 20 on average with a standard deviation of about 3.2. The
  // accepted 6 to 34 reach more than four deviations either way, so chance alone hardly ever fails
  // this.
  EXPECT_GT(left, 5) << "counter-clockwise about half the time";
  EXPECT_LT(left, 35) << "clockwise about half the time";
}

}  // namespace
}  // namespace rf::testing
