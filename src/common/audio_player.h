#pragma once
// The audio player as the rest of the game uses it: sound effects, the
// gameplay music and the smooth moves of the music's pitch and volume. The
// one audio player (a component that survives scene changes) implements it;
// AudioPlayers::Find() gives it, or null when there is none.
#include <string>

namespace rf {

class IAudioPlayer {
 public:
  virtual ~IAudioPlayer() = default;
  // Plays `clip` once at the effects volume setting times `clipVolume`.
  virtual void sfxPlayer(const std::string& clip, float clipVolume) = 0;
  // Starts a gameplay track: a new one drawn at random with `newMusic` or
  // when none has played yet, else the current one again.
  virtual void StartGameplayMusic(bool newMusic) = 0;
  // Starts a boss's own track (`clip`, at its own `volume`) in place of the
  // gameplay track, which StartGameplayMusic(false) brings back. A player of
  // sounds without tracks ignores it.
  virtual void StartBossMusic(const std::string& clip, float volume) {
    (void)clip;
    (void)volume;
  }
  // Starts the ending's track (a player without one keeps what plays).
  virtual void StartEndingMusic() {}
  // The playing track's own volume (before the music volume setting).
  virtual float GetCurrentMusicVolume() const = 0;
  // Moves the pitch toward `pitch` at `lerpSpeed` per real second.
  virtual void SetMusicPitch(float pitch, float lerpSpeed) = 0;
  // Sets the track volume to `startVolume`, then moves it toward `targetVolume` at `lerpSpeed` per real second.
  virtual void SetMusicVolume(float startVolume, float targetVolume, float lerpSpeed) = 0;
};

namespace AudioPlayers {
// The running game's audio player (it lives in the persistent scene), or null.
IAudioPlayer* Find();
}  // namespace AudioPlayers

}  // namespace rf
