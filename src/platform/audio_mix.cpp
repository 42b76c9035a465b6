/*
 * Turns parameters into mono sample buffers and plays one such buffer as a resampled,
 * volume-smoothed stream. Added songs and effects sit in one process-wide library; Make resolves a
 * name there, then mixes notes, plucks, noise and kicks into a Canvas and levels the sum with
 * Finish. The finished Clip is handed to MusicStream::Play, and Render pulls frames from it under
 * the stream's mutex, while volume and pitch travel through atomics. Clips must be added before
 * they are looked up, and pointers into the library last only until it next changes.
 */
#include "platform/audio_mix.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace rf::audio {

// ---------------------------------------------------------------- MusicStream

void MusicStream::Play(std::shared_ptr<const Clip> clip, bool loop) {
  // Clip, loop flag and position change under one lock, so Render never pairs a new clip with the
  // old position. Playing the same clip again restarts it.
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

// The self-comparison is false only for NaN, which std::clamp would let through: a NaN volume
// becomes 0 and a NaN pitch becomes 1. Both are atomics, so neither setter waits for a Render in
// progress.
void MusicStream::SetVolume(float v) { volume_ = std::clamp(v == v ? v : 0.0f, 0.0f, 1.0f); }
void MusicStream::SetPitch(float p) { pitch_ = std::clamp(p == p ? p : 1.0f, 0.25f, 4.0f); }

bool MusicStream::playing() const {
  std::lock_guard lock(mutex_);
  return clip_ != nullptr;
}

void MusicStream::Render(float* out, int frames, int channels, int outRate) {
  // Cleared first, so each early return below leaves silence in the rest of the buffer.
  std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
  std::lock_guard lock(mutex_);
  if (!clip_ || clip_->samples.empty() || outRate <= 0) return;
  const std::vector<float>& s = clip_->samples;
  const double n = static_cast<double>(s.size());
  // Source samples to advance per output frame. A 44100 Hz clip at pitch 0.9 on a 48000 Hz output
  // moves 44100 * 0.9 / 48000 = 0.826875 samples a frame.
  const double step = pitch_.load() * clip_->rate / outRate;
  const float target = volume_.load();
  for (int f = 0; f < frames; ++f) {
    if (position_ >= n) {
      if (!loop_) {
        // Dropping the clip is what makes playing() turn false after a one-time track; the frames
        // left keep their zeros.
        clip_.reset();
        return;
      }
      // The remainder keeps the fraction past the end, so the loop does not drift, and it also
      // copes with a step longer than the whole clip.
      position_ = std::fmod(position_, n);
    }
    size_t i = static_cast<size_t>(position_);
    float frac = static_cast<float>(position_ - static_cast<double>(i));
    float a = s[i];
    // The last sample has no right-hand neighbour: a loop blends towards its first sample, a
    // one-time track towards silence.
    float b = i + 1 < s.size() ? s[i + 1] : (loop_ ? s[0] : 0.0f);
    // Volume glides over about 10 ms so changes do not click.
    appliedVolume_ += (target - appliedVolume_) * 0.0025f;
    float v = (a + (b - a) * frac) * appliedVolume_;
    for (int c = 0; c < channels; ++c) out[static_cast<size_t>(f) * channels + c] = v;
    position_ += step;
  }
}

// Renders as float, then clamps and scales, so -1..1 becomes -32767..32767. scratch_ keeps its
// capacity between calls but is used outside the mutex, so calls to this overload must not
// overlap.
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
      // Places the crossing between the two samples by a straight line: -0.25 followed by 0.75
      // crosses a quarter of the way along, at i - 1 + 0.25.
      double t = static_cast<double>(i - 1) + x[i - 1] / static_cast<double>(x[i - 1] - x[i]);
      if (first < 0) first = t;
      last = t;
      ++count;
    }
  }
  // A number of crossings spans one period fewer, hence count - 1 below; with under two there is
  // no period to measure and the result is 0.
  if (count < 2 || last <= first) return 0;
  return static_cast<double>(count - 1) / ((last - first) / rate);
}

// ---------------------------------------------------------------- Synthesizer

