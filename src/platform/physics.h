#pragma once
// 2D physics for a top-down game: rigid bodies, colliders (collider.h),
// trigger contacts, overlap queries, line casts and the radial push.
//
// Each scene has one physics world, a SceneSystem stepped after the
// components' FixedUpdate in every fixed step (Clock::fixedDeltaTime, 0.02 s
// by default; no steps run at time scale 0, so nothing moves). There is no
// gravity.
//
// One physics step:
//   1. Objects moved by their transform since the last step are taken where
//      they now are (a teleport); MovePosition targets, agent moves and crowd
//      separation are turned into this step's motion.
//   2. Bodies move: velocities, forces, damping, collisions of solid shapes.
//   3. Bodies write their positions back to their objects.
//   4. Trigger contacts are found and delivered (collider.h has the rules).
//
// Collisions of solid (non-trigger) colliders:
//   * two DYNAMIC bodies push each other apart softly: a share of their
//     overlap each step (PhysicsSettings::separationStrength), split by mass,
//     so a crowd of enemies never collapses into one point and stays cheap;
//     an agent (nav_agent.h) does not walk into a body it touches, it slides
//     along, so a crowd pressing toward one point packs instead of squeezing;
//   * a dynamic body against a kinematic or static solid is stopped rigidly:
//     moved out of it and its velocity into it removed (walls);
//   * kinematic and static shapes never collide with each other.
// Collisions are resolved where the bodies end up after each step (no sweep),
// which suits the game's speeds (under a wall's thickness per step).
//
// Queries (OverlapCircle, OverlapCapsule, Linecast, RadialEffect) see every
// enabled collider of the scene: moved shapes where the last physics step
// left them, shapes enabled or created since then where they are now.
// Results come in creation order of the colliders (older first) and include
// triggers unless asked otherwise. Disabled colliders and colliders of
// inactive or destroyed objects are never returned.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/collider.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/vec2.h"

namespace rf {

class NavAgent;

enum class BodyType : uint8_t { Dynamic, Kinematic, Static };
enum class ForceMode : uint8_t {
  Force,    // spread over the next physics step: velocity += force / mass * step
  Impulse,  // at once: velocity += impulse / mass
};
enum class QueryTriggers : uint8_t { Include, Ignore };

constexpr uint32_t kAllLayers = 0xffffffffu;
// The layer mask of one layer (0..31).
constexpr uint32_t LayerBit(int layer) { return 1u << (layer & 31); }

// A rigid body on a scene object. Its colliders are those on its object and
// on descendants that have no nearer body.
//   Dynamic:   moved by velocity, forces and collisions; damped by linearDamping.
//   Kinematic: moved only by its velocity and MovePosition; pushes dynamic
//              bodies, is never pushed; forces do nothing.
//   Static:    does not move except by MovePosition or its transform.
// Rotation is not simulated while freezeRotation is set (the default for a
// top-down game); the object's rotation is kept as the game sets it.
// Disabling the component stops the body (re-enabling brings it back at rest,
// where its object then is); meanwhile its colliders belong to the next body
// up the hierarchy, or are static.
class Rigidbody : public Component {
  RF_COMPONENT(Rigidbody)
 public:
  Rigidbody();
  ~Rigidbody() override;

  BodyType bodyType() const { return bodyType_; }
  void SetBodyType(BodyType type);
  bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }
  void SetKinematic(bool on) { SetBodyType(on ? BodyType::Kinematic : BodyType::Dynamic); }

  // World position and rotation of the body (degrees), as of now.
  Vec2 position() const;
  float rotation() const;
  // Moves the body to `position` in the next physics step (the last call
  // before the step wins); that step the body's own velocity and any agent
  // move are not applied (the velocity is kept for later steps). A dynamic
  // body then still collides where it arrives.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);
  // Sets the position at once (a teleport), keeping velocity.
  void SetPosition(Vec2 position);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  // Dynamic bodies only; ignored for others.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void AddImpulse(Vec2 impulse) { AddForce(impulse, ForceMode::Impulse); }

  float mass() const { return mass_; }
  void SetMass(float m);
  // Velocity lost per second: v' = v / (1 + step * damping) each step.
  float linearDamping() const { return linearDamping_; }
  void SetLinearDamping(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);

  // Tuning fields: "bodyType" ("Dynamic", "Kinematic", "Static"), "mass",
  // "linearDamping", "freezeRotation".
  void Tune(Tuner& t) override;
  void OnEnable() override;
  void OnDisable() override;
  void HashState(StateHasher& h) const override;

 private:
  friend class PhysicsWorld;
  BodyType bodyType_ = BodyType::Dynamic;
  float mass_ = 1.0f;
  float linearDamping_ = 0.0f;
  bool freezeRotation_ = true;
  int slot_ = -1;
  PhysicsWorld* world_ = nullptr;
  // Simulation state (kept by the world while registered).
  Vec2 pos_{}, vel_{}, force_{}, moveTarget_{};
  float rot_ = 0, angVel_ = 0, moveRot_ = 0;
  bool hasMove_ = false, hasMoveRot_ = false;
  bool away_ = false;  // its object went to another scene
  bool wasEnabled_ = false;
  Vec2 scale_{1, 1};           // its object's world scale, this step
  NavAgent* agent_ = nullptr;  // the registered agent on its object
  unsigned lastVersion_ = 0;
  const GameObject* lastObject_ = nullptr;
};

// The first hit of a line cast.
struct RaycastHit {
  Collider* collider = nullptr;  // null: nothing hit
  Vec2 point;                    // where the line meets the shape
  Vec2 normal;                   // the shape's outward normal there
  float distance = 0;            // from the start
  float fraction = 0;            // 0 at start .. 1 at end
  explicit operator bool() const { return collider != nullptr; }
};

