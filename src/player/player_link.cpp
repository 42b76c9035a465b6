#include "player/player_link.h"

namespace rf::PlayerLink {
// Every new enemy and shot looks for the player: the scene keeps its last
// answer while it still holds, so this is a check, not a search.
GameObject* FindPlayer(Scene& scene) {
  IPlayerCharacter* p = scene.FindObjectOfType<IPlayerCharacter>();
  return p ? &p->PlayerObject() : nullptr;
}

bool DamagePlayer(GameObject* object, float damage) {
  auto* p = object ? object->GetComponent<IPlayerCharacter>() : nullptr;
  if (!p) return false;
  p->GetDamage(damage);
  return true;
}

void StopPlayer(Scene& scene, bool stop) {
  if (auto* p = scene.FindObjectOfType<IPlayerCharacter>()) p->StopPlayer(stop);
}

DropFactors GetDropFactors(GameObject* player) {
  auto* p = player ? player->GetComponent<IPlayerCharacter>() : nullptr;
  return p ? p->GetDropFactors() : DropFactors{};
}

}  // namespace rf::PlayerLink
