#include "common/sound_clip.h"

#include "common/audio_player.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace rf {

// The audio player moves itself into the persistent scene when it wakes, so
// that is the one place to look: a look that finds it is a check of the
// scene's last answer, not a search.
IAudioPlayer* AudioPlayers::Find() {
  return Engine::HasCurrent() ? Engine::Current().persistentScene().FindObjectOfType<IAudioPlayer>() : nullptr;
}

bool PlaySoundClip(const SoundClip& sound) {
  if (sound.clips.empty()) return false;
  int i = Random::Range(0, static_cast<int>(sound.clips.size()));
  IAudioPlayer* audio = AudioPlayers::Find();
  if (!audio) return false;
  audio->sfxPlayer(sound.clips[i], sound.volume);
  return true;
}

}  // namespace rf
