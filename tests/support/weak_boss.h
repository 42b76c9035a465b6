#pragma once
// A boss for tests of a chapter's end: the boss base with nothing of its own
// but a little health, set up as a boss is when it starts. Template "Weak
// Boss" (RegisterWeakBoss): a body, a hitbox, the memoricall holder of the
// game, two crystal flowers and no other drops.
#include "bosses/boss_fight.h"
#include "platform/content_value.h"
#include "platform/templates.h"

namespace rf::testing {

class WeakBoss : public BossFight {
  RF_COMPONENT(WeakBoss)
 public:
  void Start() override { InitializeBoss(); }
};

inline void RegisterWeakBoss(float hp = 30) {
  Components::Register<WeakBoss>();
  Templates::Register("Weak Boss", Content::Value::Parse(R"({
      "name": "Weak Boss",
      "components": [
        { "type": "WeakBoss", "initHP": )" + std::to_string(hp) +
                                                         R"(, "moveSpeed": 1, "flowerDropCount": 2,
          "initCrystalDropChance": 0, "initWeaponDropChance": 0, "initHealingItemDropChance": 0,
          "initMemoricallDropChance": 0, "xpSpawnRate": -1, "MemoricallHolder": "Memoricall Item Holder" },
        { "type": "Rigidbody", "linearDamping": 5 },
        { "type": "NavAgent", "speed": 1 },
        { "type": "CircleCollider", "radius": 0.6 } ],
      "children": [ { "name": "Hitbox", "tag": "Enemy Hitbox",
                      "components": [ { "type": "CircleCollider", "isTrigger": true, "radius": 0.7 } ] } ] })"));
}

}  // namespace rf::testing
