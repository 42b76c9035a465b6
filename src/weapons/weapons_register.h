#pragma once
// Registers the guns, the shots, the pickups and the damage numbers as
// component types for templates and content.
namespace rf {

void RegisterWeapons();

}  // namespace rf
