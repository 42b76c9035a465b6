// Sound: the music resampler (pitch really changes what is heard), the
// clips synthesized from parameters and found by name, and the player with
// and without an audio device. The game's own clips are tested with its
// sound bank (tests/ui/sound_bank_test.cpp).
#include "platform/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio_device.h"
#include "platform/audio_mix.h"
#include "platform/log.h"
#include "support/allocation_counter/allocation_counter.h"

namespace {
using rf::audio::Clip;
using rf::audio::MusicStream;
namespace synth = rf::audio::synth;

// A small library of our own: two tracks, three effects and one fallback.
void UseTestLibrary() {
  synth::ClearLibrary();
  synth::AddSong("Menu", {90, 2, {57, 53}, true, 1, synth::Wave::Sine, 2, 0.16f});
  synth::AddSong("Gameplay 1", {128, 2, {50, 46}, true, 2, synth::Wave::Square, 4, 0.07f});
  synth::AddEffect("Shot", {{synth::Note(0, 0.07, 1400, 380, synth::Wave::Square, 0.35f, 0.001, 0.03, 5000),
                             synth::NoiseHit(0, 0.02, 0.3f, 6000)}});
  synth::AddEffect("Crystal", {{synth::Pluck(0, synth::Midi(88), synth::Wave::Sine, 0.3f, 0.12),
                                synth::Pluck(0.04, synth::Midi(95), synth::Wave::Sine, 0.22f, 0.18)}});
  synth::AddEffect("Reload Done", {{synth::NoiseHit(0, 0.012, 0.45f, 4000, 800), synth::Kick(0.02, 0.4f)}});
  synth::AddFallback("fire", "Shot");
}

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
  UseTestLibrary();
  ASSERT_EQ(rf::AudioPlayer::ClipNames().size(), 5u);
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

TEST(Synthesizer, NamesMatchLooselyAndFallBackBySuffix) {
  UseTestLibrary();
  struct Case {
    const char* asked;
    const char* clip;  // "" for unknown
  };
  const Case cases[] = {
      {"Shot", "Shot"},
      {"reload_done", "Reload Done"},
      {"RELOAD-DONE", "Reload Done"},
      {"gameplay1", "Gameplay 1"},
      {"SMG_fire", "Shot"},
      {"fire", ""},  // the suffix alone is no name
      {"Trumpet", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(synth::Canonical(c.asked), c.clip) << c.asked;
    EXPECT_EQ(synth::Known(c.asked), *c.clip != 0) << c.asked;
  }
  EXPECT_TRUE(synth::IsMusic("Menu"));
  EXPECT_FALSE(synth::IsMusic("Shot"));
  // A clip added again under its name replaces the first.
  size_t before = synth::Make("Crystal", 8000).samples.size();
  synth::AddEffect("Crystal", {{synth::Pluck(0, 440, synth::Wave::Sine, 0.3f, 0.01)}});
  EXPECT_LT(synth::Make("Crystal", 8000).samples.size(), before);
  EXPECT_EQ(synth::EffectNames(), (std::vector<std::string>{"Shot", "Crystal", "Reload Done"}));
  synth::ClearLibrary();
  EXPECT_FALSE(synth::Known("Shot"));
  EXPECT_FALSE(synth::Known("SMG_fire"));
}

// Every sound played looks its clip up by name: a long name (longer than a
// string keeps in place) and a fallback are found without allocating.
TEST(Synthesizer, FindingAClipByItsNameAllocatesNothing) {
  UseTestLibrary();
  synth::AddEffect("Attacker Phantom Death", {{synth::Pluck(0, 440, synth::Wave::Sine, 0.3f, 0.01)}});
  for (const char* asked : {"Attacker Phantom Death", "attacker_phantom_death", "Rocket Launcher_fire"}) {
    rf::testing_alloc::AllocationCounter::Start();
    const std::string* found = synth::CanonicalName(asked);
    EXPECT_EQ(rf::testing_alloc::AllocationCounter::Stop(), 0) << asked;
    ASSERT_NE(found, nullptr) << asked;
    EXPECT_EQ(*found, synth::Canonical(asked));
  }
  synth::ClearLibrary();
}

TEST(Synthesizer, ParametersSetTheClip) {
  // A song lasts its bars of four beats exactly; an effect is cut to its
  // length and then to its last sound; a lone tone is heard at its pitch.
  synth::Song song{120, 2, {57}, false, 0, synth::Wave::Sine, 2, 0.2f};
  EXPECT_EQ(synth::MakeSong(song, 8000).samples.size(), 8000u * 4);
  synth::Effect longNote{{synth::Note(0, 3, 440, 440, synth::Wave::Sine, 0.5f)}, 0.5};
  size_t cut = synth::MakeEffect(longNote, 8000).samples.size();
  EXPECT_TRUE(cut <= 4000u && cut > 3990u) << cut;
  synth::Effect beep{{synth::Note(0, 0.2, 440, 440, synth::Wave::Sine, 0.5f, 0.005, 0.01)}};
  Clip c = synth::MakeEffect(beep, 8000);
  EXPECT_NEAR(static_cast<double>(c.samples.size()), 0.21 * 8000, 8);
  EXPECT_NEAR(rf::audio::EstimateFrequency(c.samples, 8000), 440, 2);
  float peak = 0;
  for (float v : c.samples) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, std::tanh(0.8f * 1.2f) / std::tanh(1.2f), 1e-4f) << "brought to the effect's peak, softly clipped";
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
    if (had_)
      setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
    rf::log::SetCapture(false);
    SDL_Quit();
  }
  std::string saved_;
  bool had_ = false;
};

TEST_F(NoDevice, EverythingIsSilentAndNothingFails) {
  UseTestLibrary();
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
  UseTestLibrary();
  rf::log::SetCapture(true);
  rf::log::ClearCaptured();
  ASSERT_EQ(SDL_Init(0), 0);
  ASSERT_TRUE(rf::audio::OpenDevice());
  EXPECT_TRUE(rf::AudioPlayer::available());
  EXPECT_GT(rf::audio::DeviceRate(), 0);
  rf::AudioPlayer::PlayMusic("Gameplay 1");
  rf::AudioPlayer::SetMusicPitch(0.9f);
  for (int i = 0; i < 40; ++i) rf::AudioPlayer::PlayEffect(i % 2 ? "Shot" : "Crystal", 0.5f);  // more than the channels
  rf::AudioPlayer::PlayEffect("reload_done", 1);                                               // content's spelling
  rf::AudioPlayer::PlayEffect("AssaultRifle_fire", 1);  // a gun without a sound of its own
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
