// Bodies and agents move, and every collider's shape lands where its body or
// object then is: the first part of a physics step.
//
// Requirements
//   * An object moved by its transform since the last step is taken where it
//     now is (a teleport); its body keeps its velocity.
//   * A dynamic body gains force / mass * step, is damped by
//     1 / (1 + step * damping) and moves by velocity * step; a kinematic body
//     moves by its velocity alone; a static body does not move. Rotation
//     follows the angular velocity unless frozen.
//   * A MovePosition or MoveRotation target replaces the step's motion (the
//     velocity is kept for later steps, the agent does not walk).
//   * An agent walks toward its destination at its speed and stops short by
//     its stopping distance. On a body it does not walk into the bodies it
//     touched in the last step (it slides along them); without a body it
//     moves its object before anything else of the step.
//   * Bodies write their positions back to their objects and note the
//     transform version, so the next step can tell the game's own moves.
//   * Each live collider's shape is placed from where its body is now; a
//     dynamic solid's bounds are grown by the most the solver may move it,
//     so the pairs it may be pushed into are found too.
//
// Assumptions
//   * The lists have no holes (the registry compacted them just before).
//   * A collider's body and the hierarchy between them rarely change: the
//     record remembers the parent it saw and looks again when that changed.
//   * A body's agent is its own only while the agent is registered here.
//
// Algorithm: one pass over the bodies in slot order, one over the collider
// records in slot order. Bodies, objects and colliders lie all over the heap,
// so each pass asks for the ones a few places on early. A collider on its
// body's object, on a child of it (a hitbox), or alone at the root (a shot)
// gets its pose without a walk up the hierarchy; a shot's cosine and sine
// are kept while its turn stays.
//
// Data: `hot` per body slot (mass and this step's corrections), `items` and
// `shapes` per live collider, `discs` per dynamic solid (the crowd's circles,
// side by side for the solver).
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/physics_internal.h"

