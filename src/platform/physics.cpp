// The physics world of a scene: our own bodies and uniform-grid broadphase
// (measured: Box2D's per-body step cost alone is over the game's budget for
// a crowd of 2,000 enemies and 4,000 shots), with exact shape tests from
// physics_shapes.cpp.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/engine.h"
#include "platform/hash.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/physics_internal.h"
#include "platform/tuning.h"

#if defined(__GNUC__)
#define RF_PREFETCH(p) __builtin_prefetch(p)
// Vector extensions of GCC and Clang: SSE on x86, NEON on ARM.
#define RF_VECTOR_BOUNDS 1
#else
#define RF_PREFETCH(p) ((void)0)
#define RF_VECTOR_BOUNDS 0
#endif

namespace rf {

using phys::ColRec;
using phys::Contact;
using phys::Shape;

namespace {

uint64_t PairKey(uint64_t a, uint64_t b) { return a < b ? (a << 32) | b : (b << 32) | a; }

// Calls OnTriggerEnter / OnTriggerExit on the receiving side of `self`:
// the collider's object and, when different, its body's object.
void NotifySide(Collider* self, Rigidbody* body, Collider& other, bool enter) {
  GameObject* objs[2] = {&self->gameObject(), nullptr};
  if (body && &body->gameObject() != objs[0]) objs[1] = &body->gameObject();
  uint8_t hook = enter ? kTriggerEnterHook : kTriggerExitHook;
  auto call = [&](Component* c) {
    if (c == self || !(c->triggerHooks() & hook) || !c->isActiveAndEnabled()) return;
    if (enter) c->OnTriggerEnter(other);
    else c->OnTriggerExit(other);
  };
  for (GameObject* o : objs) {
    if (!o || !(o->triggerHooks() & hook)) continue;  // nobody there listens
    int count = 0;
    // Re-read each time: a handler may add a component to the object.
    if (o->triggerListeners(count)) {
      for (int k = 0; o->triggerListeners(count) && k < count; ++k) call(o->triggerListeners(count)[k]);
      continue;
    }
    for (size_t i = 0; i < o->components().size(); ++i) call(o->components()[i].get());
  }
}

// Whether a component on the collider's side listens for exits.
bool HearsExit(const Collider* self, const Rigidbody* body) {
  uint8_t hooks = self->gameObject().triggerHooks();
  if (body) hooks |= body->gameObject().triggerHooks();
  return hooks & kTriggerExitHook;
}

bool SideActive(const Collider* c) {
  const GameObject& o = c->gameObject();
  return o.activeInHierarchy() && !o.destroying();
}

}  // namespace

// ---------------------------------------------------------------- world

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

void PhysicsWorld::HashState(StateHasher& h) const {
  h.Add(static_cast<uint64_t>(impl_->steps));
  h.Add(static_cast<uint64_t>(impl_->contacts.size()));
}

PhysicsWorld::Impl::~Impl() {
  // Whatever is still registered (objects moved to another scene) lets go.
  for (auto* b : bodies)
    if (b) { b->world_ = nullptr; b->slot_ = -1; }
  for (auto& r : cols)
    if (r.c) { r.c->world_ = nullptr; r.c->slot_ = -1; r.c->contactCount_ = 0; }
  for (auto* a : agents)
    if (a) { a->world_ = nullptr; a->slot_ = -1; }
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
  std::vector<Collider*> below;
  rb->gameObject().GetComponentsInChildren<Collider>(below, true);
  for (Collider* c : below)
    if (c->world_ == &world && c->slot_ >= 0 && cols[c->slot_].body == rb) {
      cols[c->slot_].body = nullptr;
      cols[c->slot_].needsResolve = true;
    }
}

void PhysicsWorld::Impl::ResolveSubtree(GameObject& root) {
  std::vector<Collider*> below;
  root.GetComponentsInChildren<Collider>(below, true);
  for (Collider* c : below)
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
  cols.push_back(r);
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
  if (c->contactCount_ <= 0) return;
  // End its contacts now; the other sides hear of it while `c` still exists.
  std::vector<Contact> ended;
  std::erase_if(contacts, [&](Contact& k) {
    if (k.a != c && k.b != c) return false;
    ended.push_back(std::move(k));
    return true;
  });
  c->contactCount_ = 0;
  for (auto& k : ended) {
    Collider* other = k.a == c ? k.b : k.a;
    bool selfEntered = k.a == c ? k.enteredA : k.enteredB;
    bool otherEntered = k.a == c ? k.enteredB : k.enteredA;
    {
      --other->contactCount_;
      if (otherEntered && SideActive(other) && other->world_ == &world) {
        Rigidbody* ob = other->slot_ >= 0 ? cols[other->slot_].body : nullptr;
        NotifySide(other, ob, *c, false);
      }
    }
    if (selfSide && selfEntered && SideActive(c)) NotifySide(c, body, *other, false);
  }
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
    FillFreed(bodies, freedBodies, [](Rigidbody* b) { return b == nullptr; }, [&](int from, int to) {
      bodies[to]->slot_ = to;
      touchStart[to] = touchStart[from];
      touchCount[to] = touchCount[from];
    });
    touchStart.resize(bodies.size());
    touchCount.resize(bodies.size());
  }
  if (!freedAgents.empty()) {
    FillFreed(agents, freedAgents, [](NavAgent* a) { return a == nullptr; },
              [&](int, int to) { agents[to]->slot_ = to; });
  }
  if (!freedCols.empty()) {
    FillFreed(cols, freedCols, [](const ColRec& r) { return r.c == nullptr; },
              [&](int, int to) { cols[to].c->slot_ = to; });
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
        return;
      }
  }
}

