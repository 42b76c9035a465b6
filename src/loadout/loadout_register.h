#pragma once
// Registers the loadout's component types: the player's item manager, the
// gun and memoricall holders, the slot cells and the memoricall pictures.
namespace rf {
void RegisterLoadout();
}  // namespace rf