namespace rf {

using phys::ColRec;
using phys::Shape;

// Where an agent goes this step, from `pos`; the move, or zero.
Vec2 PhysicsWorld::Impl::AgentMove(NavAgent* a, Vec2 pos, float dt) {
  a->lastPosition_ = pos;
  a->haveLast_ = true;
  a->desired_ = {};
  if (a->isStopped || !a->hasPath_) return {};
  Vec2 to = a->destination_ - pos;
  float dist = to.Length();
  float go = dist - a->stoppingDistance;
  if (go <= 1e-6f || a->speed <= 0) return {};
  Vec2 dir = to / dist;
  a->desired_ = dir * a->speed;
  return dir * std::min(a->speed * dt, go);
}

// Agents without a body move their object; the others move with their body.
void PhysicsWorld::Impl::DriveAgents(float dt) {
  if (agentsDirty) {
    agentsDirty = false;
    bodiless.clear();
    for (NavAgent* a : agents)
      if (a && !a->stepBody_) bodiless.push_back(a);
  }
  for (NavAgent* a : bodiless) {
    if (a->world_ != &world || a->stepBody_) continue;
    GameObject& o = a->gameObject();
    if (&o.scene() != &scene) {
      migrating = true;
      continue;
    }
    Vec2 move = AgentMove(a, o.position(), dt);
    if (move.x != 0 || move.y != 0) o.SetPosition(o.position() + move);
  }
}

void PhysicsWorld::Impl::Integrate(float dt) {
  ReserveGrowing(hot, bodies.size());
  hot.assign(bodies.size(), BodyHot{{}, 0.0f, false, false});
  places.resize(bodies.size());
  touchStart.resize(bodies.size(), 0);
  touchCount.resize(bodies.size(), 0);
  size_t count = bodies.size();
  for (size_t slot = 0; slot < count; ++slot) {
    // The bodies and their objects lie all over the heap: ask for them early.
    if (slot + 16 < count) phys::PrefetchWhole(bodies[slot + 16]);
    if (slot + 8 < count) {
      bodies[slot + 8]->gameObject().PrefetchHot();
      if (bodies[slot + 8]->agent_) phys::PrefetchWhole(bodies[slot + 8]->agent_);
    }
    Rigidbody* b = bodies[slot];
    GameObject& o = b->gameObject();
    b->away_ = &o.scene() != &scene;
    places[slot].away = b->away_;
    if (b->away_) {
      migrating = true;
      continue;
    }
    bool parented = o.parent() != nullptr;
    if (o.transformVersion() != b->lastVersion_ || parented) {
      b->pos_ = o.position();
      b->rot_ = o.rotation();
    }
    b->scale_ = parented ? o.lossyScale() : o.localScale();
    Vec2 disp{};
    float rot = b->rot_;
    switch (b->bodyType_) {
      case BodyType::Dynamic: {
        float inv = b->mass_ > 0 ? 1.0f / b->mass_ : 0.0f;
        b->vel_ += b->force_ * (inv * dt);
        if (b->linearDamping_ > 0) b->vel_ *= 1.0f / (1.0f + dt * b->linearDamping_);
        disp = b->vel_ * dt;
        if (!b->freezeRotation_) rot += b->angVel_ * dt;
        break;
      }
      case BodyType::Kinematic:
        disp = b->vel_ * dt;
        if (!b->freezeRotation_) rot += b->angVel_ * dt;
        break;
      case BodyType::Static:
        break;
    }
    // The agent's walk; it does not walk into the bodies it touched in the
    // last step (as a rigid contact would stop it), it may slide along.
    Vec2 drive{};
    NavAgent* agent = b->agent_ && b->agent_->world_ == &world ? b->agent_ : nullptr;
    if (agent) {
      drive = AgentMove(agent, b->pos_, dt);
      for (int k = touchStart[slot], e = k + touchCount[slot]; k < e; ++k) {
        float d = Dot(drive, touchNormals[k]);
        if (d > 0) drive -= touchNormals[k] * d;
      }
    }
    disp += drive;
    if (b->hasMove_) disp = b->moveTarget_ - b->pos_;
    if (b->hasMoveRot_) rot = b->moveRot_;
    b->force_ = {};
    b->hasMove_ = b->hasMoveRot_ = false;
    bool moved = disp.x != 0 || disp.y != 0;
    bool turned = rot != b->rot_;
    b->pos_ += disp;
    b->rot_ = rot;
    if (moved) {
      if (parented)
        o.SetPosition(b->pos_);
      else
        o.SetLocalPosition(b->pos_);
    }
    if (turned) o.SetRotation(b->rot_);
    b->lastVersion_ = o.transformVersion();
    hot[slot] = {{}, b->mass_ > 0 ? 1.0f / b->mass_ : 0.0f, drive.x != 0 || drive.y != 0, agent != nullptr};
    BodyPlace& place = places[slot];
    place.pose = phys::Pose{};
    place.pose.pos = b->pos_;
    place.pose.scale = b->scale_;
    place.pose.TurnTo(b->rot_);
    place.dynamic = b->bodyType_ == BodyType::Dynamic;
  }
}

// Where record `r`'s shape lands this step, from the pose its body or object
// has now; false when it takes no part (its object went to another scene).
// A collider on its body's object reads nothing but the world's own lists;
// one on a child of it and one alone at the root read their own object.
inline bool PhysicsWorld::Impl::PlaceShape(ColRec& r, Shape& sh) {
  // Written in place, field by field: a shape built aside and copied in
  // would be read back wider than it was written, which stalls.
  auto ShapeAt = [&sh](const ColRec& r, const phys::Pose& pose) {
    if (r.kind == ColliderShape::Circle)
      phys::PlaceCircle(r.shape, pose, sh);
    else
      sh = phys::ShapeFromPose(r.shape, pose);
  };
  GameObject* obj = r.obj;
  Rigidbody* body = r.body;
  // Registered colliders are active and enabled; a body known here is in the list.
  int slot = r.needsResolve ? -1 : BodySlotOf(r);
  if (slot >= 0 && obj == r.bodyObj) {
    // On its body's own object: the body knows the pose, no walk up the hierarchy.
    if (places[slot].away) return false;
    ShapeAt(r, places[slot].pose);
  } else if (slot >= 0 && !places[slot].away && obj->parent() == r.parentSeen && r.parentSeen == r.bodyObj) {
    // On a child of its body's object (a hitbox): the body's pose, then the child's own.
    const phys::Pose& bp = places[slot].pose;
    phys::Pose pose;
    pose.pos = bp.Apply(obj->localPosition());
    Vec2 ls = obj->localScale();
    pose.scale = {bp.scale.x * ls.x, bp.scale.y * ls.y};
    pose.TurnTo(bp.rot + obj->localRotation());
    ShapeAt(r, pose);
  } else if (!body && !r.needsResolve && !r.parentSeen && !obj->parent() && &obj->scene() == &scene) {
    // A collider of its own at the root (a shot): its object's transform is
    // its pose; a shot keeps its turn, so the trigonometry is kept too.
    phys::Pose pose;
    pose.pos = obj->localPosition();
    pose.rot = obj->localRotation();
    pose.scale = obj->localScale();
    if (pose.rot != 0) {
      if (pose.rot != r.trigRot) {
        r.trigRot = pose.rot;
        exact::SinCos(pose.rot * kDeg2Rad, r.trigS, r.trigC);
      }
      pose.c = r.trigC;
      pose.s = r.trigS;
    }
    ShapeAt(r, pose);
  } else {
    if (&obj->scene() != &scene) {
      migrating = true;
      return false;
    }
    if (r.needsResolve || obj->parent() != r.parentSeen || (body && body->world_ != &world)) Resolve(r);
    sh = phys::WorldShape(r.shape, *obj);
  }
  return true;
}

// Record `i`, placed at `sh`, joins this step's items (and discs, when a
// dynamic solid).
inline void PhysicsWorld::Impl::AddItem(size_t i, ColRec& r, const Shape& sh, float margin) {
  r.live = true;
  int slot = r.body ? BodySlotOf(r) : -1;
  bool dynamic = slot >= 0 && places[slot].dynamic;
  Item& it = items.emplace_back();  // filled in place (see PlaceShape)
  it.box = sh.box;
  if (dynamic) {
    it.box.min -= Vec2{margin, margin};
    it.box.max += Vec2{margin, margin};
  }
  it.id = r.id;
  it.rec = static_cast<int>(i);
  it.body = slot;
  r.item = static_cast<int>(items.size());
  r.inGrid = true;  // every item goes into the grid built next
  it.trigger = r.trigger;
  it.dynamic = dynamic;
  it.disc = -1;
  if (dynamic && !it.trigger) {
    it.disc = static_cast<int>(discs.size());
    discs.push_back({sh.v[0], sh.n == 1 ? sh.r : -1.0f, it.body});
  }
  it.hasBody = r.body != nullptr;
  it.layer = r.layer;
}

// Whether a shape's bounds are numbers the grid can hold. A position or size
// that is not finite (or beyond any world) comes from a script that computed
// nonsense; that collider sits out the step, told once in the log, rather
// than the grid indexing cells it does not have.
inline bool PhysicsWorld::Impl::Placeable(ColRec& r, const Shape& sh) {
  constexpr float kFar = 1e17f;  // a sum or difference of two such bounds is still finite
  auto fine = [](float v) { return v >= -kFar && v <= kFar; };  // false for NaN too
  if (fine(sh.box.min.x) && fine(sh.box.min.y) && fine(sh.box.max.x) && fine(sh.box.max.y)) return true;
  if (!r.warnedUnplaced) {
    r.warnedUnplaced = true;
    GameObject& o = r.c->gameObject();
    log::Warning("physics: the collider of \"" + o.name() + "\" has no finite position or size (at " +
                 std::to_string(sh.box.min.x) + ", " + std::to_string(sh.box.min.y) + " to " +
                 std::to_string(sh.box.max.x) + ", " + std::to_string(sh.box.max.y) +
                 "); it takes no part in the physics until it has one");
  }
  return false;
}

void PhysicsWorld::Impl::UpdateShapes() {
  float margin = settings.maxSeparationPerStep + 0.05f;
  items.clear();
  shapes.clear();
  discs.clear();
  size_t count = cols.size();
  for (size_t i = 0; i < count; ++i) {
    // The objects of hitboxes and shots lie all over the heap: ask for them
    // early, at the transform read here.
    if (i + 16 < count) cols[i + 16].obj->PrefetchHot();
    ColRec& r = cols[i];
    r.inGrid = false;
    r.live = false;
    Shape& sh = shapes.emplace_back();
    if (PlaceShape(r, sh) && Placeable(r, sh))
      AddItem(i, r, sh, margin);
    else
      shapes.pop_back();
  }
}

void PhysicsWorld::Impl::FinishAgents(float dt) {
  for (NavAgent* a : bodiless) {
    if (a->world_ != &world || a->stepBody_ || !a->haveLast_) continue;
    a->velocity_ = dt > 0 ? (a->gameObject().position() - a->lastPosition_) / dt : Vec2{};
  }
}

}  // namespace rf
