#include "platform/audio_mix.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace rf::audio {

// ---------------------------------------------------------------- MusicStream

void MusicStream::Play(std::shared_ptr<const Clip> clip, bool loop) {
  std::lock_guard lock(mutex_);
  clip_ = std::move(clip);
  loop_ = loop;
  position_ = 0;
}

void MusicStream::Stop() {
  std::lock_guard lock(mutex_);
  clip_.reset();
  position_ = 0;
}

void MusicStream::SetVolume(float v) { volume_ = std::clamp(v == v ? v : 0.0f, 0.0f, 1.0f); }
void MusicStream::SetPitch(float p) { pitch_ = std::clamp(p == p ? p : 1.0f, 0.25f, 4.0f); }

bool MusicStream::playing() const {
  std::lock_guard lock(mutex_);
  return clip_ != nullptr;
}

void MusicStream::Render(float* out, int frames, int channels, int outRate) {
  std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
  std::lock_guard lock(mutex_);
  if (!clip_ || clip_->samples.empty() || outRate <= 0) return;
  const std::vector<float>& s = clip_->samples;
  const double n = static_cast<double>(s.size());
  const double step = pitch_.load() * clip_->rate / outRate;
  const float target = volume_.load();
  for (int f = 0; f < frames; ++f) {
    if (position_ >= n) {
      if (!loop_) {
        clip_.reset();
        return;
      }
      position_ = std::fmod(position_, n);
    }
    size_t i = static_cast<size_t>(position_);
    float frac = static_cast<float>(position_ - static_cast<double>(i));
    float a = s[i];
    float b = i + 1 < s.size() ? s[i + 1] : (loop_ ? s[0] : 0.0f);
    // Volume glides over about 10 ms so changes do not click.
    appliedVolume_ += (target - appliedVolume_) * 0.0025f;
    float v = (a + (b - a) * frac) * appliedVolume_;
    for (int c = 0; c < channels; ++c) out[static_cast<size_t>(f) * channels + c] = v;
    position_ += step;
  }
}

void MusicStream::Render(int16_t* out, int frames, int channels, int outRate) {
  scratch_.resize(static_cast<size_t>(frames) * channels);
  Render(scratch_.data(), frames, channels, outRate);
  for (size_t i = 0; i < scratch_.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(scratch_[i], -1.0f, 1.0f) * 32767.0f));
}

double EstimateFrequency(const std::vector<float>& x, int rate) {
  double first = -1, last = -1;
  long count = 0;
  for (size_t i = 1; i < x.size(); ++i) {
    if (x[i - 1] < 0 && x[i] >= 0) {
      double t = static_cast<double>(i - 1) + x[i - 1] / static_cast<double>(x[i - 1] - x[i]);
      if (first < 0) first = t;
      last = t;
      ++count;
    }
  }
  if (count < 2 || last <= first) return 0;
  return static_cast<double>(count - 1) / ((last - first) / rate);
}

// ---------------------------------------------------------------- Synthesizer

namespace synth {
namespace {
constexpr double kTau = 6.283185307179586;

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A small deterministic noise source.
struct Noise {
  uint32_t s = 0x1234567;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
  }
};

enum class Wave { Sine, Triangle, Square, Saw };

float Osc(Wave w, double phase) {
  double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return static_cast<float>(std::sin(kTau * p));
    case Wave::Triangle: return static_cast<float>(4.0 * std::fabs(p - 0.5) - 1.0);
    case Wave::Square: return p < 0.5 ? 0.6f : -0.6f;
    case Wave::Saw: return static_cast<float>(2.0 * p - 1.0) * 0.6f;
  }
  return 0;
}

// Writes into a buffer that may wrap around (music loops without a seam).
struct Canvas {
  std::vector<float> buf;
  bool wrap;
  void Add(long i, float v) {
    long n = static_cast<long>(buf.size());
    if (wrap) i = ((i % n) + n) % n;
    else if (i < 0 || i >= n) return;
    buf[static_cast<size_t>(i)] += v;
  }
};

