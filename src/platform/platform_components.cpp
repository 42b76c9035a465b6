/*
 * Hands each concrete platform component type to the component registry through one run of
 * template calls, keeping no state of its own.
 */
#include "platform/platform_components.h"

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/nav_agent.h"
#include "platform/physics.h"
#include "platform/templates.h"

namespace rf {

void RegisterPlatformComponents() {
  // The base Collider gets no entry; its circle, box and capsule forms are registered separately.
  Components::Register<Rigidbody>();
  Components::Register<CircleCollider>();
  Components::Register<BoxCollider>();
  Components::Register<CapsuleCollider>();
  Components::Register<NavAgent>();
  Components::Register<Animator>();
  Components::Register<Camera>();
}

}  // namespace rf
