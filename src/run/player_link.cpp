#include "run/player_link.h"

#include "player/player.h"
#include "run/stand_in_player.h"

// The player controller (player/player.h) is tried first; the stand-in
// stays for scenes and tests that still use it.

namespace rf::PlayerLink {

GameObject* FindPlayer(Scene& scene) {
  if (auto* p = scene.FindObjectOfType<Player>()) return &p->gameObject();
  if (auto* p = scene.FindObjectOfType<StandInPlayer>()) return &p->gameObject();
  return nullptr;
}

bool DamagePlayer(GameObject* object, float damage) {
  if (!object) return false;
  if (auto* p = object->GetComponent<Player>()) {
    p->GetDamage(damage);
    return true;
  }
  if (auto* p = object->GetComponent<StandInPlayer>()) {
    p->GetDamage(damage);
    return true;
  }
  return false;
}

void StopPlayer(Scene& scene, bool stop) {
  if (auto* p = scene.FindObjectOfType<Player>()) {
    p->StopPlayer(stop);
    return;
  }
  if (auto* p = scene.FindObjectOfType<StandInPlayer>()) p->StopPlayer(stop);
}

DropFactors GetDropFactors(GameObject* player) {
  DropFactors f;
  if (!player) return f;
  if (auto* p = player->GetComponent<Player>()) {
    f.itemDrops = p->GetItemDropsMultyPlier();
    f.crystalDrops = p->GetCrystalDropsMultyPlier();
    f.additionalCrystals = p->GetAdditionalCrystalCount();
    return f;
  }
  if (auto* p = player->GetComponent<StandInPlayer>()) {
    f.itemDrops = p->itemDropsMultyplier;
    f.crystalDrops = p->crystalDropsMultyplier;
    f.additionalCrystals = p->aditionalCrystalDrops;
  }
  return f;
}

}  // namespace rf::PlayerLink
