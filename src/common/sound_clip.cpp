#include "common/sound_clip.h"

#include "common/audio_player.h"
#include "platform/random.h"

namespace rf {

bool PlaySoundClip(const SoundClip& sound) {
  if (sound.clips.empty()) return false;
  int i = ShowRandom::Range(0, static_cast<int>(sound.clips.size()));
  IAudioPlayer* audio = AudioPlayers::Find();
  if (!audio) return false;
  audio->sfxPlayer(sound.clips[i], sound.volume);
  return true;
}

}  // namespace rf
