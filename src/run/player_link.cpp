#include "run/player_link.h"

#include "run/stand_in_player.h"

// Player: when the real player controller is in the gameplay scene, include
// "player/player.h" and, in each function below, try Player first:
//   FindPlayer:      scene.FindObjectOfType<Player>() -> its gameObject()
//   DamagePlayer:    object->GetComponent<Player>()->GetDamage(damage)
//   StopPlayer:      player->StopPlayer(stop)
//   GetDropFactors:  GetItemDropsMultyPlier(), GetCrystalDropsMultyPlier(),
//                    GetAdditionalCrystalCount()
// keeping the stand-in branch for scenes and tests that still use it.

namespace rf::PlayerLink {

GameObject* FindPlayer(Scene& scene) {
  if (auto* p = scene.FindObjectOfType<StandInPlayer>()) return &p->gameObject();
  return nullptr;
}

bool DamagePlayer(GameObject* object, float damage) {
  if (!object) return false;
  if (auto* p = object->GetComponent<StandInPlayer>()) {
    p->GetDamage(damage);
    return true;
  }
  return false;
}

void StopPlayer(Scene& scene, bool stop) {
  if (auto* p = scene.FindObjectOfType<StandInPlayer>()) p->StopPlayer(stop);
}

DropFactors GetDropFactors(GameObject* player) {
  DropFactors f;
  if (!player) return f;
  if (auto* p = player->GetComponent<StandInPlayer>()) {
    f.itemDrops = p->itemDropsMultyplier;
    f.crystalDrops = p->crystalDropsMultyplier;
    f.additionalCrystals = p->aditionalCrystalDrops;
  }
  return f;
}

}  // namespace rf::PlayerLink