namespace synth {
namespace {
constexpr double kTau = 6.283185307179586;

// A small deterministic noise source.
struct Noise {
  // The state must start nonzero, because shifts and xors of zero give zero for ever. Next maps
  // the 32-bit state onto -1..1.
  uint32_t s = 0x1234567;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
  }
};

// Phase counts cycles, not radians, and only its fraction matters, so callers let it grow without
// wrapping it.
float Osc(Wave w, double phase) {
  double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine:
      return static_cast<float>(std::sin(kTau * p));
    case Wave::Triangle:
      return static_cast<float>(4.0 * std::fabs(p - 0.5) - 1.0);
    case Wave::Square:
      return p < 0.5 ? 0.6f : -0.6f;
    case Wave::Saw:
      return static_cast<float>(2.0 * p - 1.0) * 0.6f;
  }
  return 0;
}

// Writes into a buffer that may wrap around (music loops without a seam).
struct Canvas {
  std::vector<float> buf;
  bool wrap;
  void Add(long i, float v) {
    // The double remainder brings negative indices into range too: with n = 100, index -3 gives
    // -3, then 97. Without wrap, samples outside the buffer are dropped.
    long n = static_cast<long>(buf.size());
    if (wrap)
      i = ((i % n) + n) % n;
    else if (i < 0 || i >= n)
      return;
    buf[static_cast<size_t>(i)] += v;
  }
};

// One note: frequency glide, attack / decay envelope, a one-pole low-pass.
void SoundNote(Canvas& c, int rate, double start, double seconds, double f0, double f1, Wave w, float gain,
               double attack = 0.005, double release = 0.05, double cutoff = 0) {
  long s0 = static_cast<long>(start * rate);
  // The release comes after the held time, so a note sounds for seconds + release.
  long len = static_cast<long>((seconds + release) * rate);
  double phase = 0, lp = 0;
  // The share of the gap to the input that the filter closes each sample; 1 passes the wave
  // through unfiltered.
  double a = cutoff > 0 ? 1.0 - std::exp(-kTau * cutoff / rate) : 1.0;
  // The glide is exponential: one multiplication a sample until it arrives.
  long glideSamples = std::max(1L, static_cast<long>(seconds * rate));
  // The per-sample ratio that multiplies up to f1 / f0: from 100 to 200 Hz in 4 samples it is
  // about 1.189. Equal frequencies skip the division, which also covers both being 0.
  double glide = f0 == f1 ? 1.0 : std::pow(f1 / f0, 1.0 / static_cast<double>(glideSamples));
  double f = f0;
  for (long i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / rate;
    if (i < glideSamples) f *= glide;
    phase += f / rate;
    // Linear rise, flat hold, linear fall. With seconds = 1 and release = 0.05, the level at t =
    // 1.025 is 0.5.
    double env = t < attack ? t / attack : (t < seconds ? 1.0 : std::max(0.0, 1.0 - (t - seconds) / release));
    double v = Osc(w, phase);
    lp += a * (v - lp);
    c.Add(s0 + i, static_cast<float>(lp * env * gain));
  }
}

// A plucked note: fast attack, exponential decay.
void SoundPluck(Canvas& c, int rate, double start, double f, Wave w, float gain, double decay, double cutoff = 0) {
  long s0 = static_cast<long>(start * rate);
  // After five decay times the level is e^-5, under 1% of the start, so cutting there is hardly
  // audible.
  long len = static_cast<long>(decay * 5 * rate);
  double phase = 0, lp = 0;
  double a = cutoff > 0 ? 1.0 - std::exp(-kTau * cutoff / rate) : 1.0;
  double fall = std::exp(-1.0 / (decay * rate)), level = 1;
  for (long i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / rate;
    phase += f / rate;
    level *= fall;
    double env = std::min(1.0, t / 0.003) * level;
    // The overtone sits slightly off the octave, so it drifts against the fundamental. It relies
    // on phase never being wrapped: a jump of one whole cycle would become a jump of 2.003 here.
    double v = Osc(w, phase) + 0.3 * Osc(w, phase * 2.003);
    lp += a * (v - lp);
    c.Add(s0 + i, static_cast<float>(lp * env * gain));
  }
}

