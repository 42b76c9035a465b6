#pragma once
// A sound effect as content gives it: a list of clips and a volume. Playing
// it picks one clip uniformly at random and hands it with the volume to the
// audio player's effect player (common/audio_player.h), which
// applies the effects volume setting. The clip is drawn whenever the list
// is not empty (so a run's draws do not depend on whether an audio player is
// in the scene); without an audio player nothing is heard.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/tuning.h"

namespace rf {

// The clip names of a sound: each name is kept once for the whole program
// and the list holds only pointers to them, so copying a sound (a new enemy
// made from its template) copies no text and allocates nothing.
class ClipList {
 public:
  static constexpr size_t kCapacity = 8;
  ClipList() = default;
  ClipList(std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) push_back(n);
  }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const std::string& operator[](size_t i) const { return *names_[i]; }
  // Adds a name (beyond kCapacity names, it is left out).
  void push_back(std::string_view name);
  void clear() { count_ = 0; }
  bool operator==(const ClipList& o) const;

 private:
  friend struct SoundClip;
  std::array<const std::string*, kCapacity> names_{};
  size_t count_ = 0;
};

struct SoundClip {
  ClipList clips;
  float volume = 1;
  void Tune(Tuner& t) {
    t.NameList(
        "clips", ClipList::kCapacity, clips.count_, [this](const std::string& name) { Add(name); },
        [this](size_t i) { return clips[i]; });
    t("volume", volume, Range{0, 10});
  }

 private:
  // Reading: the name joins the list (NameList has counted it already).
  void Add(const std::string& name);
};

// Plays one clip of `sound`; false when nothing was played.
bool PlaySoundClip(const SoundClip& sound);

}  // namespace rf
