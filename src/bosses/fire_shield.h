#pragma once
// The barrier around the fire phantom boss while it summons its children:
// a player shot that touches it is swallowed (released at once). It does
// nothing else.
#include "platform/object.h"

namespace rf {

class FireShield : public Component {
  RF_COMPONENT(FireShield)
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace rf
