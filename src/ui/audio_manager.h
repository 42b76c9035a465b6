#pragma once
// The process-wide audio player: music tracks and sound effects at the
// stored volumes, with smooth moves of the music's pitch and volume on real
// time. One instance survives scene changes; a second copy destroys itself.
#include <string>
#include <vector>

#include "common/audio_player.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/tuning.h"

namespace rf {

struct Music {
  std::string MusicClip;
  float MusicVolume = 1;
  void Tune(Tuner& t) { t("MusicClip", MusicClip)("MusicVolume", MusicVolume, kUnitRange); }
};

class AudioManager : public Component, public IAudioPlayer {
  RF_COMPONENT(AudioManager)
 public:
  static inline Ref<AudioManager> Instance;

  // Tuning fields.
  std::vector<Music> GameplayMusics;
  Music MenuMusic, EndingMusic;

  float currentMusicVolume = 0;

  void Tune(Tuner& t) override;
  void Awake() override;

  // Plays a clip once at "SFX_VOLUME" x clipVolume; clips overlap.
  void sfxPlayer(const std::string& clip, float clipVolume) override;
  // With newMusic (or when none has played since the menu), picks a gameplay
  // track uniformly, else takes the current one again; either way the track
  // plays at its own volume times the global factor, and a running volume
  // move (the last run's fade-out) stops.
  void StartGameplayMusic(bool newMusic) override;
  void StartBossMusic(const std::string& clip, float volume) override;
  void StartMenuMusic();
  void StartEndingMusic() override;
  // Music volume = currentMusicVolume x "MUSIC_VOLUME".
  void ChangeMusicGlobalVolume();
  float GetSfxGlobalVolume() const;
  float GetCurrentMusicVolume() const override { return currentMusicVolume; }
  // Moves the pitch toward `pitch` at `lerpSpeed` per real second (a running move stops first).
  void SetMusicPitch(float pitch, float lerpSpeed) override;
  // Sets the track volume to startVolume, then moves it toward targetVolume at lerpSpeed per real second.
  void SetMusicVolume(float startVolume, float targetVolume, float lerpSpeed) override;

  // One step of a smooth move: the target when within one step, else one step toward it.
  static float SmoothStep(float value, float target, float step);

 private:
  void Play(const Music& m);
  Sequence PitchMove(float pitch, float speed);
  Sequence VolumeMove(float target, float speed);
  std::string currentGameplayClip_;
  float currentGameplayVolume_ = 1;  // that track's own volume
};

// First launch: default settings, the starting guns and the starting
// crystals, written in one batch with "FIRST_START" last, so a store has all
// of them or none. Every later start puts back any default that has gone
// missing, leaving the keys that exist alone.
class FirstStart : public Component {
  RF_COMPONENT(FirstStart)
 public:
  int initialCrystals = 100;
  void Tune(Tuner& t) override;
  void Awake() override;
  // The settings a fresh install starts with (the settings screen's
  // first-start values); with `onlyMissing`, only those not stored yet.
  static void OnFirstStart(bool onlyMissing = false);
};

// Sets the application's target frame rate when its object is created.
class SetTargetFrame : public Component {
  RF_COMPONENT(SetTargetFrame)
 public:
  int targetFrame = 60;
  void Tune(Tuner& t) override;
  void Awake() override;
};

void RegisterAudioAndSettings();

}  // namespace rf
