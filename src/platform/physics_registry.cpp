// Who takes part in a scene's physics: the bodies, colliders and agents
// registered with its world, and which body each collider belongs to.
//
// Requirements
//   * A component registers when it is enabled (on an active object) and
//     leaves when it is disabled, destroyed or its object goes inactive; a
//     registered collider is therefore always active and enabled.
//   * A collider that leaves ends its trigger contacts at once: the other
//     sides hear their exits from inside the call (physics_contacts.cpp).
//   * A collider belongs to the body on its own object or on the nearest
//     ancestor; it looks that body up again whenever a body comes or goes
//     below it, or its object's parent changes.
//   * Registering and leaving cost what the one component has, not what the
//     scene has: pooled shots come and go every step.
//   * The order of the lists, and so of every pass of the step, depends only
//     on the order of registering and leaving, never on addresses.
//
// Assumptions
//   * A component's slot is its index in the world's list while registered,
//     -1 otherwise; only this file changes it.
//   * An object moved to another scene keeps its components registered here
//     until the next step hands them to that scene's world.
//
// Algorithm: leaving nulls the entry and notes its slot; before the bodies
// move, each list's holes are filled with entries from its end, so only the
// moved entries change slot (FillFreed), and the grid is built anew when a
// collider moved.
//
// Data: bodies, cols (ColRec) and agents in PhysicsWorld::Impl, null where an
// entry left, with the freed slots of each until the next step.
#include <algorithm>
#include <functional>

#include "platform/physics_internal.h"

namespace rf {

using phys::ColRec;

void PhysicsWorld::Impl::ReserveForColliders() {
  constexpr size_t n = kColliderRoom;
  bodies.reserve(n);
  cols.reserve(n);
  items.reserve(n);
  shapes.reserve(n);
  discs.reserve(n);
  hot.reserve(n);
  places.reserve(n);
  for (auto* list : {&touchStart, &touchCount, &cellOf, &entryCell, &placeOrder, &apart, &touchFill}) list->reserve(n);
  cellData.reserve(n);
  for (auto* side : {&cMinX, &cMinY, &cMaxX, &cMaxY, &aMinX, &aMinY, &aMaxX, &aMaxY}) side->reserve(n + kBoundsPad);
  aLayerBit.reserve(n + kBoundsPad);
  touchNormals.reserve(n);
  for (auto* list : {&contacts, &stepNext, &stepExits}) list->reserve(n);
  stepEnters.reserve(n);
  touchPairs.reserve(n);
}

PhysicsWorld::Impl::~Impl() {
  // Whatever is still registered (objects moved to another scene) lets go.
  for (auto* b : bodies)
    if (b) {
      b->world_ = nullptr;
      b->slot_ = -1;
    }
  for (auto& r : cols)
    if (r.c) {
      r.c->world_ = nullptr;
      r.c->slot_ = -1;
      r.c->contactCount_ = 0;
    }
  for (auto* a : agents)
    if (a) {
      a->world_ = nullptr;
      a->slot_ = -1;
    }
}

void PhysicsWorld::Impl::AddBody(Rigidbody* rb) {
  rb->world_ = &world;
  rb->slot_ = static_cast<int>(bodies.size());
  bodies.push_back(rb);
  GameObject& o = rb->gameObject();
  rb->pos_ = o.position();
  rb->rot_ = o.rotation();
  rb->lastVersion_ = o.transformVersion();
  rb->lastObject_ = &o;
  rb->force_ = {};
  rb->hasMove_ = rb->hasMoveRot_ = false;
  rb->agent_ = nullptr;
  if (auto* a = o.GetComponent<NavAgent>()) {
    a->stepBody_ = rb;
    if (a->world_ == &world) rb->agent_ = a;
  }
  agentsDirty = true;
  if (static_cast<size_t>(rb->slot_) < touchCount.size()) touchCount[rb->slot_] = 0;
  ResolveSubtree(o);
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody* rb) {
  if (rb->slot_ >= 0 && rb->slot_ < static_cast<int>(bodies.size()) && bodies[rb->slot_] == rb) {
    bodies[rb->slot_] = nullptr;
    freedBodies.push_back(rb->slot_);
  }
  rb->slot_ = -1;
  rb->world_ = nullptr;
  for (auto& comp : rb->gameObject().components())
    if (auto* a = dynamic_cast<NavAgent*>(comp.get()); a && a->stepBody_ == rb) a->stepBody_ = nullptr;
  rb->agent_ = nullptr;
  agentsDirty = true;
  subtreeColliders.clear();
  rb->gameObject().GetComponentsInChildren<Collider>(subtreeColliders, true);
  for (Collider* c : subtreeColliders)
    if (c->world_ == &world && c->slot_ >= 0 && cols[c->slot_].body == rb) {
      cols[c->slot_].body = nullptr;
      cols[c->slot_].needsResolve = true;
    }
}

void PhysicsWorld::Impl::ResolveSubtree(GameObject& root) {
  subtreeColliders.clear();
  root.GetComponentsInChildren<Collider>(subtreeColliders, true);
  for (Collider* c : subtreeColliders)
    if (c->world_ == &world && c->slot_ >= 0) cols[c->slot_].needsResolve = true;
}

void PhysicsWorld::Impl::AddCollider(Collider* c) {
  c->world_ = &world;
  c->slot_ = static_cast<int>(cols.size());
  c->contactCount_ = 0;
  ColRec r;
  r.c = c;
  r.id = c->id();
  r.obj = &c->gameObject();
  r.needsResolve = true;
  r.kind = c->shape();
  r.shape = phys::ParamsOf(*c);
  r.trigger = c->isTrigger;
  r.layer = static_cast<uint8_t>(c->layer & 31);
  cols.push_back(r);
}

void PhysicsWorld::Impl::TakeShape(Collider* c) {
  if (c->slot_ < 0 || c->slot_ >= static_cast<int>(cols.size()) || cols[c->slot_].c != c) return;
  ColRec& r = cols[c->slot_];
  r.shape = phys::ParamsOf(*c);
  r.trigger = c->isTrigger;
  r.layer = static_cast<uint8_t>(c->layer & 31);
}

void PhysicsWorld::Impl::RemoveCollider(Collider* c, bool selfSide) {
  Rigidbody* body = nullptr;
  if (c->slot_ >= 0 && c->slot_ < static_cast<int>(cols.size()) && cols[c->slot_].c == c) {
    body = cols[c->slot_].body;
    cols[c->slot_].c = nullptr;
    freedCols.push_back(c->slot_);
  }
  c->slot_ = -1;
  c->world_ = nullptr;
  if (c->contactCount_ > 0) EndContactsOf(c, body, selfSide);
}

void PhysicsWorld::Impl::AddAgent(NavAgent* a) {
  a->world_ = &world;
  a->stepBody_ = nullptr;
  for (auto& comp : a->gameObject().components())
    if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world_ == &world) {
      a->stepBody_ = rb;
      rb->agent_ = a;
      break;
    }
  agentsDirty = true;
  a->slot_ = static_cast<int>(agents.size());
  agents.push_back(a);
}

