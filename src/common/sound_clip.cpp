#include "common/sound_clip.h"

#include <functional>
#include <set>

#include "common/audio_player.h"
#include "platform/random.h"

namespace rf {
namespace {
// Every clip name any sound has held, once; never freed, so the pointers of
// the lists stay good. Looking up a known name allocates nothing.
const std::string* Intern(std::string_view name) {
  static std::set<std::string, std::less<>> names;
  auto it = names.find(name);
  if (it == names.end()) it = names.emplace(name).first;
  return &*it;
}
}  // namespace

void ClipList::push_back(std::string_view name) {
  if (count_ < kCapacity) names_[count_++] = Intern(name);
}

bool ClipList::operator==(const ClipList& o) const {
  if (count_ != o.count_) return false;
  for (size_t i = 0; i < count_; ++i)
    if (names_[i] != o.names_[i]) return false;
  return true;
}

void SoundClip::Add(const std::string& name) {
  if (clips.count_ < ClipList::kCapacity) clips.names_[clips.count_] = Intern(name);
}

bool PlaySoundClip(const SoundClip& sound) {
  if (sound.clips.empty()) return false;
  int i = ShowRandom::Range(0, static_cast<int>(sound.clips.size()));
  IAudioPlayer* audio = AudioPlayers::Find();
  if (!audio) return false;
  audio->sfxPlayer(sound.clips[i], sound.volume);
  return true;
}

}  // namespace rf
