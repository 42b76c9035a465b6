// The summoning memoricall kinds as registered: each, taken and let go,
// leaves no companion, no listener and no effect behind; and a run after
// one with companions starts with none.
#include "loadout/loadout_register.h"

#include <functional>

#include "loadout/frost_bird.h"
#include "loadout/hot_zone.h"
#include "loadout/lightning.h"
#include "loadout/shield_ball_player.h"
#include "platform/copy_pools.h"
#include "summons_fixture.h"
#include "weapons/weapon.h"

namespace rf::testing_loadout {
namespace {

struct KindCase {
  const char* kind;
  // The companions of the kind alive now.
  std::function<int(SummonsTest&)> companions;
  // What makes the kind act (nothing for those that act by being held).
  std::function<void(Player&)> provoke;
};

class KindsTest : public SummonsTest {
 protected:
  int Strikes() { return Count<Lightning>() - CopyPoolsOf(scene()).IdleCount("Lightning"); }
};

TEST_F(KindsTest, LettingASummoningMemoricallGoRemovesItsCompanion) {
  auto fireAll = [](Player& p) {
    for (int i = 0; i < 10; ++i) p.GetCurrentWeapon()->OnFireEvent.Raise();
  };
  const KindCase cases[] = {
      {"BrokenCameraMemoricall", [](SummonsTest& t) { return t.Count<HotZone>(); }, nullptr},
      {"BrokenEggMemoricall", [](SummonsTest& t) { return t.Count<FrostBird>(); }, nullptr},
      {"OldBallMemoricall", [](SummonsTest& t) { return t.Count<ShieldBallPlayer>(); }, nullptr},
      {"BrokenMirrorMemoricall", nullptr, [](Player& p) { p.OnPlayerHpDecrease.Raise(); }},
      {"MushroomMemoricall", nullptr, fireAll},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    StartRun();  // a run of its own: the slots have room
    auto* levels = scene().FindObjectOfType<PlayerLevelManager>();
    MakeDummy({2, 0});
    const float view = player().currentViewSize;
    const size_t levelListeners = levels->OnLevelUpEvent.size();
    Memoricall* memo = Summon(c.kind);
    auto alive = [&] {
      if (c.companions) return c.companions(*this);
      c.provoke(player());
      Step();
      return Strikes();
    };
    EXPECT_EQ(alive(), 1) << "held, it acts";
    Seconds(2);  // strikes over
    memo->OnMemoricallDeactivate();
    Seconds(5);  // a bird flies off first
    EXPECT_EQ(alive(), 0) << "let go, nothing of it is left";
    EXPECT_EQ(levels->OnLevelUpEvent.size(), levelListeners) << "no listener of a gone companion";
    EXPECT_FLOAT_EQ(player().currentViewSize, view);
  }
}

// Companions belong to their run's scene: the next run starts without them
// and the same memoricall summons afresh there.
TEST_F(KindsTest, ANewRunStartsWithoutTheLastRunsCompanions) {
  StartRun();
  Memoricall* camera = Summon("BrokenCameraMemoricall");
  Memoricall* mushroom = Summon("MushroomMemoricall");
  Summon("OldBallMemoricall");
  const float view = player().currentViewSize;
  engine.LoadScene("GamePlay");
  Step(10);
  EXPECT_EQ(Count<HotZone>(), 0);
  EXPECT_EQ(Count<ShieldBallPlayer>(), 0);
  Take(camera);
  Take(mushroom);
  Step();
  EXPECT_EQ(Count<HotZone>(), 1);
  EXPECT_FLOAT_EQ(player().currentViewSize, view) << "the view is drawn in once, not twice";
  Dummy* d = MakeDummy({2, 0});
  for (int i = 0; i < 10; ++i) player().GetCurrentWeapon()->OnFireEvent.Raise();
  Seconds(0.1);
  EXPECT_EQ(d->hits, 1) << "the new run's pool strikes";
}

}  // namespace
}  // namespace rf::testing_loadout
