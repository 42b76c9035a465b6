#pragma once
// A navigation agent: moves its object toward a destination at a set speed.
//
// The arenas are open fields, so the path is the straight line; crowds stay
// apart through their bodies (physics.h: crowd separation). The agent moves
// its object's Rigidbody when it has one (the body keeps its own velocity on
// top, so knock-back still works, and walls still stop it), else the object's
// transform. It never rotates the object. With a body, the agent does not
// walk into other dynamic bodies it touched in the last step: that part of
// its move is dropped and it slides along them.
//
// The move is made in each physics step, after the components' FixedUpdate:
// each step the agent goes `speed * step` toward the destination, and stops
// there (within stoppingDistance) without overshooting. While isStopped is
// set, or while the component is disabled or its object inactive, it does not
// drive. Setting a destination needs the agent to be active and enabled
// (false is returned otherwise, and nothing changes).
#include "platform/object.h"
#include "platform/vec2.h"

namespace rf {

class PhysicsWorld;
class Rigidbody;

class NavAgent : public Component {
  RF_COMPONENT(NavAgent)
 public:
  NavAgent();
  ~NavAgent() override;

  // Tuning fields.
  float speed = 3.5f;             // units per second
  float stoppingDistance = 0.0f;  // arrives this close to the destination
  bool isStopped = false;         // holds the agent where it is, keeping its destination

  // Sets the destination; false (and no change) unless active and enabled.
  bool SetDestination(Vec2 target);
  Vec2 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  // Distance left to the destination (0 without one).
  float remainingDistance() const;
  // Forgets the destination; the agent stands.
  void ResetPath();
  // Teleports the agent (and its body) to `position`; the destination is kept.
  void Warp(Vec2 position);
  // The velocity the agent wants this step (toward the destination at speed).
  Vec2 desiredVelocity() const { return desired_; }
  // The velocity the object actually had over the last physics step
  // (its displacement over the step's length; includes pushes and knock-back).
  Vec2 velocity() const { return velocity_; }

  void Tune(Tuner& t) override;
  void OnEnable() override;
  void OnDisable() override;
  void HashState(StateHasher& h) const override;

 private:
  friend class PhysicsWorld;
  Vec2 destination_{};
  bool hasPath_ = false;
  Vec2 desired_{};
  Vec2 velocity_{};
  Vec2 lastPosition_{};
  bool haveLast_ = false;
  int slot_ = -1;
  PhysicsWorld* world_ = nullptr;
  Rigidbody* stepBody_ = nullptr;  // the registered body on its object, if any
};

}  // namespace rf