// A burst of noise through a low-pass that may sweep: fast attack, exponential decay.
void SoundNoise(Canvas& c, int rate, double start, double decay, float gain, double cutoff, Noise& n,
                double cutoffEnd = -1) {
  long s0 = static_cast<long>(start * rate);
  long len = static_cast<long>(decay * 5 * rate);
  double lp = 0, a = 1;
  double fall = std::exp(-1.0 / (decay * rate)), level = 1;
  for (long i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / rate;
    // The coefficient needs an exp, so it is refreshed only every 32 samples. A sweep arrives
    // after three decay times: from 3000 to 1000 Hz with decay 0.1, it is at 2000 Hz at t = 0.15.
    if (i % 32 == 0) {
      double cut = cutoffEnd > 0 ? cutoff + (cutoffEnd - cutoff) * std::min(1.0, t / (decay * 3)) : cutoff;
      a = 1.0 - std::exp(-kTau * cut / rate);
    }
    // Draws one value per sample even where the canvas drops the result, so a burst's length and
    // place in the order decide the noise later bursts get.
    lp += a * (n.Next() - lp);
    level *= fall;
    double env = std::min(1.0, t / 0.002) * level;
    c.Add(s0 + i, static_cast<float>(lp * env * gain));
  }
}

// A kick drum: a sine falling from 155 Hz to 45 Hz.
void SoundKick(Canvas& c, int rate, double start, float gain) {
  long s0 = static_cast<long>(start * rate);
  long len = static_cast<long>(0.35 * rate);
  double phase = 0, sweep = 1, env = 1;
  // The pitch falls four times faster than the loudness: after 0.03 s the frequency is about 45 +
  // 110 * 0.37 = 85 Hz while most of the level remains.
  const double sweepFall = std::exp(-1.0 / (0.03 * rate)), envFall = std::exp(-1.0 / (0.12 * rate));
  for (long i = 0; i < len; ++i) {
    double f = 45 + 110 * sweep;
    sweep *= sweepFall;
    env *= envFall;
    phase += f / rate;
    c.Add(s0 + i, static_cast<float>(std::sin(kTau * phase) * env * gain));
  }
}

// Scales by the loudest sample, then bends the curve with tanh. Dividing by tanh(1.2) maps 1 to 1,
// so a peak of at most 1 keeps the result within -1..1. A silent buffer returns early, as it has
// no maximum to divide by.
void Finish(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 0) return;
  float k = peak / m;
  for (float& v : s) v = std::tanh(v * k * 1.2f) / std::tanh(1.2f);
}

// One voice of an effect into the canvas.
void Sound(Canvas& c, int rate, const Voice& v, Noise& noise) {
  // Fields change meaning with the kind: length is the held time for a note but the decay time for
  // a pluck or noise, and a kick reads only start and gain.
  switch (v.kind) {
    case Voice::Kind::Note:
      SoundNote(c, rate, v.start, v.length, v.f0, v.f1, v.wave, v.gain, v.attack, v.release, v.cutoff);
      break;
    case Voice::Kind::Pluck:
      SoundPluck(c, rate, v.start, v.f0, v.wave, v.gain, v.length, v.cutoff);
      break;
    case Voice::Kind::Noise:
      SoundNoise(c, rate, v.start, v.length, v.gain, v.cutoff, noise, v.cutoffEnd);
      break;
    case Voice::Kind::Kick:
      SoundKick(c, rate, v.start, v.gain);
      break;
  }
}

// The library. Each entry keeps its name's key (see Key) for the lookups.
struct Entry {
  // The music flag tells which of song and effect holds the parameters; the other stays at its
  // defaults. Add fills in the key.
  std::string name, key;
  bool music;
  Song song;
  Effect effect;
};
struct Library {
  std::vector<Entry> entries;
  std::vector<std::pair<std::string, std::string>> fallbacks;  // suffix key, clip
};
Library& Lib() {
  static Library lib;
  return lib;
}

