/*
 * Sends one randomly drawn clip of a sound to the AudioManager; false means no clips or nothing
 * took the message.
 */
#include "run/sound_clip.h"

#include "platform/messages.h"
#include "platform/random.h"

namespace rf {

bool PlaySoundClip(const SoundClip& sound) {
  if (sound.clips.empty()) return false;
  int i = Random::Range(0, static_cast<int>(sound.clips.size()));
  return Messages::SendAnywhere<std::string, float>("AudioManager", "PlaySFX", sound.clips[i], sound.volume) > 0;
}

}  // namespace rf
