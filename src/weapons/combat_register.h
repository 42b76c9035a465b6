#pragma once
// Registers the player, the guns, the shots and the pickups (component types
// for templates) and their summary fields.
namespace rf {
class Engine;
void RegisterCombat(Engine& engine);
}  // namespace rf