// Registered colliders are active and enabled (they leave on OnDisable).
bool PhysicsWorld::Impl::Eligible(const ColRec& r) const { return r.c != nullptr; }

// ---------------------------------------------------------------- step

void PhysicsWorld::Impl::Step(float dt) {
  using Clock = std::chrono::steady_clock;
  auto t0 = Clock::now();
  auto lap = [&](double& into) {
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
  std::vector<std::pair<int, int>>& triggerCand = stepTriggerCand;
  std::vector<std::pair<int, int>>& hard = stepHard;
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
    if (&o.scene() != &scene) { migrating = true; continue; }
    Vec2 move = AgentMove(a, o.position(), dt);
    if (move.x != 0 || move.y != 0) o.SetPosition(o.position() + move);
  }
}

void PhysicsWorld::Impl::Integrate(float dt) {
  hot.assign(bodies.size(), BodyHot{{}, 0.0f, false, false});
  touchStart.resize(bodies.size(), 0);
  touchCount.resize(bodies.size(), 0);
  size_t count = bodies.size();
  for (size_t slot = 0; slot < count; ++slot) {
    // The bodies and their objects lie all over the heap: ask for them early.
    if (slot + 16 < count) RF_PREFETCH(bodies[slot + 16]);
    if (slot + 8 < count) {
      RF_PREFETCH(&bodies[slot + 8]->gameObject());
      if (bodies[slot + 8]->agent_) RF_PREFETCH(bodies[slot + 8]->agent_);
    }
    Rigidbody* b = bodies[slot];
    GameObject& o = b->gameObject();
    b->away_ = &o.scene() != &scene;
    if (b->away_) { migrating = true; continue; }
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
      if (parented) o.SetPosition(b->pos_);
      else o.SetLocalPosition(b->pos_);
    }
    if (turned) o.SetRotation(b->rot_);
    b->lastVersion_ = o.transformVersion();
    hot[slot] = {{}, b->mass_ > 0 ? 1.0f / b->mass_ : 0.0f, drive.x != 0 || drive.y != 0, agent != nullptr};
  }
}

void PhysicsWorld::Impl::UpdateShapes() {
  // Where a body's own object is, from what the step knows.
  auto BodyPose = [](const Rigidbody& b) {
    phys::Pose p;
    p.pos = b.pos_;
    p.scale = b.scale_;
    p.TurnTo(b.rot_);
    return p;
  };
  auto ShapeAt = [](const ColRec& r, const Collider& c, const phys::Pose& pose) {
    return r.kind == ColliderShape::Circle ? phys::CircleFromPose(static_cast<const CircleCollider&>(c), pose)
                                           : phys::ShapeFromPose(c, pose);
  };
  float margin = settings.maxSeparationPerStep + 0.05f;
  items.clear();
  shapes.clear();
  discs.clear();
  size_t count = cols.size();
  for (size_t i = 0; i < count; ++i) {
    // The colliders, their objects and bodies lie all over the heap: ask for
    // them early, at the fields read here (past the Component part).
    if (i + 8 < count) {
      const ColRec& ahead = cols[i + 8];
      const char* fields = reinterpret_cast<const char*>(&ahead.c->isTrigger);
      RF_PREFETCH(fields);
      RF_PREFETCH(fields + 48);
      RF_PREFETCH(ahead.obj);
      if (ahead.body) {
        RF_PREFETCH(&ahead.body->pos_);
        RF_PREFETCH(&ahead.body->scale_);
      }
    }
    ColRec& r = cols[i];
    r.inGrid = false;
    r.live = false;
    Collider* c = r.c;  // registered colliders are active and enabled
    GameObject* obj = r.obj;
    Rigidbody* body = r.body;
    Shape sh;
    bool bodyKnown = body && !r.needsResolve && body->world_ == &world;
    if (bodyKnown && obj == &body->gameObject()) {
      // On its body's own object: the body knows the pose, no walk up the hierarchy.
      if (body->away_) continue;
      sh = ShapeAt(r, *c, BodyPose(*body));
    } else if (bodyKnown && !body->away_ && obj->parent() == r.parentSeen && r.parentSeen == &body->gameObject()) {
      // On a child of its body's object (a hitbox): the body's pose, then the child's own.
      phys::Pose bp = BodyPose(*body);
      phys::Pose pose;
      pose.pos = bp.Apply(obj->localPosition());
      Vec2 ls = obj->localScale();
      pose.scale = {bp.scale.x * ls.x, bp.scale.y * ls.y};
      pose.TurnTo(bp.rot + obj->localRotation());
      sh = ShapeAt(r, *c, pose);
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
          r.trigC = std::cos(pose.rot * kDeg2Rad);
          r.trigS = std::sin(pose.rot * kDeg2Rad);
        }
        pose.c = r.trigC;
        pose.s = r.trigS;
      }
      sh = ShapeAt(r, *c, pose);
    } else {
      if (&obj->scene() != &scene) { migrating = true; continue; }
      if (r.needsResolve || obj->parent() != r.parentSeen || (body && body->world_ != &world)) Resolve(r);
      body = r.body;
      sh = phys::ColliderWorldShape(*c);
    }
    r.live = true;
    bool dynamic = body && body->bodyType_ == BodyType::Dynamic;
    Item it;
    it.box = sh.box;
    if (dynamic) {
      it.box.min -= Vec2{margin, margin};
      it.box.max += Vec2{margin, margin};
    }
    it.id = r.id;
    it.rec = static_cast<int>(i);
    it.body = body ? body->slot_ : -1;
    r.item = static_cast<int>(items.size());
    r.inGrid = true;  // every item goes into the grid built next
    it.trigger = c->isTrigger;
    it.dynamic = dynamic;
    it.disc = -1;
    if (dynamic && !it.trigger) {
      it.disc = static_cast<int>(discs.size());
      discs.push_back({sh.v[0], sh.n == 1 ? sh.r : -1.0f, it.body});
    }
    it.hasBody = body != nullptr;
    it.layer = static_cast<uint8_t>(c->layer & 31);
    items.push_back(it);
    shapes.push_back(sh);
  }
}

