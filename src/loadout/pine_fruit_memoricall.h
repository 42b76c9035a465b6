#pragma once
// A memoricall that drops a pine-fruit bomb (PineFruit) where the player
// stands each time a dash starts.
#include <string>

#include "common/memoricall.h"
#include "platform/handle.h"

namespace rf {

class Player;

class PineFruitMemoricall : public Memoricall {
 public:
  std::string pineFruitBombPrefab = "Pine Fruit";

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;

 private:
  void OnStartDash();
  bool active_ = false;
  Ref<Player> player_;
};

}  // namespace rf
