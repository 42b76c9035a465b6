#include "platform/audio.h"

// Built without the window back end (RINGFIRE_WINDOW off) there is no
// device: every call keeps its settings and nothing is heard.
#if RINGFIRE_WINDOW
#include <SDL.h>
#include <SDL_mixer.h>
#else
struct Mix_Chunk;
#endif
#if RINGFIRE_HAS_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "platform/audio_device.h"
#include "platform/audio_mix.h"
#include "platform/log.h"

namespace rf {
namespace {

struct Effect {
  std::vector<int16_t> pcm;  // interleaved at the device's rate and channels
  Mix_Chunk* chunk = nullptr;
};

struct Player {
  bool open = false;
  bool subsystemUp = false;  // SDL's audio is up although no device opened
  int rate = 0, channels = 2;
  audio::MusicStream music;
  std::map<std::string, std::shared_ptr<const audio::Clip>> tracks;
  std::map<std::string, Effect> effects;
  std::string current;
  float volume = 1, pitch = 1;
  std::set<std::string> warned;
};

Player& P() {
  static Player p;
  return p;
}

void WarnOnce(const std::string& name, const std::string& what) {
  if (P().warned.insert(name).second) log::Warning(what);
}

#if RINGFIRE_WINDOW
void MusicHook(void* user, Uint8* stream, int len) {
  auto* p = static_cast<Player*>(user);
  int frames = len / static_cast<int>(sizeof(int16_t)) / p->channels;
  p->music.Render(reinterpret_cast<int16_t*>(stream), frames, p->channels, p->rate);
}
#endif

bool IsMusic(const std::string& name) { return audio::synth::IsMusic(name); }

#if RINGFIRE_HAS_ALSA
void IgnoreAlsaReport(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA prints a report for every card and device it fails to find while SDL
// probes for one; a machine without sound is no error, and the game says so
// once in its own words.
#if RINGFIRE_WINDOW
void QuietDeviceProbing() {
#if RINGFIRE_HAS_ALSA
  snd_lib_error_set_handler(&IgnoreAlsaReport);
#endif
}
#endif

void ReportSilence(const char* why) {
  log::Warning(std::string("no audio device (") + why + "); the game runs silent");
}
}  // namespace

namespace audio {

#if !RINGFIRE_WINDOW
bool OpenDevice() {
  ReportSilence("built without the window back end");
  return false;
}
void CloseDevice() {}
#else
bool OpenDevice() {
  Player& p = P();
  if (p.open) return true;
  QuietDeviceProbing();
  const bool ours = !SDL_WasInit(SDL_INIT_AUDIO);
  if (ours && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ReportSilence(SDL_GetError());
    return false;
  }
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    ReportSilence(Mix_GetError());
    // Closing the subsystem again costs about a tenth of a second, before the
    // first frame; it is left up until the device is closed at the end.
    p.subsystemUp = p.subsystemUp || ours;
    return false;
  }
  int rate = 44100, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&rate, &format, &channels);
  p.rate = rate;
  p.channels = channels;
  Mix_AllocateChannels(32);
  // The effects are small: make them all now (the game has named them by now).
  for (const std::string& name : synth::EffectNames()) {
    Clip c = synth::Make(name, rate);
    Effect& e = p.effects[name];
    e.pcm.resize(c.samples.size() * static_cast<size_t>(channels));
    for (size_t i = 0; i < c.samples.size(); ++i)
      for (int ch = 0; ch < channels; ++ch)
        e.pcm[i * channels + ch] = static_cast<int16_t>(std::lround(std::clamp(c.samples[i], -1.0f, 1.0f) * 32767.0f));
    e.chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(e.pcm.data()), static_cast<Uint32>(e.pcm.size() * sizeof(int16_t)));
  }
  p.music.SetVolume(p.volume);
  p.music.SetPitch(p.pitch);
  Mix_HookMusic(MusicHook, &p);
  p.open = true;
  if (!p.current.empty()) {
    std::string name = p.current;
    p.current.clear();
    AudioPlayer::PlayMusic(name, true);
  }
  return true;
}

void CloseDevice() {
  Player& p = P();
  if (!p.open) {
    if (p.subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    p.subsystemUp = false;
    return;
  }
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [n, e] : p.effects) Mix_FreeChunk(e.chunk);
  p.effects.clear();
  p.tracks.clear();
  p.music.Stop();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  p.open = false;
  p.rate = 0;
}
#endif

int DeviceRate() { return P().open ? P().rate : 0; }

}  // namespace audio

void AudioPlayer::PlayMusic(const std::string& requested, bool loop) {
  Player& p = P();
  std::string name = audio::synth::Canonical(requested);
  if (name.empty() || !IsMusic(name)) {
    name = requested;
    WarnOnce(name, "no music track named \"" + name + "\"");
    return;
  }
  if (p.current == name && (!p.open || p.music.playing())) return;
  p.current = name;
  if (!p.open) return;
  auto& track = p.tracks[name];
  if (!track) track = std::make_shared<const audio::Clip>(audio::synth::Make(name, p.rate));
  p.music.Play(track, loop);
}

void AudioPlayer::StopMusic() {
  P().current.clear();
  P().music.Stop();
}

const std::string& AudioPlayer::currentMusic() { return P().current; }

void AudioPlayer::SetMusicVolume(float volume) {
  P().volume = std::clamp(volume == volume ? volume : 0.0f, 0.0f, 1.0f);
  P().music.SetVolume(P().volume);
}
float AudioPlayer::musicVolume() { return P().volume; }

void AudioPlayer::SetMusicPitch(float pitch) {
  P().pitch = std::clamp(pitch == pitch ? pitch : 1.0f, 0.25f, 4.0f);
  P().music.SetPitch(P().pitch);
}
float AudioPlayer::musicPitch() { return P().pitch; }

void AudioPlayer::PlayEffect(const std::string& clip, float volume) {
  Player& p = P();
  const std::string* name = audio::synth::CanonicalName(clip);
  if (!name || IsMusic(*name)) {
    WarnOnce(clip, "no sound effect named \"" + clip + "\"");
    return;
  }
  auto it = p.effects.find(*name);
  if (it == p.effects.end()) return;  // no device
  if (!p.open || !it->second.chunk) return;
#if RINGFIRE_WINDOW
  int ch = Mix_GroupAvailable(-1);
  if (ch < 0) {
    ch = Mix_GroupOldest(-1);
    if (ch >= 0) Mix_HaltChannel(ch);
  }
  if (ch < 0) return;
  Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  Mix_PlayChannel(ch, it->second.chunk, 0);
#else
  (void)volume;
#endif
}

bool AudioPlayer::available() { return P().open; }

std::vector<std::string> AudioPlayer::ClipNames() {
  auto out = audio::synth::MusicNames();
  for (auto& n : audio::synth::EffectNames()) out.push_back(n);
  return out;
}

bool AudioPlayer::HasClip(const std::string& name) { return audio::synth::Known(name); }

}  // namespace rf