void PhysicsWorld::Impl::BuildGrid() {
  gridBuilt = true;
  gridCols = cols.size();
  cell = std::max(settings.cellSize, 1e-3f);
  apart.clear();
  slotCount = 0;
  std::fill(std::begin(layerSlot), std::end(layerSlot), -1);
  cellData.clear();
  if (items.empty()) {
    nx = ny = 0;
    cellStart.assign(1, 0);
    return;
  }
  // The grid spans the centres of the colliders. Its cells are as wide as
  // nearly all colliders (a few wider ones are listed apart), but at most
  // four times the set cell.
  Rect all{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  constexpr int kBins = 32;
  int wider[kBins + 1] = {};  // colliders in each eighth of a set cell of width
  float binWidth = cell * 4.0f / kBins;
  int perLayer[32] = {};
  for (const Item& it : items) {
    Vec2 c = (it.box.min + it.box.max) * 0.5f;
    all.min = {std::min(all.min.x, c.x), std::min(all.min.y, c.y)};
    all.max = {std::max(all.max.x, c.x), std::max(all.max.y, c.y)};
    float w = std::max(it.box.width(), it.box.height());
    ++wider[std::min(static_cast<int>(w / binWidth), kBins)];
    ++perLayer[it.layer];
  }
  int few = static_cast<int>(items.size() / 100) + 8;  // at most this many listed apart for their width
  int bin = kBins;
  for (int above = wider[kBins]; bin > 0 && above + wider[bin - 1] <= few; --bin) above += wider[bin - 1];
  cell = std::max(cell, bin * binWidth);
  // Keep the table bounded: an object far away makes the cells larger.
  constexpr double kMaxCells = 1 << 16;
  double w = all.width(), h = all.height();
  while ((w / cell + 1) * (h / cell + 1) > kMaxCells || w / cell > 30000 || h / cell > 30000) cell *= 2;
  gridOrigin = all.min;
  invCell = 1.0f / cell;
  nx = static_cast<int>(w * invCell) + 1;
  ny = static_cast<int>(h * invCell) + 1;
  size_t cells = static_cast<size_t>(nx) * ny;
  // Layers with many colliders get a place in the grid, in layer order; the
  // colliders of the others are listed apart, like the wide ones.
  for (int l = 0; l < 32; ++l)
    if (perLayer[l] >= kPlacedLayer) {
      layerSlot[l] = slotCount;
      slotLayer[slotCount++] = l;
    }
  // Counting sort by place and cell: count into each key and add up; the
  // fill below counts each key's start back down to where its entries begin.
  size_t keys = slotCount * cells;
  cellStart.assign(keys + 1, 0);
  cellOf.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    int slot = layerSlot[it.layer];
    if (slot < 0 || it.box.width() > cell || it.box.height() > cell) {
      cellOf[i] = -1;
      apart.push_back(static_cast<int>(i));
      continue;
    }
    Vec2 c = (it.box.min + it.box.max) * 0.5f;
    int x = std::min(static_cast<int>((c.x - gridOrigin.x) * invCell), nx - 1);
    int y = std::min(static_cast<int>((c.y - gridOrigin.y) * invCell), ny - 1);
    int key = static_cast<int>(slot * cells + static_cast<size_t>(y) * nx + x);
    cellOf[i] = key;
    ++cellStart[key];
  }
  for (size_t k = 1; k < keys; ++k) cellStart[k] += cellStart[k - 1];
  size_t placed = keys > 0 ? static_cast<size_t>(cellStart[keys - 1]) : 0;
  cellStart[keys] = static_cast<int>(placed);
  cellData.resize(placed);
  // Past the last entry, bounds that meet nothing, for the tests four at a time.
  for (auto* side : {&cMinX, &cMinY}) side->assign(placed + kBoundsPad, 1e30f);
  for (auto* side : {&cMaxX, &cMaxY}) side->assign(placed + kBoundsPad, -1e30f);
  entryCell.resize(placed);
  // First the order alone (a small array), then the entries front to back:
  // writing six arrays at scattered places would miss the cache each time.
  placeOrder.resize(placed);
  for (size_t i = items.size(); i-- > 0;)
    if (cellOf[i] >= 0) placeOrder[--cellStart[cellOf[i]]] = static_cast<int>(i);
  for (size_t at = 0; at < placed; ++at) {
    int i = placeOrder[at];
    const Item& it = items[i];
    cellData[at] = EntryOf(i);
    cMinX[at] = it.box.min.x;
    cMinY[at] = it.box.min.y;
    cMaxX[at] = it.box.max.x;
    cMaxY[at] = it.box.max.y;
    entryCell[at] = static_cast<int>(cellOf[i] % cells);
  }
}

PhysicsWorld::Impl::CellEntry PhysicsWorld::Impl::EntryOf(int i) const {
  const Item& it = items[i];
  return {it.body >= 0 ? it.body : -1 - it.rec, i, it.disc,
          static_cast<uint8_t>((it.trigger ? kTrigger : 0) | (it.dynamic ? kDynamic : 0) | (it.hasBody ? kHasBody : 0))};
}

