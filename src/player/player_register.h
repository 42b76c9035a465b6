#pragma once
// Registers the player, its level manager, its powers and the run upgrades
// (component and upgrade types for templates and content).
namespace rf {

void RegisterPlayer();

}  // namespace rf