// One note: frequency glide, attack / decay envelope, a one-pole low-pass.
void Note(Canvas& c, int rate, double start, double seconds, double f0, double f1, Wave w, float gain,
          double attack = 0.005, double release = 0.05, double cutoff = 0) {
  long s0 = static_cast<long>(start * rate);
  long len = static_cast<long>((seconds + release) * rate);
  double phase = 0, lp = 0;
  double a = cutoff > 0 ? 1.0 - std::exp(-kTau * cutoff / rate) : 1.0;
  // The glide is exponential: one multiplication a sample until it arrives.
  long glideSamples = std::max(1L, static_cast<long>(seconds * rate));
  double glide = f0 == f1 ? 1.0 : std::pow(f1 / f0, 1.0 / static_cast<double>(glideSamples));
  double f = f0;
  for (long i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / rate;
    if (i < glideSamples) f *= glide;
    phase += f / rate;
    double env = t < attack ? t / attack : (t < seconds ? 1.0 : std::max(0.0, 1.0 - (t - seconds) / release));
    double v = Osc(w, phase);
    lp += a * (v - lp);
    c.Add(s0 + i, static_cast<float>(lp * env * gain));
  }
}

// A plucked note: fast attack, exponential decay.
void Pluck(Canvas& c, int rate, double start, double f, Wave w, float gain, double decay, double cutoff = 0) {
  long s0 = static_cast<long>(start * rate);
  long len = static_cast<long>(decay * 5 * rate);
  double phase = 0, lp = 0;
  double a = cutoff > 0 ? 1.0 - std::exp(-kTau * cutoff / rate) : 1.0;
  double fall = std::exp(-1.0 / (decay * rate)), level = 1;
  for (long i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / rate;
    phase += f / rate;
    level *= fall;
    double env = std::min(1.0, t / 0.003) * level;
    double v = Osc(w, phase) + 0.3 * Osc(w, phase * 2.003);
    lp += a * (v - lp);
    c.Add(s0 + i, static_cast<float>(lp * env * gain));
  }
}

void NoiseHit(Canvas& c, int rate, double start, double decay, float gain, double cutoff, Noise& n,
              double cutoffEnd = -1) {
  long s0 = static_cast<long>(start * rate);
  long len = static_cast<long>(decay * 5 * rate);
  double lp = 0, a = 1;
  double fall = std::exp(-1.0 / (decay * rate)), level = 1;
  for (long i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / rate;
    if (i % 32 == 0) {
      double cut = cutoffEnd > 0 ? cutoff + (cutoffEnd - cutoff) * std::min(1.0, t / (decay * 3)) : cutoff;
      a = 1.0 - std::exp(-kTau * cut / rate);
    }
    lp += a * (n.Next() - lp);
    level *= fall;
    double env = std::min(1.0, t / 0.002) * level;
    c.Add(s0 + i, static_cast<float>(lp * env * gain));
  }
}

void Kick(Canvas& c, int rate, double start, float gain) {
  long s0 = static_cast<long>(start * rate);
  long len = static_cast<long>(0.35 * rate);
  double phase = 0, sweep = 1, env = 1;
  const double sweepFall = std::exp(-1.0 / (0.03 * rate)), envFall = std::exp(-1.0 / (0.12 * rate));
  for (long i = 0; i < len; ++i) {
    double f = 45 + 110 * sweep;
    sweep *= sweepFall;
    env *= envFall;
    phase += f / rate;
    c.Add(s0 + i, static_cast<float>(std::sin(kTau * phase) * env * gain));
  }
}

void Finish(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 0) return;
  float k = peak / m;
  for (float& v : s) v = std::tanh(v * k * 1.2f) / std::tanh(1.2f);
}

struct Song {
  double bpm;
  int bars;
  std::vector<int> roots;  // one chord root (MIDI) per bar, looping
  bool minor;
  int drums;      // 0 none, 1 soft, 2 driving
  Wave arpWave;
  int arpSteps;   // arpeggio notes per beat
  float arpGain;
};

