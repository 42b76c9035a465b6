#pragma once
// The audio engine's own parts, device-free so they can be tested by
// rendering into a buffer: sampled clips, the music stream with its
// resampler (pitch), and the synthesizer that makes every clip.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rf::audio {

// Mono samples in -1..1 at `rate` samples per second.
struct Clip {
  int rate = 44100;
  std::vector<float> samples;
  double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

// Plays one clip, looping or not, resampled to the output rate and by the
// pitch (linear interpolation): pitch 0.9 plays 10% slower and lower.
// Render may be called from the audio thread while the setters are called
// from the game's.
class MusicStream {
 public:
  void Play(std::shared_ptr<const Clip> clip, bool loop);
  void Stop();
  void SetVolume(float v);
  void SetPitch(float p);
  float volume() const { return volume_.load(); }
  float pitch() const { return pitch_.load(); }
  bool playing() const;
  // Writes `frames` frames of `channels` interleaved samples at `outRate`.
  void Render(float* out, int frames, int channels, int outRate);
  // The same as 16-bit signed samples.
  void Render(int16_t* out, int frames, int channels, int outRate);

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const Clip> clip_;
  bool loop_ = true;
  double position_ = 0;  // in source samples
  std::atomic<float> volume_{1}, pitch_{1};
  float appliedVolume_ = 1;  // smoothed to avoid clicks
  std::vector<float> scratch_;
};

namespace synth {
// The clips the game knows, music and effects.
std::vector<std::string> MusicNames();
std::vector<std::string> EffectNames();
// Names match whatever their case and spaces, underscores or hyphens
// ("reload_done" is "Reload Done"); an unknown "<gun>_fire" is the plain "Shot".
// The clip's own name, or "" for an unknown one.
std::string Canonical(std::string_view name);
bool Known(std::string_view name);
// Makes a clip at `rate`; an empty clip for an unknown name.
Clip Make(std::string_view name, int rate);
// A sine tone (tests, tuning).
Clip Tone(float hz, float seconds, int rate, float amplitude = 0.5f);
}  // namespace synth

// Estimated frequency of a mono signal from its rising zero crossings.
double EstimateFrequency(const std::vector<float>& mono, int rate);

}  // namespace rf::audio
