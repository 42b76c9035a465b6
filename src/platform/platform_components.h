#pragma once
// Registers the platform's own component types (bodies, colliders, agents,
// animators, cameras) with the component registry, for templates.
namespace rf {

void RegisterPlatformComponents();

}  // namespace rf
