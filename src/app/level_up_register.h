#pragma once
// Adds the --summary fields of the level-up side: `level` (the player's level) and `upgrades` (the
// upgrades chosen in this run, in order: "id level" for an ordinary one, the
// id alone for a repeatable one, once per choice). It sits in the app
// library, beside the --summary it adds to.
namespace rf {

class Engine;
class Scene;

void RegisterLevelUp(Engine& engine);

// Adds the level-up side to a gameplay scene being built: the level manager
// on the player (the object with the Player component) and the HUD with its
// card panel. Call it after the player is made.
void AddLevelUpToGamePlay(Scene& scene);

}  // namespace rf
