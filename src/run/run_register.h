#pragma once
// Registers the run's component types (run controller, spawner, pools, the
// stand-in player, the damage counter they pool) for templates and content,
// and applies the collision layers (run/collision_layers.h).
namespace rf {

void RegisterRun();

}  // namespace rf
