#pragma once
// The mark under the player from which a thorn bursts: a warning (its danger
// zone is on while it shows) that after `spawnDelay` seconds becomes one of
// `thornPrefabs`, picked uniformly, where the mark lies.
#include <string>
#include <vector>

#include "common/sound_clip.h"
#include "platform/name.h"
#include "platform/object.h"

namespace rf {

class TreeBossThornSpawnMark : public Component {
  RF_COMPONENT(TreeBossThornSpawnMark)
 public:
  std::vector<std::string> thornPrefabs;  // enemy templates
  float spawnDelay = 1;
  Name spawnVfx;  // template ("" = none)
  SoundClip spawnSfx;

  void Spawn();

  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
};

}  // namespace rf