// "Door Bell" and "door_bell" both give "doorbell". CanonicalName repeats this rule in its own
// buffer, so the two must change together. The cast to unsigned char is needed because tolower is
// undefined for negative values.
std::string Key(std::string_view name) {
  std::string k;
  for (char ch : name)
    if (ch != ' ' && ch != '_' && ch != '-') k += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return k;
}

// Compares the exact name, not the key, so callers resolve spelling first. The pointer is into the
// vector and does not survive an added entry that makes it grow.
const Entry* Named(std::string_view name) {
  for (const Entry& e : Lib().entries)
    if (e.name == name) return &e;
  return nullptr;
}

void Add(Entry e) {
  e.key = Key(e.name);
  auto& entries = Lib().entries;
  for (Entry& old : entries)
    if (old.name == e.name) {
      // Replacing in place keeps the entry's position in the name lists. Only an identical name
      // replaces; two spellings with one key both stay, and CanonicalName finds the earlier.
      old = std::move(e);
      return;
    }
  entries.push_back(std::move(e));
}

std::vector<std::string> NamesOf(bool music) {
  std::vector<std::string> out;
  for (const Entry& e : Lib().entries)
    if (e.music == music) out.push_back(e.name);
  return out;
}
}  // namespace

Clip MakeSong(const Song& song, int rate) {
  const double beat = 60.0 / song.bpm;
  const double total = beat * 4 * song.bars;
  // At 120 bpm, 8 bars last 0.5 * 4 * 8 = 16 s. The canvas wraps, so releases and decays running
  // past the last bar sound over the first.
  Canvas c{std::vector<float>(static_cast<size_t>(total * rate)), true};
  Noise noise;
  for (int bar = 0; bar < song.bars; ++bar) {
    // Roots repeat when there are fewer than bars; the list must hold at least one, as its size is
    // the divisor.
    int root = song.roots[static_cast<size_t>(bar) % song.roots.size()];
    int third = song.minor && (bar % 4 != 2) ? 3 : 4;
    // The pad uses the first three notes; the octave on top is there for the arpeggio.
    int chord[4] = {root, root + third, root + 7, root + 12};
    double t0 = bar * 4 * beat;
    // Pad: the chord held over the bar, soft and dark.
    for (int k = 0; k < 3; ++k)
      for (double detune : {-0.08, 0.08})
        SoundNote(c, rate, t0, 4 * beat, Midi(chord[k] + 12 + detune), Midi(chord[k] + 12 + detune), Wave::Saw, 0.035f,
                  0.4, 0.6, 900);
    // Bass: eighth notes on the root, an octave jump on the offbeat of beat 4.
    for (int e = 0; e < 8; ++e) {
      int n = root - 12 + (e == 7 ? 12 : 0);
      SoundNote(c, rate, t0 + e * beat / 2, beat / 2 * 0.8, Midi(n), Midi(n), Wave::Triangle,
                song.drums == 0 ? 0.16f : 0.24f, 0.004, 0.03, 1200);
    }
    // Arpeggio through the chord.
    int steps = song.arpSteps * 4;
    // Indices into chord, up and back down. Two steps a beat run through the pattern once a bar,
    // four steps twice.
    static const int order[] = {0, 1, 2, 3, 2, 1, 0, 2};
    for (int s = 0; s < steps; ++s) {
      int n = chord[order[s % 8]] + 24;
      SoundPluck(c, rate, t0 + s * beat / song.arpSteps, Midi(n), song.arpWave, song.arpGain,
                 song.drums == 0 ? 0.25 : 0.09, 3500);
    }
    // Drums.
    for (int b = 0; b < 4; ++b) {
      double tb = t0 + b * beat;
      if (song.drums >= 1) SoundNoise(c, rate, tb + beat / 2, 0.02, 0.05f, 7000, noise);
      // Level 2 and above kicks on every beat, adds a longer burst on the second and fourth, and
      // fills in the quarter-beat positions; level 1 has a single softer kick at the start of the
      // bar.
      if (song.drums >= 2) {
        SoundKick(c, rate, tb, 0.55f);
        if (b == 1 || b == 3) SoundNoise(c, rate, tb, 0.06, 0.22f, 3000, noise);
        SoundNoise(c, rate, tb + beat / 4, 0.012, 0.04f, 9000, noise);
        SoundNoise(c, rate, tb + beat * 3 / 4, 0.012, 0.04f, 9000, noise);
      } else if (song.drums == 1 && b == 0) {
        SoundKick(c, rate, tb, 0.3f);
      }
    }
  }
  // Levelling comes after all parts are mixed, so the gains above matter mainly relative to one
  // another.
  Finish(c.buf, 0.7f);
  return {rate, std::move(c.buf)};
}

