#pragma once
// Registers the run's component types (run controller, spawner, pools, the
// camera followers) for templates and content, and applies the collision
// layers (run/collision_layers.h).
namespace rf {

void RegisterRun();

}  // namespace rf
