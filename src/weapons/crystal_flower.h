#pragma once
// A crystal flower: collected, it is banked at once by the run controller.
#include "weapons/collectable_item.h"

namespace rf {

class IRunController;

class CrystalFlower : public CollectableItem {
  RF_COMPONENT(CrystalFlower)
 public:
  Ref<IRunController> gameManager;
  ObjectPool<CrystalFlower>* pool = nullptr;  // null: collection destroys the object

  void OnGet() override;

 protected:
  void FindCollaborators() override;
};

}  // namespace rf
