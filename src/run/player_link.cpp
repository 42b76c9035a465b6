#include "run/player_link.h"

#include "player/player.h"
#include "run/stand_in_player.h"

// The player controller (player/player.h) is tried first; the stand-in
// stays for scenes and tests that still use it.

namespace rf::PlayerLink {

namespace {
// Every new enemy and shot looks for the player; a search walks all of the
// scene's components, so the last answer is kept while it still holds.
struct Found {
  const Scene* scene = nullptr;
  Ref<GameObject> player;
};
Found& LastFound() {
  static Found found;
  return found;
}
bool IsActivePlayer(GameObject* o) {
  if (!o || o->destroying() || !o->activeInHierarchy()) return false;
  if (auto* p = o->GetComponent<Player>()) return p->isActiveAndEnabled();
  if (auto* p = o->GetComponent<StandInPlayer>()) return p->isActiveAndEnabled();
  return false;
}
}  // namespace

GameObject* FindPlayer(Scene& scene) {
  Found& last = LastFound();
  if (last.scene == &scene && IsActivePlayer(last.player.get())) return last.player.get();
  GameObject* found = nullptr;
  if (auto* p = scene.FindObjectOfType<Player>()) found = &p->gameObject();
  else if (auto* p = scene.FindObjectOfType<StandInPlayer>()) found = &p->gameObject();
  last.scene = &scene;
  last.player = found;
  return found;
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
