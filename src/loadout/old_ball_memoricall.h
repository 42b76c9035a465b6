#pragma once
// The old ball: while held, shield balls (ShieldBallPlayer) circle the
// player. Letting it go takes them away.
#include <string>

#include "common/memoricall.h"
#include "platform/handle.h"

namespace rf {

class GameObject;

class OldBallMemoricall : public Memoricall {
 public:
  std::string shieldBallPrefab = "Shield Ball Player";

  // Per-run state.
  Ref<GameObject> shield;

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;
};

}  // namespace rf
