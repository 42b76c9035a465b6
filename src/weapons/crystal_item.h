#pragma once
// A crystal: collected, it adds to the run's carried (unbanked) crystals.
#include "weapons/collectable_item.h"

namespace rf {

class IRunController;

class CrystalItem : public CollectableItem {
  RF_COMPONENT(CrystalItem)
 public:
  int initCrystalValue = 1;
  int crystalValue = 1;
  Ref<IRunController> gameManager;
  ObjectPool<CrystalItem>* pool = nullptr;  // null: collection destroys the object

  void InIt() override;
  void OnGet() override;
  void Tune(Tuner& t) override;

 protected:
  void FindCollaborators() override;
};

}  // namespace rf
