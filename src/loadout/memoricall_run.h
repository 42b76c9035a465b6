#pragma once
// What a memoricall kind reaches in the scene of the run it serves. Each is
// looked up when the kind needs it (at activation, or in a handler), so a
// memoricall never keeps anything of a run it no longer serves; null between
// runs and when the scene has none.
#include <vector>

#include "platform/handle.h"

namespace rf {

class Memoricall;
class Player;
class GameManager;
class PlayerLevelManager;
class Weapon;

Player* RunPlayer(const Memoricall& memo);
GameManager* RunGameManager(const Memoricall& memo);
PlayerLevelManager* RunLevelManager(const Memoricall& memo);
// Every gun the run's player carries, taken now (empty without a player).
std::vector<Ref<Weapon>> RunGuns(const Memoricall& memo);

}  // namespace rf
