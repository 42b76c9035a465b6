#pragma once
// Opening and closing the audio device behind AudioPlayer (the window
// backend does this). A device that cannot be had is logged once and the
// player stays silent.
namespace rf::audio {

bool OpenDevice();
void CloseDevice();
// The device's sample rate (0 while closed).
int DeviceRate();

}  // namespace rf::audio