void PhysicsWorld::Impl::RemoveAgent(NavAgent* a) {
  if (a->stepBody_ && a->stepBody_->agent_ == a) a->stepBody_->agent_ = nullptr;
  agentsDirty = true;
  if (a->slot_ >= 0 && a->slot_ < static_cast<int>(agents.size()) && agents[a->slot_] == a) {
    agents[a->slot_] = nullptr;
    freedAgents.push_back(a->slot_);
  }
  a->slot_ = -1;
  a->world_ = nullptr;
}

namespace {
// Fills the freed slots of `list` (null where removed) with entries from its
// end, so only the moved entries change slot: pooled shots come and go every
// step, and a full pass over thousands of records would touch them all.
// `move(from, to)` carries an entry's side data along.
template <class T, class IsFree, class Move>
void FillFreed(std::vector<T>& list, std::vector<int>& freed, IsFree isFree, Move move) {
  std::sort(freed.begin(), freed.end(), std::greater<>());
  auto trim = [&] {
    while (!list.empty() && isFree(list.back())) list.pop_back();
  };
  for (int f : freed) {
    trim();
    if (f >= static_cast<int>(list.size()) || !isFree(list[f])) continue;
    int from = static_cast<int>(list.size()) - 1;
    list[f] = std::move(list[from]);
    move(from, f);
    list.pop_back();
  }
  trim();
  freed.clear();
}
}  // namespace

void PhysicsWorld::Impl::Compact() {
  if (!freedBodies.empty()) {
    touchStart.resize(std::max(touchStart.size(), bodies.size()), 0);
    touchCount.resize(std::max(touchCount.size(), bodies.size()), 0);
    FillFreed(
        bodies, freedBodies, [](Rigidbody* b) { return b == nullptr; },
        [&](int from, int to) {
          bodies[to]->slot_ = to;
          touchStart[to] = touchStart[from];
          touchCount[to] = touchCount[from];
        });
    touchStart.resize(bodies.size());
    touchCount.resize(bodies.size());
  }
  if (!freedAgents.empty()) {
    FillFreed(
        agents, freedAgents, [](NavAgent* a) { return a == nullptr; }, [&](int, int to) { agents[to]->slot_ = to; });
  }
  if (!freedCols.empty()) {
    FillFreed(
        cols, freedCols, [](const ColRec& r) { return r.c == nullptr; }, [&](int, int to) { cols[to].c->slot_ = to; });
    gridBuilt = false;
  }
}

// Objects moved to another scene take their parts along.
void PhysicsWorld::Impl::Migrate() {
  if (!migrating) return;
  migrating = false;
  for (auto*& b : bodies)
    if (b && &b->scene() != &scene) {
      Rigidbody* rb = b;
      RemoveBody(rb);
      rb->scene().System<PhysicsWorld>().impl().AddBody(rb);
    }
  for (auto& r : cols)
    if (r.c && &r.c->scene() != &scene) {
      Collider* c = r.c;
      RemoveCollider(c, false);
      c->scene().System<PhysicsWorld>().impl().AddCollider(c);
    }
  for (auto*& a : agents)
    if (a && &a->scene() != &scene) {
      NavAgent* ag = a;
      RemoveAgent(ag);
      ag->scene().System<PhysicsWorld>().impl().AddAgent(ag);
    }
}

void PhysicsWorld::Impl::Resolve(ColRec& r) {
  r.needsResolve = false;
  r.parentSeen = r.obj->parent();
  r.body = nullptr;
  for (GameObject* o = r.obj; o; o = o->parent()) {
    for (auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world_ == &world) {
        r.body = rb;
        r.bodyObj = o;
        r.bodySlot = rb->slot_;
        return;
      }
  }
}

}  // namespace rf