Clip MakeEffect(const Effect& effect, int rate) {
  Canvas c{std::vector<float>(static_cast<size_t>(effect.seconds * rate)), false};
  // A fresh source per clip makes the same parameters give the same samples at every call.
  Noise noise;
  for (const Voice& v : effect.voices) Sound(c, rate, v, noise);
  // Trim the silent tail.
  size_t end = c.buf.size();
  while (end > 0 && std::fabs(c.buf[end - 1]) < 1e-4f) --end;
  // The cut is made on the raw mix, before Finish scales it. An effect with nothing audible ends
  // up as an empty clip.
  c.buf.resize(end);
  Finish(c.buf, effect.peak);
  return {rate, std::move(c.buf)};
}

void AddSong(std::string name, Song song) { Add({std::move(name), "", true, std::move(song), {}}); }
void AddEffect(std::string name, Effect effect) { Add({std::move(name), "", false, {}, std::move(effect)}); }
// The suffix is stored as a key, but the clip is returned by CanonicalName unchecked, so it must
// be spelled exactly as it was added.
void AddFallback(std::string suffix, std::string clip) { Lib().fallbacks.emplace_back(Key(suffix), std::move(clip)); }
void ClearLibrary() { Lib() = {}; }

std::vector<std::string> MusicNames() { return NamesOf(true); }
std::vector<std::string> EffectNames() { return NamesOf(false); }

const std::string* CanonicalName(std::string_view name) {
  // The key in a buffer of its own: finding a clip (every sound played) builds no string.
  char buffer[128];
  size_t n = 0;
  for (char ch : name) {
    if (ch == ' ' || ch == '_' || ch == '-') continue;
    if (n == sizeof buffer) return nullptr;  // no clip has a name this long
    buffer[n++] = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  std::string_view k(buffer, n);
  if (k.empty()) return nullptr;
  for (const Entry& e : Lib().entries)
    if (e.key == k) return &e.name;
  // Reached only when no key matches outright; the first suffix added that fits wins. "door_ring"
  // becomes "doorring", which ends in "ring" and is longer than it.
  for (auto& [suffix, clip] : Lib().fallbacks)
    if (k.size() > suffix.size() && k.substr(k.size() - suffix.size()) == suffix) return &clip;
  return nullptr;
}

std::string Canonical(std::string_view name) {
  const std::string* found = CanonicalName(name);
  return found ? *found : std::string();
}

bool Known(std::string_view name) { return !Canonical(name).empty(); }

bool IsMusic(std::string_view canonicalName) {
  const Entry* e = Named(canonicalName);
  return e && e->music;
}

Clip Make(std::string_view name, int rate) {
  const Entry* e = Named(Canonical(name));
  // The empty clip still carries the rate, and MusicStream::Render plays it as silence.
  if (!e) return {rate, {}};
  return e->music ? MakeSong(e->song, rate) : MakeEffect(e->effect, rate);
}

// Skips Finish, so the amplitude comes out as given. The phase is computed from the index rather
// than summed, so rounding errors do not build up over a long tone.
Clip Tone(float hz, float seconds, int rate, float amplitude) {
  Clip c{rate, std::vector<float>(static_cast<size_t>(seconds * rate))};
  for (size_t i = 0; i < c.samples.size(); ++i)
    c.samples[i] = amplitude * static_cast<float>(std::sin(kTau * hz * static_cast<double>(i) / rate));
  return c;
}
}  // namespace synth

}  // namespace rf::audio
