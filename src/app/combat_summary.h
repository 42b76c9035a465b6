#pragma once
// The --summary fields of the player and the pickups: player_hp,
// player_max_hp, player_dead, gun, guns (every carried gun: id, level and
// whether it is in hand), slots (the memoricall slots: unlocked, cells and
// the filled ones' ids in slot order), memoricalls (how many are held),
// level_xp (experience collected), xp_orbs and drones (the drones alive).
namespace rf::app {
void RegisterCombatSummary();
}  // namespace rf::app