// Sorts a pair whose bounds overlap: a trigger candidate, a crowd pair or a
// body against a solid.
inline void PhysicsWorld::Impl::Classify(const CellEntry& a, const CellEntry& b, std::vector<std::pair<int, int>>& triggerCand,
                                         std::vector<std::pair<int, int>>& hard) {
  if (a.owner == b.owner) return;
  uint8_t f = a.flags | b.flags;
  if (f & kTrigger) {
    if (f & kHasBody) triggerCand.emplace_back(a.item, b.item);
  } else if (!(f & kDynamic)) {
    return;
  } else if (a.flags & b.flags & kDynamic) {
    crowdPairs.push_back({a.item, b.item, a.disc, b.disc});
  } else {
    bool ad = a.flags & kDynamic;
    hard.emplace_back(ad ? a.item : b.item, ad ? b.item : a.item);
  }
}

void PhysicsWorld::Impl::FindPairs(std::vector<std::pair<int, int>>& triggerCand, std::vector<std::pair<int, int>>& hard) {
  crowdPairs.clear();
  // Entry `i` against entries [from, to), four bounds at a time; the
  // arrays run on past the last entry with bounds that meet nothing.
  auto test = [&](int i, int from, int to) {
#if RF_VECTOR_BOUNDS
    using V = float __attribute__((vector_size(16)));
    using M = int32_t __attribute__((vector_size(16)));
    auto load = [](const float* p) {
      V v;
      std::memcpy(&v, p, sizeof v);
      return v;
    };
    V ax0 = V{} + cMinX[i], ay0 = V{} + cMinY[i], ax1 = V{} + cMaxX[i], ay1 = V{} + cMaxY[i];
    for (int k = from; k < to; k += 4) {
      M m = (ax0 <= load(&cMaxX[k])) & (load(&cMinX[k]) <= ax1) & (ay0 <= load(&cMaxY[k])) & (load(&cMinY[k]) <= ay1);
      uint64_t half[2];
      std::memcpy(half, &m, sizeof half);
      if (!(half[0] | half[1])) continue;
      for (int j = 0; j < 4 && k + j < to; ++j)
        if (m[j]) Classify(cellData[i], cellData[k + j], triggerCand, hard);
    }
#else
    float ax0 = cMinX[i], ay0 = cMinY[i], ax1 = cMaxX[i], ay1 = cMaxY[i];
    for (int k = from; k < to; ++k)
      if ((ax0 <= cMaxX[k]) & (cMinX[k] <= ax1) & (ay0 <= cMaxY[k]) & (cMinY[k] <= ay1))
        Classify(cellData[i], cellData[k], triggerCand, hard);
#endif
  };
  size_t cells = static_cast<size_t>(nx) * ny;
  for (int sa = 0; sa < slotCount; ++sa) {
    uint32_t maskA = phys::LayerMaskOf(slotLayer[sa]);
    size_t baseA = sa * cells;
    int beginA = cellStart[baseA], endA = cellStart[baseA + cells];
    for (int sb = sa; sb < slotCount; ++sb) {
      if (!(maskA & LayerBit(slotLayer[sb]))) continue;
      size_t baseB = sb * cells;
      int beginB = cellStart[baseB], endB = cellStart[baseB + cells];
      if (sa == sb) {
        // A layer against itself: each pair once, from the entry in the
        // earlier cell: the rest of its own cell with the next cell of the
        // row, then the three cells of the row above.
        int last = -1, rowEnd = 0, up0 = 0, up1 = 0;
        for (int i = beginA; i < endA; ++i) {
          int c = entryCell[i];
          if (c != last) {
            last = c;
            int x = c % nx, y = c / nx;
            rowEnd = cellStart[baseA + c + (x + 1 < nx ? 2 : 1)];
            up0 = up1 = 0;
            if (y + 1 < ny) {
              size_t u = c + nx;
              up0 = cellStart[baseA + u - (x > 0 ? 1 : 0)];
              up1 = cellStart[baseA + u + (x + 1 < nx ? 2 : 1)];
            }
          }
          test(i, i + 1, rowEnd);
          test(i, up0, up1);
        }
        continue;
      }
      // Two layers: each entry of the smaller side looks in the three rows
      // of cells around its own.
      bool aLooks = endA - beginA <= endB - beginB;
      size_t in = aLooks ? baseB : baseA;
      int from = aLooks ? beginA : beginB, to = aLooks ? endA : endB;
      int last = -1, rows = 0, r0[3], r1[3];
      for (int i = from; i < to; ++i) {
        int c = entryCell[i];
        if (c != last) {
          last = c;
          int x = c % nx, y = c / nx;
          rows = 0;
          for (int yy = std::max(y - 1, 0); yy <= std::min(y + 1, ny - 1); ++yy) {
            size_t row = static_cast<size_t>(yy) * nx;
            r0[rows] = cellStart[in + row + std::max(x - 1, 0)];
            r1[rows] = cellStart[in + row + std::min(x + 1, nx - 1) + 1];
            if (r1[rows] > r0[rows]) ++rows;
          }
        }
        for (int r = 0; r < rows; ++r) test(i, r0[r], r1[r]);
      }
    }
  }
  // Colliders listed apart: against the cells their bounds reach, and
  // against each other.
  for (size_t li = 0; li < apart.size(); ++li) {
    int i = apart[li];
    const Item& it = items[i];
    CellEntry a = EntryOf(i);
    uint32_t maskA = phys::LayerMaskOf(it.layer);
    for (int sb = 0; sb < slotCount; ++sb) {
      if (!(maskA & LayerBit(slotLayer[sb]))) continue;
      ForRows(sb, it.box, [&](int from, int to) {
        for (int k = from; k < to; ++k)
          if (EntryMeets(k, it.box)) Classify(a, cellData[k], triggerCand, hard);
      });
    }
    for (size_t lj = li + 1; lj < apart.size(); ++lj) {
      const Item& ot = items[apart[lj]];
      if ((maskA & LayerBit(ot.layer)) && it.box.Overlaps(ot.box)) Classify(a, EntryOf(apart[lj]), triggerCand, hard);
    }
  }
}

