#pragma once
// The game's sounds: every music track and effect by name, as parameters
// for the platform's synthesizer (platform/audio_mix.h).

namespace rf {

// Adds the game's clips to the synthesizer's library (once, at start-up).
void RegisterSoundBank();

}  // namespace rf
