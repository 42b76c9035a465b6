#pragma once
// The --summary fields of the player and the pickups: player_hp,
// player_max_hp, player_dead, gun, level_xp (experience collected) and xp_orbs.
namespace rf::app {
void RegisterCombatSummary();
}  // namespace rf::app