Clip MakeSong(const Song& song, int rate) {
  const double beat = 60.0 / song.bpm;
  const double total = beat * 4 * song.bars;
  Canvas c{std::vector<float>(static_cast<size_t>(total * rate)), true};
  Noise noise;
  for (int bar = 0; bar < song.bars; ++bar) {
    int root = song.roots[static_cast<size_t>(bar) % song.roots.size()];
    int third = song.minor && (bar % 4 != 2) ? 3 : 4;
    int chord[4] = {root, root + third, root + 7, root + 12};
    double t0 = bar * 4 * beat;
    // Pad: the chord held over the bar, soft and dark.
    for (int k = 0; k < 3; ++k)
      for (double detune : {-0.08, 0.08})
        Note(c, rate, t0, 4 * beat, Midi(chord[k] + 12 + detune), Midi(chord[k] + 12 + detune), Wave::Saw, 0.035f,
             0.4, 0.6, 900);
    // Bass: eighth notes on the root, an octave jump on the offbeat of beat 4.
    for (int e = 0; e < 8; ++e) {
      int n = root - 12 + (e == 7 ? 12 : 0);
      Note(c, rate, t0 + e * beat / 2, beat / 2 * 0.8, Midi(n), Midi(n), Wave::Triangle,
           song.drums == 0 ? 0.16f : 0.24f, 0.004, 0.03, 1200);
    }
    // Arpeggio through the chord.
    int steps = song.arpSteps * 4;
    static const int order[] = {0, 1, 2, 3, 2, 1, 0, 2};
    for (int s = 0; s < steps; ++s) {
      int n = chord[order[s % 8]] + 24;
      Pluck(c, rate, t0 + s * beat / song.arpSteps, Midi(n), song.arpWave, song.arpGain,
            song.drums == 0 ? 0.25 : 0.09, 3500);
    }
    // Drums.
    for (int b = 0; b < 4; ++b) {
      double tb = t0 + b * beat;
      if (song.drums >= 1) NoiseHit(c, rate, tb + beat / 2, 0.02, 0.05f, 7000, noise);
      if (song.drums >= 2) {
        Kick(c, rate, tb, 0.55f);
        if (b == 1 || b == 3) NoiseHit(c, rate, tb, 0.06, 0.22f, 3000, noise);
        NoiseHit(c, rate, tb + beat / 4, 0.012, 0.04f, 9000, noise);
        NoiseHit(c, rate, tb + beat * 3 / 4, 0.012, 0.04f, 9000, noise);
      } else if (song.drums == 1 && b == 0) {
        Kick(c, rate, tb, 0.3f);
      }
    }
  }
  Finish(c.buf, 0.7f);
  return {rate, std::move(c.buf)};
}

