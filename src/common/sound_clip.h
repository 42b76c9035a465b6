#pragma once
// A sound effect as content gives it: a list of clips and a volume. Playing
// it picks one clip uniformly at random and hands it with the volume to the
// audio player's effect player (common/audio_player.h), which
// applies the effects volume setting. The clip is drawn whenever the list
// is not empty (so a run's draws do not depend on whether an audio player is
// in the scene); without an audio player nothing is heard.
#include <string>
#include <vector>

#include "platform/tuning.h"

namespace rf {

struct SoundClip {
  std::vector<std::string> clips;
  float volume = 1;
  void Tune(Tuner& t) { t("clips", clips)("volume", volume, Range{0, 10}); }
};

// Plays one clip of `sound`; false when nothing was played.
bool PlaySoundClip(const SoundClip& sound);

}  // namespace rf
