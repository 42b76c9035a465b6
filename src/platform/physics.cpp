// The physics world of a scene and the order of its step: our own bodies
// and uniform-grid broadphase (measured: Box2D's per-body step cost alone is
// over the game's budget for a crowd of 2,000 enemies and 4,000 shots), with
// exact shape tests from physics_shapes.cpp.
//
// Requirements
//   * A step is deterministic: it depends only on the scene's state, never on
//     addresses or timing, and visits bodies, colliders and pairs in orders
//     fixed by their slots and creation ids; the simulation's state hash
//     depends on it.
//   * Each part sees the results of the one before: bodies move, shapes land
//     where the bodies are, the grid is built from those shapes, pairs come
//     from the grid, the solver moves bodies apart (and their shapes with
//     them), and contacts are found from where the shapes end up.
//   * A warm step reuses its lists (members kept for their capacity) instead
//     of making them anew.
//
// Assumptions
//   * Only the scene's own objects are stepped; what went to another scene is
//     handed over to that scene's world at the start of the next step.
//   * Registration (physics_registry.cpp) keeps the lists with holes between
//     steps; the step fills them before anything else reads them.
//
// Algorithm: Step runs the parts in order and adds each part's time to the
// world's timing (Stats::Timing), for the benchmark.
//
// Data: PhysicsWorld::Impl (physics_internal.h) holds everything of one
// world, grouped by the file that owns each part.
#include <chrono>

#include "platform/hash.h"
#include "platform/physics_internal.h"

namespace rf {

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene), impl_(std::make_unique<Impl>(*this, scene, settings_)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }

PhysicsWorld::Stats PhysicsWorld::stats() const {
  Stats s;
  for (auto* b : impl_->bodies) s.bodies += b != nullptr;
  for (auto& r : impl_->cols) s.colliders += r.c != nullptr;
  s.contacts = static_cast<int>(impl_->contacts.size());
  s.crowdPairs = impl_->lastCrowdPairs;
  s.gridCells = impl_->nx * impl_->ny;
  s.cellEntries = static_cast<int>(impl_->cellData.size() + impl_->apart.size());
  s.steps = impl_->steps;
  s.candidates = impl_->candidatesSeen;
  s.enters = impl_->entersSeen;
  s.exits = impl_->exitsSeen;
  s.timing = impl_->timing;
  return s;
}

PhysicsWorld::Stats::Timing PhysicsWorld::timing() const { return impl_->timing; }

void PhysicsWorld::HashState(StateHasher& h) const {
  h.Add(static_cast<uint64_t>(impl_->steps));
  h.Add(static_cast<uint64_t>(impl_->contacts.size()));
}

void PhysicsWorld::Impl::Step(float dt) {
  using Clock = std::chrono::steady_clock;
  const bool timed = settings.timePhases;
  Clock::time_point t0 = timed ? Clock::now() : Clock::time_point{};
  auto lap = [&](double& into) {
    if (!timed) return;
    auto t1 = Clock::now();
    into += std::chrono::duration<double, std::milli>(t1 - t0).count();
    t0 = t1;
  };
  ++steps;
  Migrate();  // what the last step found in another scene
  DriveAgents(dt);
  Compact();
  Integrate(dt);
  lap(timing.move);
  UpdateShapes();
  BuildGrid();
  lap(timing.grid);
  PairList& triggerCand = stepTriggerCand;
  PairList& hard = stepHard;
  triggerCand.clear();
  hard.clear();
  FindPairs(triggerCand, hard);
  lap(timing.pairs);
  ApplyCorrections(hard, dt);
  FinishAgents(dt);
  lap(timing.solve);
  FindContacts(triggerCand);
  lap(timing.contacts);
}

}  // namespace rf
