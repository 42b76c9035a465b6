#include "ui/audio_manager.h"

#include <cmath>

#include "meta/shop_manager.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/messages.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/screen.h"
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
  // What the rest of the game asks for by name.
  Messages::Bind<std::string, float>(*this, "PlaySFX", [this](std::string c, float v) { sfxPlayer(c, v); });
  Messages::Bind<>(*this, "PlayGameplayMusic", [this] { StartGameplayMusic(currentGameplayClip_.empty()); });
  Messages::Bind<bool>(*this, "StartGameplayMusic", [this](bool n) { StartGameplayMusic(n); });
  Messages::Bind<>(*this, "StartMenuMusic", [this] { StartMenuMusic(); });
  Messages::Bind<>(*this, "StartEndingMusic", [this] { StartEndingMusic(); });
  Messages::Bind<>(*this, "ChangeMusicGlobalVolume", [this] { ChangeMusicGlobalVolume(); });
  Messages::Bind<float, float>(*this, "SetMusicPitch", [this](float p, float s) { SetMusicPitch(p, s); });
  Messages::Bind<float, float>(*this, "LerpMusicVolume",
                               [this](float target, float s) { SetMusicVolume(currentMusicVolume, target, s); });
  Messages::Bind<float, float, float>(*this, "SetMusicVolume",
                                      [this](float a, float b, float s) { SetMusicVolume(a, b, s); });
}

float AudioManager::GetSfxGlobalVolume() const { return PlayerPrefs::GetFloat("SFX_VOLUME"); }

void AudioManager::sfxPlayer(const std::string& clip, float clipVolume) {
  AudioPlayer::PlayEffect(clip, GetSfxGlobalVolume() * clipVolume);
}

void AudioManager::Play(const Music& m) {
  currentMusicVolume = m.MusicVolume;
  ChangeMusicGlobalVolume();
  if (!m.MusicClip.empty()) AudioPlayer::PlayMusic(m.MusicClip, true);
}

void AudioManager::StartGameplayMusic(bool newMusic) {
  if (GameplayMusics.empty()) return;
  if (newMusic || currentGameplayClip_.empty()) {
    const Music& m = GameplayMusics[Random::Range(0, static_cast<int>(GameplayMusics.size()))];
    currentGameplayClip_ = m.MusicClip;
    Play(m);
    return;
  }
  ChangeMusicGlobalVolume();
  AudioPlayer::PlayMusic(currentGameplayClip_, true);
}

void AudioManager::StartMenuMusic() {
  currentGameplayClip_.clear();
  Play(MenuMusic);
}

void AudioManager::StartEndingMusic() {
  currentGameplayClip_.clear();
  Play(EndingMusic);
}

void AudioManager::ChangeMusicGlobalVolume() {
  AudioPlayer::SetMusicVolume(currentMusicVolume * PlayerPrefs::GetFloat("MUSIC_VOLUME"));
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

Sequence AudioManager::VolumeMove(float target, float speed) {
  for (;;) {
    ChangeMusicGlobalVolume();
    if (currentMusicVolume == target) co_return;
    currentMusicVolume = SmoothStep(currentMusicVolume, target, speed * Time::unscaledDeltaTime());
    co_await NextFrame();
  }
}

void FirstStart::Tune(Tuner& t) { t("initialCrystals", initialCrystals); }

void FirstStart::OnFirstStart() {
  PlayerPrefs::SetFloat("MUSIC_VOLUME", 1);
  PlayerPrefs::SetFloat("SFX_VOLUME", 1);
  PlayerPrefs::SetInt("DAMAGE_COUNTER_ACTIVATION", 1);
  PlayerPrefs::SetInt("AUTO_AIM_ACTIVATION", 0);
  PlayerPrefs::SetInt("CAMERA_SHAKE_ACTIVITION", 1);
  PlayerPrefs::SetInt("WIDTH_RESOLATION", Screen::width());
  PlayerPrefs::SetInt("HEIGHT_RESOLATION", Screen::height());
  PlayerPrefs::SetInt("RESOLATION_LEVEL", 0);
}

void FirstStart::Awake() {
  if (PlayerPrefs::GetInt("FIRST_START") == 1) return;
  PlayerPrefs::SetInt("FIRST_START", 1);
  ShopManager::Instance().GunInitialize();
  OnFirstStart();
  PlayerPrefs::SetInt("CRYSTAL_NUMBER", initialCrystals);
}

void SetTargetFrame::Tune(Tuner& t) { t("targetFrame", targetFrame); }
void SetTargetFrame::Awake() { Time::SetTargetFrameRate(targetFrame); }

void RegisterAudioAndSettings() {
  Components::Register<AudioManager>();
  Components::Register<FirstStart>();
  Components::Register<SetTargetFrame>();
}

}  // namespace rf