namespace {
// Penetration of two shapes moved by da and db; circles without copying.
// Penetration of two circles (centres already moved).
inline bool CirclePenetration(Vec2 ca, float ra, Vec2 cb, float rb, float grow, Vec2& n, float& depth) {
  Vec2 d = cb - ca;
  float rr = ra + rb + grow;
  float d2 = d.SqrLength();
  if (d2 > rr * rr) return false;
  float len = std::sqrt(d2);
  n = len > 1e-4f ? d / len : Vec2{0, 1};
  depth = rr - len;
  return true;
}

inline bool MovedPenetration(const Shape& a, Vec2 da, const Shape& b, Vec2 db, float grow, Vec2& n, float& depth) {
  if (a.n == 1 && b.n == 1) return CirclePenetration(a.v[0] + da, a.r, b.v[0] + db, b.r, grow, n, depth);
  Shape sa = a, sb = b;
  sa.Translate(da);
  sb.Translate(db);
  if (grow > 0) {
    sa.r += grow;
    sa.box.min -= Vec2{grow, grow};
    sa.box.max += Vec2{grow, grow};
  }
  return phys::Penetration(sa, sb, n, depth);
}
}  // namespace

void PhysicsWorld::Impl::ApplyCorrections(std::vector<std::pair<int, int>>& hard, float dt) {
  // Crowd: soft pushes between dynamic bodies, pair after pair (each sees
  // the pushes before it). The first round also notes who touches whom
  // (within a small slop), so agents stop walking into each other.
  constexpr float kSlop = 0.02f;
  int pushed = 0;
  int rounds = std::max(1, settings.separationIterations);
  float cap = settings.maxSeparationPerStep;
  float strength = settings.separationStrength;
  touchPairs.clear();
  for (int round = 0; round < rounds && !crowdPairs.empty(); ++round) {
    int overlapping = 0;
    float grow = round == 0 ? kSlop : 0.0f;
    for (const CrowdPair& p : crowdPairs) {
      // Circles from the small disc list; other shapes from the whole list.
      const CrowdDisc& da = discs[p.da];
      const CrowdDisc& db = discs[p.db];
      int slotA = da.body, slotB = db.body;
      BodyHot& ba = hot[slotA];
      BodyHot& bb = hot[slotB];
      bool circles = da.r >= 0 && db.r >= 0;
      Vec2 n;
      float depth;
      if (circles ? !CirclePenetration(da.c + ba.corr, da.r, db.c + bb.corr, db.r, grow, n, depth)
                  : !MovedPenetration(shapes[p.ia], ba.corr, shapes[p.ib], bb.corr, grow, n, depth))
        continue;
      if (round == 0 && (ba.agent || bb.agent)) touchPairs.push_back({slotA, slotB, n});
      depth -= grow;
      if (depth <= 0) continue;
      if (circles && depth >= da.r + db.r - 1e-4f) {
        // Stacked on one point: part them along a direction fixed by their ids.
        uint64_t ida = items[p.ia].id, idb = items[p.ib].id;
        n = Vec2::FromAngleDeg(static_cast<float>((ida * 2654435761u + idb) % 360));
      }
      ++overlapping;
      float sum = ba.invMass + bb.invMass;
      if (sum <= 0) continue;
      float k = std::min(depth * strength, cap) / sum;
      ba.corr -= n * (k * ba.invMass);
      bb.corr += n * (k * bb.invMass);
    }
    if (round == 0) pushed = overlapping;
    if (overlapping == 0) break;
  }
  lastCrowdPairs = pushed;
  // Solid walls: a few rounds, so corners settle.
  for (int round = 0; round < 3 && !hard.empty(); ++round) {
    bool any = false;
    for (auto [id, io] : hard) {
      int slot = items[id].body;
      BodyHot& h = hot[slot];
      Vec2 n;
      float depth;
      if (!MovedPenetration(shapes[id], h.corr, shapes[io], {}, 0, n, depth) || depth <= 1e-6f) continue;
      h.corr -= n * depth;
      Rigidbody* b = bodies[slot];
      float vn = Dot(b->vel_, n);
      if (vn > 0) b->vel_ -= n * vn;
      any = true;
    }
    if (!any) break;
  }
  // Each agent's touches, as normals toward the others, for the next step.
  std::fill(touchCount.begin(), touchCount.end(), 0);
  for (auto& t : touchPairs) {
    ++touchCount[t.a];
    ++touchCount[t.b];
  }
  int total = 0;
  for (size_t i = 0; i < touchCount.size(); ++i) {
    touchStart[i] = total;
    total += touchCount[i];
  }
  touchNormals.resize(total);
  std::vector<int>& at = touchFill;
  at.assign(touchStart.begin(), touchStart.end());
  for (auto& t : touchPairs) {
    touchNormals[at[t.a]++] = t.n;
    touchNormals[at[t.b]++] = -t.n;
  }
  // Bodies that were pushed go where they were pushed; agents learn how they moved.
  size_t count = bodies.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + 8 < count && (hot[i + 8].corr.x != 0 || hot[i + 8].corr.y != 0 || hot[i + 8].agent)) {
      RF_PREFETCH(bodies[i + 8]);
      RF_PREFETCH(bodies[i + 8]->agent_);
    }
    const BodyHot& h = hot[i];
    bool corrected = h.corr.x != 0 || h.corr.y != 0;
    if (!corrected && !h.agent) continue;
    Rigidbody* b = bodies[i];
    if (corrected) {
      b->pos_ += h.corr;
      GameObject& o = b->gameObject();
      if (o.parent()) o.SetPosition(b->pos_);
      else o.SetLocalPosition(b->pos_);
      b->lastVersion_ = o.transformVersion();
    }
    if (h.agent) {
      NavAgent* a = b->agent_;
      a->velocity_ = dt > 0 ? (b->pos_ - a->lastPosition_) / dt : Vec2{};
    }
  }
  for (size_t i = 0; i < items.size(); ++i) {
    int slot = items[i].body;
    if (slot >= 0 && (hot[slot].corr.x != 0 || hot[slot].corr.y != 0)) shapes[i].Translate(hot[slot].corr);
  }
}

