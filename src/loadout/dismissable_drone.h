#pragma once
// A drone bought in the rest shop (attacker, launcher, defender, healer):
// it serves through the stage after its purchase and is sent away when
// that stage ends. The shop finds this on the drone it created.
namespace rf {

class IDismissableDrone {
 public:
  virtual ~IDismissableDrone() = default;
  // Leaves service: shows the battery icon, flies off and is destroyed.
  virtual void DeactivateDrone() = 0;
};

}  // namespace rf
