/*
 * Keeps what the agent wants, its destination and settings, and signs it on with the scene's
 * physics world while it is enabled. The move itself is made there, not here. Setting, resetting
 * or warping only changes the state that the world works from.
 */
#include "platform/nav_agent.h"

#include "platform/hash.h"
#include "platform/physics_internal.h"
#include "platform/tuning.h"

namespace rf {

NavAgent::NavAgent() = default;
NavAgent::~NavAgent() {
  if (world_) world_->impl().RemoveAgent(this);
}

void NavAgent::Tune(Tuner& t) {
  t("speed", speed, Range{0, 1000})("stoppingDistance", stoppingDistance, Range{0, 1e4})("isStopped", isStopped);
}

void NavAgent::OnEnable() {
  haveLast_ = false;
  velocity_ = desired_ = {};
  scene().System<PhysicsWorld>().impl().AddAgent(this);
}

void NavAgent::OnDisable() {
  if (world_) world_->impl().RemoveAgent(this);
  // The destination and hasPath_ are kept, so an agent enabled again still has its goal.
  velocity_ = desired_ = {};
}

bool NavAgent::SetDestination(Vec2 target) {
  if (!isActiveAndEnabled()) return false;
  destination_ = target;
  hasPath_ = true;
  return true;
}

float NavAgent::remainingDistance() const {
  if (!hasPath_) return 0;
  auto* rb = GetComponent<Rigidbody>();
  // Measured from the body when there is one, in a straight line, without taking off
  // stoppingDistance.
  Vec2 pos = rb ? rb->position() : gameObject().position();
  return Distance(pos, destination_);
}

void NavAgent::ResetPath() {
  hasPath_ = false;
  desired_ = {};
}

void NavAgent::Warp(Vec2 position) {
  if (auto* rb = GetComponent<Rigidbody>())
    rb->SetPosition(position);
  else
    gameObject().SetPosition(position);
  // Forgets the last position, so the jump is not taken for movement.
  haveLast_ = false;
  velocity_ = {};
}

void NavAgent::HashState(StateHasher& h) const {
  h.Add(destination_);
  h.Add(hasPath_);
  h.Add(speed);
}

}  // namespace rf
