#pragma once
// Scenery that swings open (to 90 degrees) when the player walks into it.
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class HiddenTrap : public Component {
  RF_COMPONENT(HiddenTrap)
 public:
  std::string trapSectionName = "Section";  // child that turns ("" = this object)
  float rotateSpeed = 10;                   // degrees per second
  bool trapIsActive = false;
  Ref<GameObject> trapSection;

  void ActivateTrap() { trapIsActive = true; }

  void Tune(Tuner& t) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace rf
