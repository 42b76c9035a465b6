// The audio player and the first launch: settings a fresh install starts
// with, one audio player across scenes, smooth pitch moves, and the music's
// fade-in at the start of a run.
#include "ui/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../run/run_test_world.h"
#include "common/shop_manager.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/templates.h"
#include "platform/time.h"

namespace rf {
namespace {

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs = PrefStore::InMemory();
    PlayerPrefs::SetStore(prefs.get());
    RegisterAudioAndSettings();
    engine.RegisterScene("S", [](Scene& s) {
      Templates::Instantiate("First Start", {0, 0}, 0, nullptr, &s);
      Templates::Instantiate("Audio Manager", {0, 0}, 0, nullptr, &s);
    });
  }
  void TearDown() override { PlayerPrefs::SetStore(nullptr); }
  std::unique_ptr<PrefStore> prefs;
  Engine engine{1};
};

TEST_F(AudioManagerTest, AFreshInstallStartsWithDefaultSettingsAndCrystalsOnce) {
  engine.LoadScene("S");
  EXPECT_EQ(PlayerPrefs::GetInt("FIRST_START"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("CRYSTAL_NUMBER"), 100);
  EXPECT_EQ(PlayerPrefs::GetFloat("MUSIC_VOLUME"), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("SFX_VOLUME"), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("DAMAGE_COUNTER_ACTIVATION"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("CAMERA_SHAKE_ACTIVITION"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("AUTO_AIM_ACTIVATION"), 0);
  // The display's size, not the window's: without a window the display reads 1920 x 1080.
  EXPECT_EQ(PlayerPrefs::GetInt("WIDTH_RESOLATION"), 1920);
  EXPECT_EQ(PlayerPrefs::GetInt("HEIGHT_RESOLATION"), 1080);
  PlayerPrefs::SetInt("CRYSTAL_NUMBER", 7);
  PlayerPrefs::SetFloat("SFX_VOLUME", 0.3f);
  engine.LoadScene("S");  // a later start changes nothing
  EXPECT_EQ(PlayerPrefs::GetInt("CRYSTAL_NUMBER"), 7);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX_VOLUME"), 0.3f);
}

// A first launch from before batches could be killed after "FIRST_START"
// and before the rest: each later start puts back a default that is
// missing, and leaves alone every key that is there.
TEST_F(AudioManagerTest, ALaterStartPutsBackMissingDefaultsOnly) {
  engine.LoadScene("S");
  const std::string gun = ShopManager::Instance().GetAllNormalWeapon().at(0).ID + "IS_UNLOCKED";
  ASSERT_EQ(PlayerPrefs::GetInt(gun), 1);
  for (const char* key : {"CRYSTAL_NUMBER", "MUSIC_VOLUME", "CAMERA_SHAKE_ACTIVITION"}) PlayerPrefs::DeleteKey(key);
  PlayerPrefs::DeleteKey(gun);
  PlayerPrefs::SetFloat("SFX_VOLUME", 0.25f);
  PlayerPrefs::SetInt("DAMAGE_COUNTER_ACTIVATION", 0);
  engine.LoadScene("S");
  EXPECT_EQ(PlayerPrefs::GetInt("CRYSTAL_NUMBER", -1), 100);
  EXPECT_EQ(PlayerPrefs::GetFloat("MUSIC_VOLUME", -1), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("CAMERA_SHAKE_ACTIVITION", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(gun, -1), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("SFX_VOLUME"), 0.25f) << "a key that is there stays as it is";
  EXPECT_EQ(PlayerPrefs::GetInt("DAMAGE_COUNTER_ACTIVATION", -1), 0);
}

TEST_F(AudioManagerTest, OneAudioPlayerLivesAcrossScenes) {
  engine.LoadScene("S");
  Ref<AudioManager> first = AudioManager::Instance;
  ASSERT_TRUE(first);
  engine.LoadScene("S");  // the new scene brings a second copy, which goes
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(first);
  EXPECT_EQ(AudioManager::Instance.get(), first.get());
  EXPECT_EQ(engine.FindObjectsOfType<AudioManager>().size(), 1u);
}

TEST_F(AudioManagerTest, PitchMovesOnRealTimeAndAMoveToTheCurrentPitchEndsAtOnce) {
  engine.LoadScene("S");
  engine.Frame(1.0 / 60);
  AudioManager& audio = *AudioManager::Instance;
  AudioPlayer::SetMusicPitch(1);
  audio.SetMusicPitch(1, 0.5f);
  EXPECT_FALSE(audio.IsSequenceRunning("pitch"));
  Time::SetTimeScale(0);  // paused: the move still runs
  audio.SetMusicPitch(0.9f, 0.5f);
  EXPECT_LT(AudioPlayer::musicPitch(), 1.0f) << "the first step is taken in the frame of the call";
  engine.RunFrames(6);  // 0.1 s at 0.5 per second: 0.05 moved
  EXPECT_NEAR(AudioPlayer::musicPitch(), 0.9f + 0.05f - 0.5f / 60, 1e-3);
  engine.RunFrames(60);
  EXPECT_FLOAT_EQ(AudioPlayer::musicPitch(), 0.9f);
  EXPECT_FALSE(audio.IsSequenceRunning("pitch"));
  Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(AudioManager::SmoothStep(0.5f, 1.0f, 0.6f), 1.0f);
  EXPECT_FLOAT_EQ(AudioManager::SmoothStep(0.5f, 0.0f, 0.2f), 0.3f);
}

// The start of a run (the run controller's start, in the real gameplay
// scene) fades the gameplay track in from silence to the track's own volume
// at the run's musicVolumeLerpSpeed per real second, paused or not: for the
// first run, and for a run that follows one whose music was faded out at its
// end, wholly or only partly.
TEST(RunMusicTest, TheRunStartFadesFromSilenceToTheTracksOwnVolume) {
  struct Case {
    const char* what;
    double afterEnd;  // seconds of the last run's end fade before the next run; < 0: the first run
  };
  const Case cases[] = {{"the first run", -1},
                        {"after a run whose music faded out", 1.5},
                        {"a run started while the last one's music fades out", 0.3},
                        {"a run started the moment the last one ended", 0}};
  const float trackVolume = 0.6f, speed = 0.5f, setting = 0.5f;
  const float step = speed / 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::RunWorld world;
    PlayerPrefs::SetFloat("MUSIC_VOLUME", setting);
    world.LoadGamePlay();
    AudioManager* audio = AudioManager::Instance.get();
    ASSERT_NE(audio, nullptr);
    audio->GameplayMusics = {Music{"Gameplay 1", trackVolume}};
    if (c.afterEnd >= 0) {
      world.gm().musicVolumeLerpSpeed = speed;
      world.Seconds(3);
      audio->SetMusicVolume(1, 0, 1);  // what the end of a run does
      world.Seconds(c.afterEnd);
      world.LoadGamePlay();  // the next run, with the same audio player
      ASSERT_EQ(AudioManager::Instance.get(), audio);
    }
    world.gm().musicVolumeLerpSpeed = speed;
    std::vector<float> volume;
    bool paused = false;
    for (int f = 0; f < 3 * 60; ++f) {
      world.Frames(1);
      float now = audio->GetCurrentMusicVolume();
      if (!AudioPlayer::currentMusic().empty()) {
        EXPECT_NEAR(AudioPlayer::musicVolume(), now * setting, 1e-5) << "what plays, frame " << f;
      }
      // Halfway up the game is paused (as a dialogue or the card panel does); the fade goes on.
      if (!paused && !volume.empty() && now > volume.back() && now > trackVolume / 2) {
        Time::SetTimeScale(0);
        paused = true;
      }
      volume.push_back(now);
    }
    Time::SetTimeScale(1);
    EXPECT_TRUE(paused) << "the fade came halfway";
    // The fade starts where the volume was last at silence (its first step is taken at once).
    size_t start = 0;
    for (size_t i = 0; i < volume.size(); ++i)
      if (volume[i] <= step + 1e-5f) start = i;
    float top = *std::max_element(volume.begin() + static_cast<long>(start), volume.end());
    EXPECT_LE(top, trackVolume + 1e-6f) << "never above the track's own volume";
    EXPECT_FLOAT_EQ(volume.back(), trackVolume);
    size_t reached = start;
    while (reached < volume.size() && volume[reached] < trackVolume) ++reached;
    EXPECT_NEAR(static_cast<double>(reached - start), trackVolume / step, 1.5) << "at the run's speed";
  }
}

}  // namespace
}  // namespace rf