Clip MakeEffect(std::string_view name, int rate) {
  double len = 1.2;
  Canvas c{std::vector<float>(static_cast<size_t>(len * rate)), false};
  Noise noise;
  if (name == "Shot") {
    Note(c, rate, 0, 0.07, 1400, 380, Wave::Square, 0.35f, 0.001, 0.03, 5000);
    NoiseHit(c, rate, 0, 0.02, 0.3f, 6000, noise);
  } else if (name == "Shot Heavy") {
    Note(c, rate, 0, 0.12, 600, 120, Wave::Saw, 0.45f, 0.001, 0.05, 2500);
    NoiseHit(c, rate, 0, 0.05, 0.4f, 2500, noise);
  } else if (name == "Laser") {
    Note(c, rate, 0, 0.25, 2200, 900, Wave::Saw, 0.3f, 0.002, 0.05, 6000);
  } else if (name == "Explosion") {
    NoiseHit(c, rate, 0, 0.22, 0.8f, 1800, noise, 200);
    Kick(c, rate, 0, 0.6f);
  } else if (name == "Hit") {
    NoiseHit(c, rate, 0, 0.025, 0.35f, 4000, noise);
    Note(c, rate, 0, 0.04, 500, 250, Wave::Triangle, 0.3f, 0.001, 0.02);
  } else if (name == "Enemy Death") {
    Note(c, rate, 0, 0.18, 700, 90, Wave::Square, 0.3f, 0.001, 0.05, 3000);
    NoiseHit(c, rate, 0, 0.06, 0.3f, 3000, noise);
  } else if (name == "Player Hurt") {
    Note(c, rate, 0, 0.2, 300, 140, Wave::Saw, 0.4f, 0.002, 0.06, 1500);
    NoiseHit(c, rate, 0, 0.05, 0.25f, 2000, noise);
  } else if (name == "Dash") {
    NoiseHit(c, rate, 0, 0.08, 0.5f, 600, noise, 5000);
    Note(c, rate, 0, 0.15, 200, 700, Wave::Sine, 0.2f, 0.01, 0.05);
  } else if (name == "Reload") {
    NoiseHit(c, rate, 0, 0.01, 0.4f, 5000, noise);
    NoiseHit(c, rate, 0.12, 0.012, 0.45f, 3500, noise);
  } else if (name == "Reload Done") {
    NoiseHit(c, rate, 0, 0.012, 0.45f, 4000, noise);
    Pluck(c, rate, 0.02, Midi(84), Wave::Sine, 0.25f, 0.05);
  } else if (name == "Reload Failed") {
    Note(c, rate, 0, 0.08, Midi(52), Midi(52), Wave::Square, 0.3f, 0.002, 0.03, 2000);
    Note(c, rate, 0.1, 0.12, Midi(47), Midi(47), Wave::Square, 0.3f, 0.002, 0.05, 2000);
  } else if (name == "Pickup") {
    Pluck(c, rate, 0, Midi(79), Wave::Sine, 0.35f, 0.05);
    Pluck(c, rate, 0.05, Midi(86), Wave::Sine, 0.35f, 0.08);
  } else if (name == "Crystal") {
    Pluck(c, rate, 0, Midi(88), Wave::Sine, 0.3f, 0.12);
    Pluck(c, rate, 0.04, Midi(95), Wave::Sine, 0.22f, 0.18);
  } else if (name == "Flower") {
    for (int i = 0; i < 4; ++i) Pluck(c, rate, i * 0.06, Midi(76 + i * 4), Wave::Sine, 0.25f, 0.15);
  } else if (name == "Heal") {
    for (int i = 0; i < 3; ++i) Note(c, rate, i * 0.08, 0.15, Midi(67 + i * 5), Midi(67 + i * 5), Wave::Triangle, 0.25f, 0.01, 0.2);
  } else if (name == "Level Up") {
    static const int steps[] = {0, 4, 7, 12, 16};
    for (int i = 0; i < 5; ++i) Pluck(c, rate, i * 0.07, Midi(72 + steps[i]), Wave::Square, 0.18f, 0.12, 4000);
  } else if (name == "Click") {
    Pluck(c, rate, 0, Midi(96), Wave::Sine, 0.25f, 0.015);
  } else if (name == "Confirm") {
    Pluck(c, rate, 0, Midi(81), Wave::Triangle, 0.3f, 0.05);
    Pluck(c, rate, 0.06, Midi(88), Wave::Triangle, 0.3f, 0.08);
  } else if (name == "Cancel") {
    Pluck(c, rate, 0, Midi(76), Wave::Triangle, 0.3f, 0.05);
    Pluck(c, rate, 0.06, Midi(69), Wave::Triangle, 0.3f, 0.08);
  } else if (name == "Shield") {
    Note(c, rate, 0, 0.3, 300, 900, Wave::Sine, 0.3f, 0.02, 0.2);
    Note(c, rate, 0, 0.3, 302, 905, Wave::Triangle, 0.15f, 0.02, 0.2);
  } else if (name == "Portal") {
    for (int i = 0; i < 6; ++i) Pluck(c, rate, i * 0.09, Midi(64 + i * 3), Wave::Sine, 0.22f, 0.25);
    Note(c, rate, 0, 0.6, 110, 220, Wave::Saw, 0.08f, 0.1, 0.3, 800);
  } else if (name == "SMG Fire") {
    Note(c, rate, 0, 0.04, 1900, 700, Wave::Square, 0.3f, 0.001, 0.02, 6000);
    NoiseHit(c, rate, 0, 0.015, 0.3f, 7000, noise);
  } else if (name == "Revolver Fire") {
    Note(c, rate, 0, 0.1, 900, 160, Wave::Saw, 0.4f, 0.001, 0.05, 3000);
    NoiseHit(c, rate, 0, 0.06, 0.45f, 3500, noise);
  } else if (name == "Pump Shotgun Fire") {
    NoiseHit(c, rate, 0, 0.09, 0.7f, 2500, noise, 600);
    Note(c, rate, 0, 0.08, 300, 80, Wave::Square, 0.3f, 0.001, 0.05, 1500);
    NoiseHit(c, rate, 0.22, 0.01, 0.35f, 4000, noise);
    NoiseHit(c, rate, 0.3, 0.012, 0.4f, 3000, noise);
  } else if (name == "Dash Wave") {
    NoiseHit(c, rate, 0, 0.1, 0.5f, 500, noise, 3000);
    Kick(c, rate, 0, 0.45f);
  } else if (name == "Shield Up") {
    for (int i = 0; i < 4; ++i) Note(c, rate, i * 0.05, 0.12, Midi(72 + i * 3), Midi(72 + i * 3), Wave::Triangle, 0.18f, 0.01, 0.15);
  } else if (name == "Shield Break") {
    NoiseHit(c, rate, 0, 0.08, 0.5f, 5000, noise, 1500);
    Note(c, rate, 0, 0.25, 1200, 200, Wave::Triangle, 0.25f, 0.001, 0.1);
  } else if (name == "Shield Blast") {
    NoiseHit(c, rate, 0, 0.15, 0.6f, 3000, noise, 300);
    Note(c, rate, 0, 0.2, 800, 120, Wave::Sine, 0.3f, 0.002, 0.1);
  } else if (name == "Death") {
    Note(c, rate, 0, 0.7, 440, 55, Wave::Saw, 0.35f, 0.005, 0.3, 1800);
    NoiseHit(c, rate, 0, 0.15, 0.3f, 1200, noise, 200);
  } else {
    return {rate, {}};
  }
  // Trim the silent tail.
  size_t end = c.buf.size();
  while (end > 0 && std::fabs(c.buf[end - 1]) < 1e-4f) --end;
  c.buf.resize(end);
  Finish(c.buf, 0.8f);
  return {rate, std::move(c.buf)};
}

