#pragma once
// The audio engine's own parts, device-free so they can be tested by
// rendering into a buffer: sampled clips, the music stream with its
// resampler (pitch), and the synthesizer that makes every clip from the
// parameters the game gives it.
#include <atomic>
#include <cmath>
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
enum class Wave : uint8_t { Sine, Triangle, Square, Saw };

// The frequency of a MIDI note number (69 is A4, 440 Hz).
inline double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// One sounding part of an effect, starting `start` seconds into the clip.
struct Voice {
  enum class Kind : uint8_t {
    Note,   // held `length` seconds, gliding from f0 to f1, then released
    Pluck,  // struck at f0 (with a faint octave), dying away over `length`
    Noise,  // a burst of filtered noise dying away over `length`
    Kick,   // a drum thump falling from about 155 Hz
  };
  Kind kind = Kind::Note;
  double start = 0;
  double length = 0;      // Note: seconds held; Pluck, Noise: decay time (a fifth of the sound)
  double f0 = 0, f1 = 0;  // Hz
  Wave wave = Wave::Sine;
  float gain = 0;
  double attack = 0.005, release = 0.05;  // Note only, seconds
  double cutoff = 0;                      // one-pole low-pass in Hz, 0 for none (Kick: unused)
  double cutoffEnd = -1;                  // Noise only: the low-pass sweeps from cutoff to here, -1 for no sweep
};
constexpr Voice Note(double start, double seconds, double f0, double f1, Wave w, float gain, double attack = 0.005,
                     double release = 0.05, double cutoff = 0) {
  return {Voice::Kind::Note, start, seconds, f0, f1, w, gain, attack, release, cutoff, -1};
}
constexpr Voice Pluck(double start, double f, Wave w, float gain, double decay, double cutoff = 0) {
  return {Voice::Kind::Pluck, start, decay, f, f, w, gain, 0.005, 0.05, cutoff, -1};
}
constexpr Voice NoiseHit(double start, double decay, float gain, double cutoff, double cutoffEnd = -1) {
  return {Voice::Kind::Noise, start, decay, 0, 0, Wave::Sine, gain, 0.005, 0.05, cutoff, cutoffEnd};
}
constexpr Voice Kick(double start, float gain) {
  return {Voice::Kind::Kick, start, 0, 0, 0, Wave::Sine, gain, 0.005, 0.05, 0, -1};
}

// A one-shot clip: its voices mixed (the noise bursts draw one after the
// other from one seeded source) into at most `seconds`, the silent tail cut
// and the whole brought to `peak` through a soft clipper.
struct Effect {
  std::vector<Voice> voices;
  double seconds = 1.2;
  float peak = 0.8f;
};

// A looping track made from a few numbers: `bars` bars of four beats, a pad
// chord and a bass on each bar's root, an arpeggio through the chord and drums.
struct Song {
  double bpm = 120;
  int bars = 8;
  std::vector<int> roots;  // one chord root (MIDI) per bar, looping
  bool minor = true;       // minor thirds, except on every fourth bar's third
  int drums = 0;           // 0 none, 1 soft, 2 driving
  Wave arpWave = Wave::Sine;
  int arpSteps = 2;  // arpeggio notes per beat
  float arpGain = 0.1f;
};

// The clip library: the game adds its named clips once at start-up, before
// the audio device opens. A name added again replaces the clip.
void AddSong(std::string name, Song song);
void AddEffect(std::string name, Effect effect);
// An unknown name that ends in `suffix` (compared the way names are, and
// longer than it) stands for `clip`: with "ring" -> "Bell", "door_ring" rings the bell.
void AddFallback(std::string suffix, std::string clip);
void ClearLibrary();

// The clips added, songs and effects, in the order they were added.
std::vector<std::string> MusicNames();
std::vector<std::string> EffectNames();
// Names match whatever their case and spaces, underscores or hyphens
// ("door_bell" is "Door Bell"), then by the fallbacks.
// The clip's own name, or "" for an unknown one.
std::string Canonical(std::string_view name);
// The same as a pointer to the library's own name (null for none): finds
// it without building a string.
const std::string* CanonicalName(std::string_view name);
bool Known(std::string_view name);
// Whether a clip's own name is a song.
bool IsMusic(std::string_view canonicalName);
// Makes a clip at `rate`; an empty clip for an unknown name.
Clip Make(std::string_view name, int rate);
// The same from parameters.
Clip MakeSong(const Song& song, int rate);
Clip MakeEffect(const Effect& effect, int rate);
// A sine tone (tests, tuning).
Clip Tone(float hz, float seconds, int rate, float amplitude = 0.5f);
}  // namespace synth

// Estimated frequency of a mono signal from its rising zero crossings.
double EstimateFrequency(const std::vector<float>& mono, int rate);

}  // namespace rf::audio
