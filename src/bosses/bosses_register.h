#pragma once
// Registers the bosses' component types: the boss base and each boss with
// the objects it places.
namespace rf {
void RegisterBosses();
}  // namespace rf
