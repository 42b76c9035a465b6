#pragma once
// An experience orb: collected, it hands its experience to the level manager.
#include "weapons/collectable_item.h"

namespace rf {

class PlayerLevelManager;

class XpItem : public CollectableItem {
  RF_COMPONENT(XpItem)
 public:
  float xpAmount = 5;
  Ref<PlayerLevelManager> levelSystem;
  // The pool this orb came from; null for an orb made outside a pool (then
  // collection destroys it).
  ObjectPool<XpItem>* pool = nullptr;

  // Sets the experience and stops any flight; called right after the orb is
  // taken from its pool and placed.
  void SetXpAmount(float xp);
  void Awake() override;
  void OnGet() override;
  void Tune(Tuner& t) override;

 protected:
  void FindCollaborators() override;
};

}  // namespace rf
