/*
 * Resolves an upgrade's targets afresh, emptying the old handles first so nothing from an earlier
 * scene remains.
 */
#include "player/upgrade_context.h"

#include "platform/engine.h"
#include "player/player.h"
#include "player/player_level_manager.h"
#include "weapons/weapon.h"

namespace rf {

void FindRunTargets(Ref<Player>& player, Ref<PlayerLevelManager>& levelManager, std::vector<Ref<Weapon>>& weapons) {
  player.Reset();
  levelManager.Reset();
  weapons.clear();
  if (!Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  player = engine.FindObjectOfType<Player>(true);
  levelManager = engine.FindObjectOfType<PlayerLevelManager>(true);
  // Guns are reached only through the player, so without one the list stays empty.
  if (Player* p = player.get())
    for (Weapon* w : p->GetAllWeapons()) weapons.emplace_back(w);
}

}  // namespace rf
