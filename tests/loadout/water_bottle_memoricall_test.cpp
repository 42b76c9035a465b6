// The water bottle: taken before the ending was ever reached it shows the
// dialogue's shadow character, starts the ending music, plays its lines
// without the pitch change and then starts the ending; once the ending has
// been reached it plays nothing; a run without an ending goes on.
#include "loadout/water_bottle_memoricall.h"

#include <gtest/gtest.h>

#include "common/audio_player.h"
#include "loadout_fixture.h"
#include "run/run_opening.h"
#include "run/run_parts.h"

namespace rf::testing_loadout {
namespace {

// What was asked of the dialogue, the music and the ending, in order.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class EndingDialogue : public Component, public IDialogueManager {
  RF_COMPONENT(EndingDialogue)
 public:
  Then pending;
  void SetDialogs(const std::vector<std::string>& dialogs, bool changePitch, Then then) override {
    Calls().push_back("lines " + std::to_string(dialogs.size()) + (changePitch ? " pitch" : " same pitch"));
    pending = std::move(then);
  }
  void PlayChapterOpeningDialogs(int, Then then) override { then(); }
  void ShowShadowCharacter() override { Calls().push_back("shadow"); }
  void Finish() {
    Then then = std::move(pending);
    pending = nullptr;
    if (then) then();
  }
};

class EndingAudio : public Component, public IAudioPlayer {
  RF_COMPONENT(EndingAudio)
 public:
  void sfxPlayer(const std::string&, float) override {}
  void StartGameplayMusic(bool) override {}
  float GetCurrentMusicVolume() const override { return 1; }
  void SetMusicPitch(float, float) override {}
  void SetMusicVolume(float, float, float) override {}
  void StartEndingMusic() override { Calls().push_back("ending music"); }
};

class Ending : public Component, public IEndingManager {
  RF_COMPONENT(Ending)
 public:
  void StartEnding() override { Calls().push_back("ending"); }
};

class WaterBottleTest : public LoadoutTest {
 protected:
  void SetUp() override {
    LoadoutTest::SetUp();
    Calls().clear();
    StartRun();
    WithoutTheGamesDialogueBox();
    // The game's own ending too: each test brings its stand-in, or none.
    for (IEndingManager* ending : scene().FindObjectsOfType<IEndingManager>(true))
      if (auto* c = dynamic_cast<Component*>(ending)) Destroy(&c->gameObject());
    Step();
    dialogue = scene().CreateObject("Dialogue")->AddComponent<EndingDialogue>();
    // The game's own audio player steps aside for one that notes what it is asked.
    for (auto* audio : engine.persistentScene().FindObjectsOfType<IAudioPlayer>())
      if (auto* c = dynamic_cast<Component*>(audio)) c->gameObject().SetActive(false);
    engine.persistentScene().CreateObject("Ending Audio")->AddComponent<EndingAudio>();
    bottle = dynamic_cast<WaterBottleMemoricall*>(Memoricalls::Make("TEST_WATER_BOTTLE", "WaterBottleMemoricall"));
    ASSERT_NE(bottle, nullptr);
    bottle->dialogs = {"a", "b", "c"};
  }
  EndingDialogue* dialogue = nullptr;
  WaterBottleMemoricall* bottle = nullptr;
};

TEST_F(WaterBottleTest, BeforeTheEndingItPlaysTheEndingsLinesThenStartsTheEnding) {
  ASSERT_NE(dynamic_cast<EndingAudio*>(AudioPlayers::Find()), nullptr);
  scene().CreateObject("Ending")->AddComponent<Ending>();
  Take(bottle);
  Seconds(0.25);
  EXPECT_TRUE(Calls().empty());
  Seconds(0.1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"shadow", "ending music", "lines 3 same pitch"}));
  EXPECT_EQ(Time::timeScale(), 0);
  dialogue->Finish();
  EXPECT_EQ(Calls().back(), "ending");
  EXPECT_EQ(Time::timeScale(), 0) << "the ending takes over from here";
}

TEST_F(WaterBottleTest, OnceTheEndingWasReachedItPlaysNothing) {
  scene().CreateObject("Ending")->AddComponent<Ending>();
  PlayerPrefs::SetInt(prefs::kIsEndingAquierd, 1);
  Take(bottle);
  Seconds(1);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(bottle->HaveMemoricallCollected());
}

TEST_F(WaterBottleTest, ARunWithoutAnEndingGoesOnAfterTheLines) {
  Take(bottle);
  Seconds(0.4);
  EXPECT_EQ(Time::timeScale(), 0);
  dialogue->Finish();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"shadow", "ending music", "lines 3 same pitch"}));
  EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace rf::testing_loadout