void PhysicsWorld::Impl::FinishAgents(float dt) {
  for (NavAgent* a : bodiless) {
    if (a->world_ != &world || a->stepBody_ || !a->haveLast_) continue;
    a->velocity_ = dt > 0 ? (a->gameObject().position() - a->lastPosition_) / dt : Vec2{};
  }
}

Contact* PhysicsWorld::Impl::FindContact(uint64_t key) {
  auto it = std::lower_bound(contacts.begin(), contacts.end(), key, [](const Contact& c, uint64_t k) { return c.key < k; });
  return it != contacts.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::Impl::FindContacts(const std::vector<std::pair<int, int>>& cand) {
  std::vector<Hit>& now = stepHits;
  now.clear();
  now.reserve(cand.size());
  for (auto [ia, ib] : cand) {
    if (!phys::Overlap(shapes[ia], shapes[ib])) continue;
    int ra = items[ia].rec, rb = items[ib].rec;
    uint64_t ida = items[ia].id, idb = items[ib].id;
    bool aOlder = ida < idb;
    now.push_back({PairKey(ida, idb), aOlder ? ra : rb, aOlder ? rb : ra});
  }
  std::sort(now.begin(), now.end(), [](const Hit& x, const Hit& y) { return x.key < y.key; });
  std::vector<Contact>& next = stepNext;
  next.clear();
  next.reserve(now.size());
  std::vector<Contact> exits;
  std::vector<Enter>& enters = stepEnters;
  enters.clear();
  size_t i = 0, j = 0;
  while (i < contacts.size() || j < now.size()) {
    if (j == now.size() || (i < contacts.size() && contacts[i].key < now[j].key)) {
      exits.push_back(std::move(contacts[i]));  // ended
      ++i;
    } else if (i == contacts.size() || now[j].key < contacts[i].key) {
      Contact k;
      k.key = now[j].key;
      k.a = cols[now[j].a].c;
      k.b = cols[now[j].b].c;
      ++k.a->contactCount_;
      ++k.b->contactCount_;
      enters.push_back({k.key, now[j].a, now[j].b});
      next.push_back(std::move(k));
      ++j;
    } else {
      next.push_back(std::move(contacts[i]));
      ++i;
      ++j;
    }
  }
  for (auto& k : exits) {
    --k.a->contactCount_;
    --k.b->contactCount_;
  }
  contacts.swap(next);
  next.clear();
  candidatesSeen += static_cast<long long>(cand.size());
  entersSeen += static_cast<long long>(enters.size());
  exitsSeen += static_cast<long long>(exits.size());
  Deliver(exits, enters);
}

void PhysicsWorld::Impl::Deliver(const std::vector<Contact>& exits, const std::vector<Enter>& enters) {
  delivering = true;
  auto bodyOf = [&](Collider* c) -> Rigidbody* {
    return c->world_ == &world && c->slot_ >= 0 ? cols[c->slot_].body : nullptr;
  };
  for (const Contact& k : exits) {
    // Both still exist (a collider that goes ends its contacts at once), but
    // either may have been disabled by an earlier handler of this delivery.
    if (k.enteredA && k.hearsExitA && k.a->world_ == &world && SideActive(k.a)) NotifySide(k.a, bodyOf(k.a), *k.b, false);
    if (k.enteredB && k.hearsExitB && k.b->world_ == &world && SideActive(k.b)) NotifySide(k.b, bodyOf(k.b), *k.a, false);
  }
  for (size_t n = 0; n < enters.size(); ++n) {
    // The colliders, their objects and records lie all over the heap: ask
    // for those of a later enter early (only addresses; nothing is read).
    if (n + 4 < enters.size()) {
      for (int rec : {enters[n + 4].a, enters[n + 4].b})
        if (rec < static_cast<int>(cols.size())) {
          RF_PREFETCH(&cols[rec]);
          RF_PREFETCH(cols[rec].c);
          RF_PREFETCH(cols[rec].obj);
        }
    }
    uint64_t key = enters[n].key;
    Contact* k = FindContact(key);
    if (!k) continue;  // ended meanwhile (a collider went away)
    Collider* a = k->a;
    Collider* b = k->b;
    if (a->isActiveAndEnabled() && b->isActiveAndEnabled()) {
      NotifySide(a, bodyOf(a), *b, true);
      if ((k = FindContact(key))) {
        k->enteredA = true;
        k->hearsExitA = HearsExit(a, bodyOf(a));
      }
    }
    if (!k) continue;
    if (a->isActiveAndEnabled() && b->isActiveAndEnabled()) {
      NotifySide(b, bodyOf(b), *a, true);
      if ((k = FindContact(key))) {
        k->enteredB = true;
        k->hearsExitB = HearsExit(b, bodyOf(b));
      }
    }
  }
  delivering = false;
}

// ---------------------------------------------------------------- queries

template <class Fn>
void PhysicsWorld::Impl::ForRows(int slot, const Rect& area, Fn&& fn) {
  if (nx <= 0) return;
  // A collider that fits a cell has its centre at most half a cell outside its bounds.
  float half = cell * 0.5f;
  auto at = [&](float v, float o, int n) { return std::clamp(static_cast<int>(std::floor((v - o) * invCell)), 0, n - 1); };
  int x0 = at(area.min.x - half, gridOrigin.x, nx), x1 = at(area.max.x + half, gridOrigin.x, nx);
  int y0 = at(area.min.y - half, gridOrigin.y, ny), y1 = at(area.max.y + half, gridOrigin.y, ny);
  for (int y = y0; y <= y1; ++y) {
    size_t row = static_cast<size_t>(y) * nx;
    int from = StartOf(slot, row + x0), to = StartOf(slot, row + x1 + 1);
    if (to > from) fn(from, to);
  }
}

template <class Fn>
void PhysicsWorld::Impl::ForCandidates(const Rect& area, Fn&& fn) {
  ++stamp;
  auto visit = [&](int item) {
    ColRec& r = cols[items[item].rec];
    if (r.stamp == stamp) return;
    r.stamp = stamp;
    if (Eligible(r)) fn(r, shapes[item]);
  };
  if (gridBuilt) {
    for (int slot = 0; slot < slotCount; ++slot)
      ForRows(slot, area, [&](int from, int to) {
        for (int i = from; i < to; ++i)
          if (EntryMeets(i, area)) visit(cellData[i].item);
      });
    for (int i : apart)
      if (items[i].box.Overlaps(area)) visit(i);
  }
  // Colliders not in the grid (new since the last step, so at the end of
  // the list): where they are now.
  for (size_t i = gridBuilt ? std::min(gridCols, cols.size()) : 0; i < cols.size(); ++i) {
    ColRec& r = cols[i];
    if (r.inGrid || r.stamp == stamp || !Eligible(r)) continue;
    r.stamp = stamp;
    Shape s = phys::ColliderWorldShape(*r.c);
    if (s.box.Overlaps(area)) fn(r, s);
  }
}

std::vector<Collider*> PhysicsWorld::Impl::Overlap(const Shape& q, uint32_t mask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  ForCandidates(q.box, [&](ColRec& r, const Shape& s) {
    if (!(mask & LayerBit(r.c->layer))) return;
    if (triggers == QueryTriggers::Ignore && r.c->isTrigger) return;
    if (phys::Overlap(q, s)) out.push_back(r.c);
  });
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->id() < b->id(); });
  return out;
}

