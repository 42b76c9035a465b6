#pragma once
// The game's sound: one looping music track at a time with volume and pitch,
// and one-shot effects that overlap. Every clip is named and made by our own
// synthesizer, from the parameters the game added to its library
// (platform/audio_mix.h), when the audio device opens; AudioPlayer::ClipNames
// lists them. Names match whatever their case, spaces, underscores or
// hyphens ("door_bell" is "Door Bell"), then by the library's fallbacks.
//
// Without an audio device (the headless runner, CI's dummy driver, a
// machine with no sound card) every call still works and nothing is heard;
// the settings are kept, so the game behaves the same either way.
#include <string>
#include <vector>

namespace rf {

class AudioPlayer {
 public:
  // Starts a track from its beginning (the same track already playing goes on).
  static void PlayMusic(const std::string& name, bool loop = true);
  static void StopMusic();
  static const std::string& currentMusic();
  // 0..1 (clamped).
  static void SetMusicVolume(float volume);
  static float musicVolume();
  // Playback speed of the music: 1 normal, 0.9 a tenth slower and lower
  // (clamped to 0.25 .. 4).
  static void SetMusicPitch(float pitch);
  static float musicPitch();

  // Plays an effect once at `volume` (0..1); the caller applies any volume setting.
  static void PlayEffect(const std::string& clip, float volume = 1);

  // Whether a device is open (sound can be heard).
  static bool available();
  static std::vector<std::string> ClipNames();
  static bool HasClip(const std::string& name);
};

}  // namespace rf
