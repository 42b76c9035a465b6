// The dialogue box in the menu scene as the game builds it, against a real
// preference file: lines one by one on Next (a key press, as the keyboard
// or the gamepad gives it, and a click), the music's pitch, and the time
// scale handed back exactly once, also when a second dialogue is chained
// from the first one's finish action and when the scene is left meanwhile.
#include "ui/dialogue_manager.h"

#include "common/texts.h"
#include "menu_fixture.h"
#include "platform/audio.h"
#include "ui/audio_manager.h"

namespace rf {
namespace {

using testing_menu::MenuTest;

class DialogueTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    FirstLaunch();
    LoadMenu();
    Step(120);  // the menu's own pitch move is over
  }
  DialogueManager& Box() {
    DialogueManager* dm = DialogueManager::Instance.get();
    EXPECT_NE(dm, nullptr);
    return *dm;
  }
  // Waits for the box to fade in, then presses Confirm (the focus is on Next).
  void Next() {
    Step(30);
    Press(Key::Confirm);
  }
};

TEST_F(DialogueTest, AOneLineDialogueEndsOnTheFirstNext) {
  int finished = 0;
  Box().SetDialogs({"dialogue.start.1"}, false, [&] { ++finished; });
  Step(30);
  EXPECT_TRUE(TakesInput("Dialogue Panel"));
  EXPECT_EQ(Box().CurrentText(), texts::Get("dialogue.start.1"));
  Press(Key::Confirm);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Box().Playing());
  Step(30);
  EXPECT_FALSE(Shown("Dialogue Panel")) << "faded out";
  Press(Key::Confirm);
  EXPECT_EQ(finished, 1) << "a press after the end runs nothing again";
}

TEST_F(DialogueTest, LinesGoOneByOneOnAClickOfNext) {
  int finished = 0;
  Box().SetDialogs({"dialogue.start.1", "dialogue.start.2", "dialogue.start.3"}, false, [&] { ++finished; });
  Step(30);
  for (int line = 0; line < 3; ++line) {
    EXPECT_EQ(Box().CurrentIndex(), line);
    EXPECT_EQ(Box().CurrentText(), texts::Get("dialogue.start." + std::to_string(line + 1)));
    EXPECT_EQ(finished, 0);
    MouseClick("Next Dialog Button");
  }
  EXPECT_EQ(finished, 1);
}

TEST_F(DialogueTest, AnEmptyDialogueFinishesAtOnceAndNeverShows) {
  int finished = 0;
  Box().SetDialogs({}, true, [&] { ++finished; });
  EXPECT_EQ(finished, 1);
  Step(10);
  EXPECT_FALSE(Shown("Dialogue Panel"));
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(DialogueTest, ThePitchDropsOnlyForADialogueThatAsks) {
  for (bool change : {false, true}) {
    SCOPED_TRACE(change ? "with the pitch change" : "without");
    AudioManager::Instance->SetMusicPitch(0.95f, 100);
    Step(2);
    ASSERT_NEAR(AudioPlayer::musicPitch(), 0.95f, 1e-4);
    Box().SetDialogs({"dialogue.start.1"}, change, [] {});
    Step(120);
    EXPECT_NEAR(AudioPlayer::musicPitch(), change ? Box().dialogMusicPitch : 0.95f, 1e-3);
    Press(Key::Confirm);
    Step(120);
    EXPECT_NEAR(AudioPlayer::musicPitch(), change ? 1.0f : 0.95f, 1e-3) << "left alone without the change";
  }
}

// The time scale while the box shows and after, in the ways a dialogue ends.
TEST_F(DialogueTest, TheTimeScaleComesBackExactlyOnce) {
  struct Case {
    const char* name;
    float before;  // the game's time scale when the dialogue starts
    bool chain;    // the finish action starts a second dialogue
  };
  for (const Case& c : {Case{"a dialogue in play", 1, false}, Case{"a dialogue at a stopped game", 0, false},
                        Case{"a second dialogue chained from the finish", 1, true}}) {
    SCOPED_TRACE(c.name);
    Time::SetTimeScale(c.before);
    int ends = 0;
    float inFinish = -1;
    Box().SetDialogs({"dialogue.start.1"}, true, [&] {
      ++ends;
      inFinish = Time::timeScale();
      if (c.chain) Box().SetDialogs({"dialogue.start.2"}, false, [&] { ++ends; });
    });
    Step(5);
    EXPECT_EQ(Time::timeScale(), 0);
    Next();
    EXPECT_EQ(inFinish, c.before) << "handed back before the finish action runs";
    if (c.chain) {
      EXPECT_EQ(Time::timeScale(), 0) << "the chained dialogue holds the game";
      EXPECT_TRUE(Box().Playing());
      Step(60);
      EXPECT_TRUE(Shown("Dialogue Panel")) << "the box stays up for the second";
      EXPECT_EQ(Box().CurrentText(), texts::Get("dialogue.start.2"));
      Next();
    }
    EXPECT_EQ(ends, c.chain ? 2 : 1);
    EXPECT_EQ(Time::timeScale(), c.before);
    Time::SetTimeScale(1);
    Step(60);
    EXPECT_EQ(Time::timeScale(), 1) << "nothing comes back later";
    EXPECT_EQ(TimeHold::Count(), 0);
  }
}

// Also when the caller had stopped the game for the dialogue (as the run
// controller does): its finish action, which would start the game again,
// went with the scene.
TEST_F(DialogueTest, LeavingTheSceneWhileALineShowsHandsTheTimeBack) {
  for (float before : {1.0f, 0.0f}) {
    SCOPED_TRACE(before);
    LoadMenu();
    Time::SetTimeScale(before);
    int finished = 0;
    Box().SetDialogs({"dialogue.start.1", "dialogue.start.2"}, true, [&] { ++finished; });
    Step(5);
    ASSERT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(engine.LoadScene("Demo"));
    Step();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(TimeHold::Count(), 0);
    EXPECT_EQ(finished, 0) << "the finish action belonged to the scene that went";
    EXPECT_EQ(DialogueManager::Instance.get(), nullptr);
  }
}

TEST_F(DialogueTest, ASecondCopyDestroysItself) {
  DialogueManager* first = DialogueManager::Instance.get();
  Templates::Instantiate(DialogueManager::kTemplate, {0, 0}, 0, nullptr, &scene());
  Step();
  EXPECT_EQ(DialogueManager::Instance.get(), first);
  EXPECT_EQ(scene().FindObjectsOfType<DialogueManager>(true).size(), 1u);
}

}  // namespace
}  // namespace rf