RaycastHit PhysicsWorld::Impl::Linecast(Vec2 a, Vec2 b, uint32_t mask, QueryTriggers triggers) {
  RaycastHit best;
  float bestT = 2;
  uint64_t bestId = 0;
  Vec2 d = b - a;
  Rect area{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  ForCandidates(area, [&](ColRec& r, const Shape& s) {
    if (!(mask & LayerBit(r.c->layer))) return;
    if (triggers == QueryTriggers::Ignore && r.c->isTrigger) return;
    float t;
    Vec2 n;
    if (!phys::RayCast(s, a, d, t, n)) return;
    if (t < bestT || (t == bestT && r.c->id() < bestId)) {
      bestT = t;
      bestId = r.c->id();
      best.collider = r.c;
      best.point = a + d * t;
      best.normal = n;
      best.fraction = t;
      best.distance = d.Length() * t;
    }
  });
  return best;
}

// ---------------------------------------------------------------- Rigidbody

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() {
  if (world_) world_->impl().RemoveBody(this);
}

void Rigidbody::Tune(Tuner& t) {
  t("bodyType", bodyType_, {{"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}});
  t("mass", mass_)("linearDamping", linearDamping_)("freezeRotation", freezeRotation_);
}

void Rigidbody::OnEnable() {
  // Back from being disabled (a pooled object taken again): at rest. The
  // first time, a velocity given before the object woke is kept.
  if (wasEnabled_) {
    vel_ = {};
    angVel_ = 0;
  }
  wasEnabled_ = true;
  scene().System<PhysicsWorld>().impl().AddBody(this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->impl().RemoveBody(this);
}

void Rigidbody::SetBodyType(BodyType type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (type != BodyType::Dynamic) force_ = {};
  if (type == BodyType::Static) { vel_ = {}; angVel_ = 0; }
}

Vec2 Rigidbody::position() const {
  if (!world_) return gameObject().position();
  const GameObject& o = gameObject();
  return o.transformVersion() != lastVersion_ || o.parent() ? o.position() : pos_;
}

float Rigidbody::rotation() const {
  if (!world_) return gameObject().rotation();
  const GameObject& o = gameObject();
  return o.transformVersion() != lastVersion_ || o.parent() ? o.rotation() : rot_;
}

void Rigidbody::MovePosition(Vec2 p) {
  moveTarget_ = p;
  hasMove_ = true;
}

void Rigidbody::MoveRotation(float deg) {
  moveRot_ = deg;
  hasMoveRot_ = true;
}

void Rigidbody::SetPosition(Vec2 p) {
  GameObject& o = gameObject();
  o.SetPosition(p);
  pos_ = p;
  lastVersion_ = o.transformVersion();
  hasMove_ = false;
}

Vec2 Rigidbody::velocity() const { return vel_; }
void Rigidbody::SetVelocity(Vec2 v) {
  if (bodyType_ != BodyType::Static) vel_ = v;
}
float Rigidbody::angularVelocity() const { return angVel_; }
void Rigidbody::SetAngularVelocity(float d) {
  if (bodyType_ != BodyType::Static) angVel_ = d;
}

void Rigidbody::AddForce(Vec2 f, ForceMode mode) {
  if (bodyType_ != BodyType::Dynamic) return;
  if (mode == ForceMode::Force) force_ += f;
  else vel_ += f * (mass_ > 0 ? 1.0f / mass_ : 0.0f);
}

void Rigidbody::SetMass(float m) { mass_ = m > 1e-6f ? m : 1e-6f; }
void Rigidbody::SetLinearDamping(float d) { linearDamping_ = d > 0 ? d : 0; }
void Rigidbody::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (on) angVel_ = 0;
}

void Rigidbody::HashState(StateHasher& h) const {
  h.Add(vel_);
  h.Add(static_cast<int>(bodyType_));
}

// ---------------------------------------------------------------- Collider

namespace {
uint64_t gNextColliderId = 1;
}

Collider::Collider() : id_(gNextColliderId++) {}
Collider::~Collider() {
  if (world_) world_->impl().RemoveCollider(this, false);
}

void Collider::Tune(Tuner& t) {
  t("isTrigger", isTrigger)("offset", offset);
  Layers::TuneLayer(t, "layer", layer);  // a number or a layer name (layers.h)
}

void Collider::OnEnable() { scene().System<PhysicsWorld>().impl().AddCollider(this); }

void Collider::OnDisable() {
  if (world_) world_->impl().RemoveCollider(this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (world_ && slot_ >= 0) {
    auto& r = world_->impl().cols[slot_];
    if (!r.needsResolve && r.obj->parent() == r.parentSeen) return r.body;
  }
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Vec2 Collider::worldCenter() const { return phys::ColliderWorldShape(*this).center(); }
Rect Collider::bounds() const { return phys::ColliderWorldShape(*this).box; }
bool Collider::OverlapPoint(Vec2 p) const { return phys::ContainsPoint(phys::ColliderWorldShape(*this), p); }

void CircleCollider::Tune(Tuner& t) {
  Collider::Tune(t);
  t("radius", radius);
}
void BoxCollider::Tune(Tuner& t) {
  Collider::Tune(t);
  t("size", size);
}
void CapsuleCollider::Tune(Tuner& t) {
  Collider::Tune(t);
  t("size", size)("direction", direction, {{"Vertical", CapsuleDirection::Vertical}, {"Horizontal", CapsuleDirection::Horizontal}});
}

// ---------------------------------------------------------------- queries

namespace Physics {

std::vector<Collider*> OverlapCircle(Scene& scene, Vec2 center, float radius, uint32_t mask, QueryTriggers triggers) {
  if (!(radius >= 0)) return {};
  return scene.System<PhysicsWorld>().impl().Overlap(phys::MakeCircle(center, radius), mask, triggers);
}

std::vector<Collider*> OverlapCapsule(Scene& scene, Vec2 center, Vec2 size, CapsuleDirection dir, float angle,
                                      uint32_t mask, QueryTriggers triggers) {
  return scene.System<PhysicsWorld>().impl().Overlap(phys::MakeCapsule(center, size, dir, angle), mask, triggers);
}

std::vector<Collider*> OverlapPoint(Scene& scene, Vec2 p, uint32_t mask, QueryTriggers triggers) {
  return scene.System<PhysicsWorld>().impl().Overlap(phys::MakeCircle(p, 0), mask, triggers);
}

RaycastHit Linecast(Scene& scene, Vec2 a, Vec2 b, uint32_t mask, QueryTriggers triggers) {
  return scene.System<PhysicsWorld>().impl().Linecast(a, b, mask, triggers);
}

std::vector<Collider*> OverlapCircle(Vec2 center, float radius, uint32_t mask, QueryTriggers triggers) {
  return OverlapCircle(Engine::Current().activeScene(), center, radius, mask, triggers);
}
std::vector<Collider*> OverlapCapsule(Vec2 center, Vec2 size, CapsuleDirection dir, float angle, uint32_t mask,
                                      QueryTriggers triggers) {
  return OverlapCapsule(Engine::Current().activeScene(), center, size, dir, angle, mask, triggers);
}
RaycastHit Linecast(Vec2 a, Vec2 b, uint32_t mask, QueryTriggers triggers) {
  return Linecast(Engine::Current().activeScene(), a, b, mask, triggers);
}

RadialHit RadialPush(Vec2 center, float radius, float force, Collider& c) {
  RadialHit h;
  h.collider = &c;
  h.parent = c.gameObject().parent();
  Vec2 to = c.gameObject().position() - center;
  h.distance = to.Length();
  h.direction = h.distance > 1e-5f ? to / h.distance : Vec2{};
  h.factor = radius > 0 ? Clamp01(1.0f - h.distance / radius) : 0.0f;
  h.push = h.direction * (force * h.factor);
  return h;
}

void RadialEffect(Scene& scene, Vec2 center, float radius, float force, std::string_view tag,
                  const std::function<void(const RadialHit&)>& apply) {
  if (!(radius > 0) || !apply) return;
  std::vector<Ref<Collider>> found;
  for (Collider* c : OverlapCircle(scene, center, radius))
    if (c->CompareTag(tag) && c->gameObject().parent()) found.emplace_back(c);
  for (auto& ref : found) {
    Collider* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    apply(RadialPush(center, radius, force, *c));
  }
}

}  // namespace Physics
}  // namespace rf
