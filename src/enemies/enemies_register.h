#pragma once
// Registers the enemy component types for templates and content.
namespace rf {

void RegisterEnemies();

}  // namespace rf