const std::vector<std::pair<std::string, Song>>& Songs() {
  static const std::vector<std::pair<std::string, Song>> songs = {
      {"Menu", {84, 8, {57, 53, 48, 55}, true, 1, Wave::Sine, 2, 0.16f}},
      {"Gameplay 1", {128, 8, {50, 46, 53, 48}, true, 2, Wave::Square, 4, 0.07f}},
      {"Gameplay 2", {136, 8, {52, 48, 55, 50}, true, 2, Wave::Saw, 4, 0.07f}},
      {"Gameplay 3", {120, 8, {45, 41, 48, 43, 45, 41, 43, 40}, true, 2, Wave::Triangle, 4, 0.1f}},
      {"Boss", {150, 8, {48, 44, 46, 43}, true, 2, Wave::Saw, 4, 0.08f}},
      {"Ending", {72, 8, {48, 55, 57, 53}, false, 0, Wave::Sine, 2, 0.18f}},
  };
  return songs;
}
}  // namespace

std::vector<std::string> MusicNames() {
  std::vector<std::string> out;
  for (auto& [n, s] : Songs()) out.push_back(n);
  return out;
}

std::vector<std::string> EffectNames() {
  return {"Shot",        "Shot Heavy",    "SMG Fire",    "Revolver Fire", "Pump Shotgun Fire", "Laser",
          "Explosion",   "Hit",           "Enemy Death", "Player Hurt",   "Dash",              "Dash Wave",
          "Reload",      "Reload Done",   "Reload Failed", "Pickup",      "Crystal",           "Flower",
          "Heal",        "Level Up",      "Click",       "Confirm",       "Cancel",            "Shield",
          "Shield Up",   "Shield Break",  "Shield Blast", "Portal",       "Death",             "Player Death"};
}

namespace {
std::string Key(std::string_view name) {
  std::string k;
  for (char ch : name)
    if (ch != ' ' && ch != '_' && ch != '-') k += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return k;
}
}  // namespace

std::string Canonical(std::string_view name) {
  std::string k = Key(name);
  if (k.empty()) return "";
  for (auto& n : MusicNames())
    if (Key(n) == k) return n;
  for (auto& n : EffectNames())
    if (Key(n) == k) return n;
  // Any gun's "<gun>_fire" without a sound of its own uses the plain shot.
  if (k.size() > 4 && k.compare(k.size() - 4, 4, "fire") == 0) return "Shot";
  return "";
}

bool Known(std::string_view name) { return !Canonical(name).empty(); }

Clip Make(std::string_view name, int rate) {
  std::string n = Canonical(name);
  for (auto& [songName, s] : Songs())
    if (songName == n) return MakeSong(s, rate);
  if (n == "Player Death") n = "Death";
  return MakeEffect(n, rate);
}

Clip Tone(float hz, float seconds, int rate, float amplitude) {
  Clip c{rate, std::vector<float>(static_cast<size_t>(seconds * rate))};
  for (size_t i = 0; i < c.samples.size(); ++i)
    c.samples[i] = amplitude * static_cast<float>(std::sin(kTau * hz * static_cast<double>(i) / rate));
  return c;
}
}  // namespace synth

}  // namespace rf::audio
