#include "ui/audio_manager.h"

#include <cmath>

#include "common/pref_keys.h"
#include "common/shop_manager.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {

void AudioManager::Tune(Tuner& t) {
  t("GameplayMusics", GameplayMusics)("MenuMusic", MenuMusic)("EndingMusic", EndingMusic);
}

void AudioManager::Awake() {
  if (!ClaimInstance(this)) return;
  Engine::Current().DontDestroyOnLoad(&gameObject());
}

float AudioManager::GetSfxGlobalVolume() const { return PlayerPrefs::GetFloat(prefs::kSfxVolume); }

void AudioManager::sfxPlayer(const std::string& clip, float clipVolume) {
  AudioPlayer::PlayEffect(clip, GetSfxGlobalVolume() * clipVolume);
}

// A track starts at its own volume: a volume move still running (a fade-out)
// would otherwise carry on over it.
void AudioManager::Play(const Music& m) {
  StopSequence("volume");
  currentMusicVolume = m.MusicVolume;
  ChangeMusicGlobalVolume();
  if (!m.MusicClip.empty()) AudioPlayer::PlayMusic(m.MusicClip, true);
}

// The current track again comes back at its own volume too, not at whatever
// the last move left (silence after a run's fade-out, or full volume at its
// start), so a fade-in toward GetCurrentMusicVolume ends at the track's volume.
void AudioManager::StartGameplayMusic(bool newMusic) {
  if (GameplayMusics.empty()) return;
  if (newMusic || currentGameplayClip_.empty()) {
    const Music& m = GameplayMusics[ShowRandom::Range(0, static_cast<int>(GameplayMusics.size()))];
    currentGameplayClip_ = m.MusicClip;
    currentGameplayVolume_ = m.MusicVolume;
  }
  Play(Music{currentGameplayClip_, currentGameplayVolume_});
}

// The gameplay track is remembered, so the fight's end brings it back.
void AudioManager::StartBossMusic(const std::string& clip, float volume) { Play(Music{clip, volume}); }

void AudioManager::StartMenuMusic() {
  currentGameplayClip_.clear();
  Play(MenuMusic);
}

void AudioManager::StartEndingMusic() {
  currentGameplayClip_.clear();
  Play(EndingMusic);
}

void AudioManager::ChangeMusicGlobalVolume() {
  AudioPlayer::SetMusicVolume(currentMusicVolume * PlayerPrefs::GetFloat(prefs::kMusicVolume));
}

float AudioManager::SmoothStep(float value, float target, float step) {
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

void AudioManager::SetMusicPitch(float pitch, float lerpSpeed) { StartSequence("pitch", PitchMove(pitch, lerpSpeed)); }

Sequence AudioManager::PitchMove(float pitch, float speed) {
  // The first step is taken in the frame of the call.
  for (;;) {
    float now = AudioPlayer::musicPitch();
    if (now == pitch) co_return;
    AudioPlayer::SetMusicPitch(SmoothStep(now, pitch, speed * Time::unscaledDeltaTime()));
    co_await NextFrame();
  }
}

void AudioManager::SetMusicVolume(float startVolume, float targetVolume, float lerpSpeed) {
  currentMusicVolume = startVolume;
  StartSequence("volume", VolumeMove(targetVolume, lerpSpeed));
}

// Each step is applied to the player in the frame it is taken, so what
// plays is never a step behind currentMusicVolume.
Sequence AudioManager::VolumeMove(float target, float speed) {
  ChangeMusicGlobalVolume();
  while (currentMusicVolume != target) {
    currentMusicVolume = SmoothStep(currentMusicVolume, target, speed * Time::unscaledDeltaTime());
    ChangeMusicGlobalVolume();
    co_await NextFrame();
  }
}

void FirstStart::Tune(Tuner& t) { t("initialCrystals", initialCrystals, Range{0, 1e6}); }

namespace {
// Writes a default, or with `onlyMissing` only where the key is not stored.
void DefaultInt(bool onlyMissing, const char* key, int value) {
  if (!onlyMissing || !PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
}
void DefaultFloat(bool onlyMissing, const char* key, float value) {
  if (!onlyMissing || !PlayerPrefs::HasKey(key)) PlayerPrefs::SetFloat(key, value);
}
}  // namespace

void FirstStart::OnFirstStart(bool onlyMissing) {
  DefaultFloat(onlyMissing, prefs::kMusicVolume, 1);
  DefaultFloat(onlyMissing, prefs::kSfxVolume, 1);
  DefaultInt(onlyMissing, prefs::kDamageCounterActivation, 1);
  DefaultInt(onlyMissing, prefs::kAutoAimActivation, 0);
  DefaultInt(onlyMissing, prefs::kCameraShakeActivition, 1);
  // The display's own size (read before the window opens), not the window's.
  DefaultInt(onlyMissing, prefs::kWidthResolation, Display::width());
  DefaultInt(onlyMissing, prefs::kHeightResolation, Display::height());
  DefaultInt(onlyMissing, prefs::kResolationLevel, 0);
}

void FirstStart::Awake() {
  // A first launch killed halfway left nothing behind (one batch), and one
  // from before batches may have left "FIRST_START" without the rest: a
  // later start fills in what is missing.
  bool repair = PlayerPrefs::GetInt(prefs::kFirstStart) == 1;
  PrefStore::Batch batch(PlayerPrefs::Store());
  ShopManager::Instance().GunInitialize(repair);
  OnFirstStart(repair);
  DefaultInt(repair, prefs::kCrystalNumber, initialCrystals);
  if (!repair) PlayerPrefs::SetInt(prefs::kFirstStart, 1);  // last: a store that has it has every default
  batch.Commit();
}

void SetTargetFrame::Tune(Tuner& t) { t("targetFrame", targetFrame, Range{-1, 1000}); }
void SetTargetFrame::Awake() { Time::SetTargetFrameRate(targetFrame); }

void RegisterAudioAndSettings() {
  Components::Register<AudioManager>();
  Components::Register<FirstStart>();
  Components::Register<SetTargetFrame>();
}

}  // namespace rf
