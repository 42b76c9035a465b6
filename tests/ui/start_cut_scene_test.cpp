// The opening cut-scene as the game builds it, in a scene at time scale 0
// (as the first run plays it): it runs on real time to its finish action,
// the caption and the sounds follow its steps, and the game stays stopped.
#include "ui/start_cut_scene.h"

#include "common/pref_keys.h"
#include "common/texts.h"
#include "menu_fixture.h"
#include "platform/gui_widgets.h"

namespace rf {
namespace {

using testing_menu::MenuTest;

class CutSceneTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    FirstLaunch();
    PlayerPrefs::SetFloat(prefs::kSfxVolume, 0.5f);
    LoadMenu();
    Templates::Instantiate(StartCutScene::kTemplate, {0, 0}, 0, nullptr, &scene());
    Step();
    cut = scene().FindObjectOfType<StartCutScene>(true);
    ASSERT_NE(cut, nullptr);
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60)); }
  StartCutScene* cut = nullptr;
};

TEST_F(CutSceneTest, ItRunsWhileTheTimeScaleIsZero) {
  Time::SetTimeScale(0);
  double gameTime = Time::time();
  int playedBefore = StartCutScene::cutScenesPlayed;
  int finished = 0;
  float scaleAtFinish = -1;
  cut->ActivateCutScene([&] {
    ++finished;
    scaleAtFinish = Time::timeScale();
  });
  EXPECT_TRUE(cut->playing);
  Seconds(3.5f);  // the caption comes up, the crowd grows
  auto* caption = Find("Text")->GetComponent<gui::Label>();
  EXPECT_TRUE(Shown("Cut Scene Panel"));
  EXPECT_EQ(caption->text, texts::Get(cut->captionText));
  EXPECT_GT(caption->color.a, 0.1f);
  EXPECT_NEAR(cut->crowdVolume, 0.5f * 2.5f / 5, 0.03f) << "a fraction of the effects volume";
  Seconds(9.5f);  // the missile falls; the second caption shows
  EXPECT_FALSE(Shown("Text"));
  EXPECT_TRUE(Shown("Second Section"));
  EXPECT_EQ(finished, 0);
  Seconds(8);
  EXPECT_EQ(finished, 0) << "still fading to white";
  Seconds(3);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(scaleAtFinish, 0) << "handed back as it was found";
  EXPECT_EQ(Time::time(), gameTime) << "no game time went by";
  EXPECT_EQ(cut->crowdVolume, 0);
  EXPECT_EQ(cut->effectsVolume, 0);
  EXPECT_FALSE(cut->playing);
  Seconds(1);
  EXPECT_FALSE(Shown("Cut Scene Panel"));
  EXPECT_EQ(StartCutScene::cutScenesPlayed, playedBefore + 1);
  Time::SetTimeScale(1);
}

TEST_F(CutSceneTest, LeavingTheSceneMidwayHandsTheTimeBack) {
  Time::SetTimeScale(1);
  int finished = 0;
  cut->ActivateCutScene([&] { ++finished; });
  Seconds(2);
  EXPECT_EQ(Time::timeScale(), 0);
  ASSERT_TRUE(engine.LoadScene("Demo"));
  Step();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace rf
