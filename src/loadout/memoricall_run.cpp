/*
 * Finds the player, game manager, level manager and guns of a memoricall's run by searching its
 * runScene(), giving null or an empty list when there is no scene.
 */
#include "loadout/memoricall_run.h"

#include "common/memoricall.h"
#include "platform/scene.h"
#include "player/player.h"
#include "player/player_level_manager.h"
#include "run/game_manager.h"
#include "weapons/weapon.h"

namespace rf {

Player* RunPlayer(const Memoricall& memo) {
  Scene* s = memo.runScene();
  return s ? s->FindObjectOfType<Player>(true) : nullptr;
}

GameManager* RunGameManager(const Memoricall& memo) {
  Scene* s = memo.runScene();
  return s ? s->FindObjectOfType<GameManager>(true) : nullptr;
}

PlayerLevelManager* RunLevelManager(const Memoricall& memo) {
  Scene* s = memo.runScene();
  return s ? s->FindObjectOfType<PlayerLevelManager>(true) : nullptr;
}

// Refs let a caller keep the guns past this call and test each with get() before use.
std::vector<Ref<Weapon>> RunGuns(const Memoricall& memo) {
  std::vector<Ref<Weapon>> guns;
  if (Player* p = RunPlayer(memo))
    for (Weapon* w : p->GetAllWeapons()) guns.emplace_back(w);
  return guns;
}

}  // namespace rf
