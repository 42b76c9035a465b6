// Sound: the music resampler (pitch really changes what is heard), the
// synthesized clips, and the player with and without an audio device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio.h"
#include "platform/audio_device.h"
#include "platform/audio_mix.h"
#include "platform/log.h"

namespace {
using rf::audio::Clip;
using rf::audio::MusicStream;

std::vector<float> RenderMono(MusicStream& m, double seconds, int rate) {
  std::vector<float> out(static_cast<size_t>(seconds * rate));
  m.Render(out.data(), static_cast<int>(out.size()), 1, rate);
  return out;
}

TEST(MusicStream, PitchAndOutputRateSetTheHeardFrequency) {
  struct Case {
    int clipRate, outRate;
    float pitch;
    double heard;
  };
  const Case cases[] = {
      {44100, 44100, 1.0f, 440},  {44100, 44100, 0.9f, 396},  // the paused game's pitch
      {44100, 48000, 1.0f, 440},  {22050, 44100, 0.9f, 396},  // resampled to the device
      {44100, 44100, 1.25f, 550},
  };
  for (const Case& c : cases) {
    MusicStream m;
    m.Play(std::make_shared<Clip>(rf::audio::synth::Tone(440, 2, c.clipRate)), true);
    m.SetPitch(c.pitch);
    auto out = RenderMono(m, 0.5, c.outRate);
    EXPECT_NEAR(rf::audio::EstimateFrequency(out, c.outRate), c.heard, 1.0)
        << "clip " << c.clipRate << " Hz, out " << c.outRate << " Hz, pitch " << c.pitch;
  }
}

TEST(MusicStream, LoopsOrStopsAtTheEnd) {
  auto clip = std::make_shared<Clip>(rf::audio::synth::Tone(440, 0.1f, 8000));
  MusicStream once, looping;
  once.Play(clip, false);
  looping.Play(clip, true);
  auto a = RenderMono(once, 0.3, 8000);
  auto b = RenderMono(looping, 0.3, 8000);
  EXPECT_FALSE(once.playing());
  EXPECT_TRUE(looping.playing());
  auto loud = [](const std::vector<float>& v, size_t from, size_t to) {
    float m = 0;
    for (size_t i = from; i < to; ++i) m = std::max(m, std::fabs(v[i]));
    return m;
  };
  EXPECT_GT(loud(a, 0, 800), 0.3f);
  EXPECT_EQ(loud(a, 1000, a.size()), 0.0f);  // silent after its end
  EXPECT_GT(loud(b, 1600, b.size()), 0.3f);  // still sounding on the third pass
}

TEST(MusicStream, VolumeScalesTheOutputAndStopSilences) {
  auto clip = std::make_shared<Clip>(rf::audio::synth::Tone(440, 2, 44100, 0.8f));
  MusicStream m;
  m.Play(clip, true);
  m.SetVolume(0.25f);
  RenderMono(m, 0.1, 44100);  // past the volume glide
  auto out = RenderMono(m, 0.1, 44100);
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, 0.2f, 0.01f);
  m.Stop();
  out = RenderMono(m, 0.05, 44100);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0; }));
}

TEST(Synthesizer, EveryClipIsMadeAndStaysInRange) {
  for (const std::string& name : rf::AudioPlayer::ClipNames()) {
    Clip c = rf::audio::synth::Make(name, 8000);
    ASSERT_FALSE(c.samples.empty()) << name;
    float peak = 0;
    for (float v : c.samples) {
      ASSERT_TRUE(std::isfinite(v)) << name;
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_GT(peak, 0.2f) << name << " is nearly silent";
  }
  EXPECT_TRUE(rf::audio::synth::Make("No Such Sound", 8000).samples.empty());
}

// An audio driver that does not exist stands for a machine without sound.
class NoDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    saved_ = old ? old : "";
    had_ = old != nullptr;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    rf::log::SetCapture(true);
    rf::log::ClearCaptured();
  }
  void TearDown() override {
    rf::audio::CloseDevice();
    if (had_) setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    rf::log::SetCapture(false);
    SDL_Quit();
  }
  std::string saved_;
  bool had_ = false;
};

TEST_F(NoDevice, EverythingIsSilentAndNothingFails) {
  ASSERT_EQ(SDL_Init(0), 0);
  EXPECT_FALSE(rf::audio::OpenDevice());
  EXPECT_FALSE(rf::AudioPlayer::available());
  bool said = false;
  for (auto& l : rf::log::Captured()) said = said || l.find("no audio device") != std::string::npos;
  EXPECT_TRUE(said);

  rf::AudioPlayer::PlayMusic("Menu");
  rf::AudioPlayer::SetMusicPitch(0.9f);
  rf::AudioPlayer::SetMusicVolume(2.0f);
  rf::AudioPlayer::PlayEffect("Shot", 0.5f);
  EXPECT_EQ(rf::AudioPlayer::currentMusic(), "Menu");
  EXPECT_FLOAT_EQ(rf::AudioPlayer::musicPitch(), 0.9f);
  EXPECT_FLOAT_EQ(rf::AudioPlayer::musicVolume(), 1.0f);
  rf::AudioPlayer::StopMusic();
}

// CI runs the tests with SDL's dummy driver: a device that plays into nowhere.
TEST(AudioPlayer, PlaysOnTheDummyDeviceAndNamesUnknownClips) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy";
  rf::log::SetCapture(true);
  rf::log::ClearCaptured();
  ASSERT_EQ(SDL_Init(0), 0);
  ASSERT_TRUE(rf::audio::OpenDevice());
  EXPECT_TRUE(rf::AudioPlayer::available());
  EXPECT_GT(rf::audio::DeviceRate(), 0);
  rf::AudioPlayer::PlayMusic("Gameplay 1");
  rf::AudioPlayer::SetMusicPitch(0.9f);
  for (int i = 0; i < 40; ++i) rf::AudioPlayer::PlayEffect(i % 2 ? "Shot" : "Crystal", 0.5f);  // more than the channels
  rf::AudioPlayer::PlayEffect("reload_done", 1);          // content's spelling
  rf::AudioPlayer::PlayEffect("AssaultRifle_fire", 1);    // a gun without a sound of its own
  rf::AudioPlayer::PlayEffect("Trumpet", 1);
  rf::AudioPlayer::PlayEffect("Trumpet", 1);
  rf::AudioPlayer::PlayMusic("Kazoo");
  int named = 0;
  for (auto& l : rf::log::Captured()) named += l.find("\"Trumpet\"") != std::string::npos;
  EXPECT_EQ(named, 1);  // said once, not every time
  int unknownEffects = 0;
  for (auto& l : rf::log::Captured()) unknownEffects += l.find("no sound effect") != std::string::npos;
  EXPECT_EQ(unknownEffects, 1) << "only the trumpet is unknown";
  bool kazoo = false;
  for (auto& l : rf::log::Captured()) kazoo = kazoo || l.find("no music track named \"Kazoo\"") != std::string::npos;
  EXPECT_TRUE(kazoo);
  EXPECT_EQ(rf::AudioPlayer::currentMusic(), "Gameplay 1");
  rf::audio::CloseDevice();
  EXPECT_FALSE(rf::AudioPlayer::available());
  rf::log::SetCapture(false);
  SDL_Quit();
}

}  // namespace
