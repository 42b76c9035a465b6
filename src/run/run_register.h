#pragma once
// Registers the run's component types (run controller, spawner, pools, the
// stand-in player, the damage counter they pool) for templates and content.
namespace rf {

void RegisterRun();

}  // namespace rf