// One collider reached by a radial effect.
struct RadialHit {
  Collider* collider = nullptr;
  GameObject* parent = nullptr;  // the collider's object's parent (where the damageable sits)
  float distance = 0;            // from the centre to the collider's object
  Vec2 direction;                // unit vector from the centre to it (zero when distance <= 1e-5)
  float factor = 0;              // clamp(1 - distance / radius, 0, 1)
  Vec2 push;                     // direction * force * factor
};

namespace Physics {

// Layer collision matrix, process-wide (like project settings): by default
// every layer meets every layer. Ignored pairs neither collide nor report
// trigger contacts.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
void ResetLayerCollisions();

// Every collider whose shape really overlaps the circle (touching at the
// edge counts), in creation order.
std::vector<Collider*> OverlapCircle(Scene& scene, Vec2 center, float radius, uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Include);
// The same into `out` (cleared first), for a query made every frame: a list
// kept by the caller keeps its room.
void OverlapCircle(Scene& scene, Vec2 center, float radius, std::vector<Collider*>& out,
                   uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
// Every collider overlapping a capsule fitted into `size` (as CapsuleCollider)
// centred at `center` and turned by `angle` degrees counter-clockwise.
std::vector<Collider*> OverlapCapsule(Scene& scene, Vec2 center, Vec2 size, CapsuleDirection direction, float angle,
                                      uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
// The same into `out` (cleared first).
void OverlapCapsule(Scene& scene, Vec2 center, Vec2 size, CapsuleDirection direction, float angle,
                    std::vector<Collider*>& out, uint32_t layerMask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Include);
// Every collider containing the point.
std::vector<Collider*> OverlapPoint(Scene& scene, Vec2 point, uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Include);
// The first collider the segment from `start` to `end` meets (a shape that
// contains `start` is hit at the start, normal opposite to the line).
RaycastHit Linecast(Scene& scene, Vec2 start, Vec2 end, uint32_t layerMask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Include);
// Whether the first collider Linecast would find lies on `target` or on a
// child of it (a line of sight to it). Quicker than asking Linecast: it
// stops at the first collider found in front of the target.
bool LinecastReaches(Scene& scene, Vec2 start, Vec2 end, const GameObject& target, uint32_t layerMask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Include);
// The same on the active scene of the running engine.
std::vector<Collider*> OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Include);
std::vector<Collider*> OverlapCapsule(Vec2 center, Vec2 size, CapsuleDirection direction, float angle,
                                      uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
RaycastHit Linecast(Vec2 start, Vec2 end, uint32_t layerMask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Include);

// The radial effect of knock-back waves, explosions and blasts: for every
// collider overlapping the circle and tagged `tag` (the game's own tag for
// what is pushed) whose object has a parent, calls `apply` with the push
// force * (1 - d / radius) along the unit vector from the centre to the
// collider's object, d being the distance to that object. The factor is
// clamped to 0..1, so a collider that reaches into the circle while its
// object lies beyond the radius gets no push (never a pull); a radius <= 0
// does nothing. Colliders are visited in creation order; one that was
// disabled or destroyed by an earlier `apply` is skipped.
void RadialEffect(Scene& scene, Vec2 center, float radius, float force, std::string_view tag,
                  const std::function<void(const RadialHit&)>& apply);
// Only the figures of the push, for a caller that has its own list.
RadialHit RadialPush(Vec2 center, float radius, float force, Collider& collider);

}  // namespace Physics

// Settings of a scene's physics world.
struct PhysicsSettings {
  int velocityIterations = 8;
  int positionIterations = 3;
  // Least side of a broadphase grid cell in world units. Each step widens
  // the cells to fit nearly every collider (up to four times this); the few
  // wider ones are searched apart.
  float cellSize = 1.0f;
  // Share of a crowd overlap removed per round (0..1), and rounds per step.
  float separationStrength = 0.8f;
  int separationIterations = 1;
  // At most this far per step does separation move a body.
  float maxSeparationPerStep = 0.1f;
  // Whether each step times its phases (Stats::timing). Reading the clock
  // six times a step shows in a game played faster than real time, so only
  // the benches that report the figures turn it on.
  bool timePhases = false;
};

// The physics of one scene (scene.System<PhysicsWorld>()). Made on first use
// by a body, collider or query.
class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  PhysicsSettings& settings() { return settings_; }
  Scene& scene() const { return *scene_; }

  void FixedStep(float dt) override;
  void HashState(StateHasher& h) const override;
  int order() const override { return -100; }  // before other systems' steps

  // Counts, for tests and the benchmark.
  struct Stats {
    int bodies = 0;
    int colliders = 0;
    int contacts = 0;     // trigger contacts in force after the last step
    int crowdPairs = 0;   // crowd overlaps pushed apart in the last step
    int gridCells = 0;    // cells of the last step's grid
    int cellEntries = 0;  // colliders placed in them or listed apart (each once)
    long long steps = 0;
    // Since the world was made: trigger pairs given the exact test, and
    // contacts begun and ended.
    long long candidates = 0, enters = 0, exits = 0;
    // Milliseconds spent since the world was made: moving bodies and agents,
    // placing shapes in the grid, finding pairs, pushing apart, contacts and
    // their callbacks (all zero unless PhysicsSettings::timePhases is on).
    struct Timing {
      double move = 0, grid = 0, pairs = 0, solve = 0, contacts = 0;
    } timing;
  };
  Stats stats() const;
  // Only the timing, without counting the bodies and colliders.
  Stats::Timing timing() const;

  class Impl;
  Impl& impl() { return *impl_; }

 private:
  Scene* scene_;
  PhysicsSettings settings_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rf
