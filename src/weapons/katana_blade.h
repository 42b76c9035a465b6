#pragma once
// The katana's blade: a trigger collider that sits under the gun's sprite
// (so the reload spin sweeps it) and hands each contact to its Katana.
#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class Katana;

class KatanaBlade : public Component {
  RF_COMPONENT(KatanaBlade)
 public:
  Ref<Katana> katana;
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace rf
