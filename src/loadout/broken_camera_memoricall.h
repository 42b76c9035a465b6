#pragma once
// The broken camera: while held, a burning ring (HotZone) follows the player
// and the view draws in by viewSizeChangePercent of its initial size.
// Letting it go takes the ring away and gives the view back.
#include <string>

#include "common/memoricall.h"
#include "platform/handle.h"

namespace rf {

class Player;
class GameObject;

class BrokenCameraMemoricall : public Memoricall {
 public:
  std::string hotZonePrefab = "Hot Zone";
  float viewSizeChangePercent = -10;

  // Per-run state.
  Ref<Player> player;
  Ref<GameObject> hotZone;
  bool active = false;

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
};

}  // namespace rf
