#include "common/audio_player.h"

#include "platform/engine.h"

namespace rf {

// The audio player moves itself into the persistent scene when it wakes, so
// that is the one place to look: a look that finds it is a check of the
// scene's last answer, not a search.
IAudioPlayer* AudioPlayers::Find() {
  return Engine::HasCurrent() ? Engine::Current().persistentScene().FindObjectOfType<IAudioPlayer>() : nullptr;
}

}  // namespace rf
