// The physics world of a scene: our own bodies and uniform-grid broadphase
// (measured: Box2D's per-body step cost alone is over the game's budget for
// a crowd of 2,000 enemies and 4,000 shots), with exact shape tests from
// physics_shapes.cpp.
#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/hash.h"
#include "platform/log.h"
#include "platform/physics_internal.h"
#include "platform/tuning.h"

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
  for (GameObject* o : objs) {
    if (!o) continue;
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (c == self || !c->isActiveAndEnabled()) continue;
      if (enter) c->OnTriggerEnter(other);
      else c->OnTriggerExit(other);
    }
  }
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
  s.steps = impl_->steps;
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
  rb->force_ = rb->drive_ = rb->corr_ = rb->push_ = {};
  rb->hasMove_ = rb->hasMoveRot_ = false;
  ResolveSubtree(o);
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody* rb) {
  if (rb->slot_ >= 0 && rb->slot_ < static_cast<int>(bodies.size()) && bodies[rb->slot_] == rb) {
    bodies[rb->slot_] = nullptr;
    ++removedBodies;
  }
  rb->slot_ = -1;
  rb->world_ = nullptr;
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
  r.obj = &c->gameObject();
  r.needsResolve = true;
  cols.push_back(r);
}

void PhysicsWorld::Impl::RemoveCollider(Collider* c, bool selfSide) {
  Rigidbody* body = nullptr;
  if (c->slot_ >= 0 && c->slot_ < static_cast<int>(cols.size()) && cols[c->slot_].c == c) {
    body = cols[c->slot_].body;
    cols[c->slot_].c = nullptr;
    ++removedCols;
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
    if (k.a == c ? k.lb.alive() : k.la.alive()) {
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
  a->slot_ = static_cast<int>(agents.size());
  agents.push_back(a);
}

void PhysicsWorld::Impl::RemoveAgent(NavAgent* a) {
  if (a->slot_ >= 0 && a->slot_ < static_cast<int>(agents.size()) && agents[a->slot_] == a) {
    agents[a->slot_] = nullptr;
    ++removedAgents;
  }
  a->slot_ = -1;
  a->world_ = nullptr;
}

void PhysicsWorld::Impl::Compact() {
  if (removedBodies) {
    std::erase(bodies, nullptr);
    for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->slot_ = static_cast<int>(i);
    removedBodies = 0;
  }
  if (removedAgents) {
    std::erase(agents, nullptr);
    for (size_t i = 0; i < agents.size(); ++i) agents[i]->slot_ = static_cast<int>(i);
    removedAgents = 0;
  }
  if (removedCols) {
    std::erase_if(cols, [](const ColRec& r) { return r.c == nullptr; });
    for (size_t i = 0; i < cols.size(); ++i) cols[i].c->slot_ = static_cast<int>(i);
    removedCols = 0;
    gridBuilt = false;
  }
}

// Objects moved to another scene take their parts along.
void PhysicsWorld::Impl::Migrate() {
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

bool PhysicsWorld::Impl::Eligible(const ColRec& r) const { return r.c && r.c->isActiveAndEnabled(); }

// ---------------------------------------------------------------- step

void PhysicsWorld::Impl::Step(float dt) {
  ++steps;
  Migrate();
  DriveAgents(dt);
  Compact();
  Integrate(dt);
  UpdateShapes();
  BuildGrid();
  std::vector<std::pair<int, int>> triggerCand, hard;
  FindPairs(triggerCand, hard);
  ApplyCorrections(hard);
  FinishAgents(dt);
  FindContacts(triggerCand);
}

void PhysicsWorld::Impl::DriveAgents(float dt) {
  for (NavAgent* a : agents) {
    if (!a || !a->isActiveAndEnabled()) continue;
    GameObject& o = a->gameObject();
    Rigidbody* rb = o.GetComponent<Rigidbody>();
    if (rb && rb->world_ != &world) rb = nullptr;
    Vec2 pos = rb ? rb->position() : o.position();
    a->lastPosition_ = pos;
    a->haveLast_ = true;
    a->desired_ = {};
    if (a->isStopped || !a->hasPath_) continue;
    Vec2 to = a->destination_ - pos;
    float dist = to.Length();
    float go = dist - a->stoppingDistance;
    if (go <= 1e-6f || a->speed <= 0) continue;
    Vec2 dir = to / dist;
    a->desired_ = dir * a->speed;
    Vec2 move = dir * std::min(a->speed * dt, go);
    if (rb) {
      rb->drive_ += move;
      rb->agentDriven_ = true;
    } else {
      o.SetPosition(o.position() + move);
    }
  }
  // A body does not walk into the crowd it touched in the last step (as a
  // rigid contact would stop it); it may still slide along.
  auto same = [&](Rigidbody* b, int slot) {
    return slot >= 0 && slot < static_cast<int>(bodies.size()) && bodies[slot] == b;
  };
  for (const auto& k : crowdContacts) {
    if (!same(k.a, k.slotA) || !same(k.b, k.slotB)) continue;
    float da = Dot(k.a->drive_, k.n);
    if (da > 0) k.a->drive_ -= k.n * da;
    float db = Dot(k.b->drive_, k.n);
    if (db < 0) k.b->drive_ -= k.n * db;
  }
}

void PhysicsWorld::Impl::Integrate(float dt) {
  for (Rigidbody* b : bodies) {
    if (!b) continue;
    GameObject& o = b->gameObject();
    if (o.transformVersion() != b->lastVersion_ || o.parent()) {
      b->pos_ = o.position();
      b->rot_ = o.rotation();
    }
    b->corr_ = b->push_ = {};
    Vec2 disp{};
    float rot = b->rot_;
    switch (b->bodyType_) {
      case BodyType::Dynamic: {
        float inv = b->mass_ > 0 ? 1.0f / b->mass_ : 0.0f;
        b->vel_ += b->force_ * (inv * dt);
        b->vel_ *= 1.0f / (1.0f + dt * b->linearDamping_);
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
    disp += b->drive_;
    b->agentDriven_ = b->drive_.x != 0 || b->drive_.y != 0;
    if (b->hasMove_) disp = b->moveTarget_ - b->pos_;
    if (b->hasMoveRot_) rot = b->moveRot_;
    b->force_ = b->drive_ = {};
    b->hasMove_ = b->hasMoveRot_ = false;
    bool moved = disp.x != 0 || disp.y != 0;
    bool turned = rot != b->rot_;
    b->pos_ += disp;
    b->rot_ = rot;
    if (moved) o.SetPosition(b->pos_);
    if (turned) o.SetRotation(b->rot_);
    b->lastVersion_ = o.transformVersion();
  }
}

void PhysicsWorld::Impl::UpdateShapes() {
  float margin = settings.maxSeparationPerStep + 0.05f;
  for (ColRec& r : cols) {
    r.inGrid = false;
    r.live = false;
    if (!Eligible(r)) continue;
    if (r.needsResolve || r.obj->parent() != r.parentSeen ||
        (r.body && (r.body->world_ != &world || !r.body->isActiveAndEnabled())))
      Resolve(r);
    r.live = true;
    r.s = phys::ColliderWorldShape(*r.c);
    r.trigger = r.c->isTrigger;
    r.layer = static_cast<uint8_t>(r.c->layer & 31);
    r.dynamic = r.body && r.body->bodyType_ == BodyType::Dynamic;
    r.owner = r.body ? static_cast<const void*>(r.body) : static_cast<const void*>(r.obj);
    r.cellBox = r.s.box;
    if (r.dynamic) {
      r.cellBox.min -= Vec2{margin, margin};
      r.cellBox.max += Vec2{margin, margin};
    }
  }
}

void PhysicsWorld::Impl::BuildGrid() {
  gridBuilt = true;
  Rect all{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  int live = 0;
  for (const ColRec& r : cols) {
    if (!r.live) continue;
    ++live;
    all.min = {std::min(all.min.x, r.cellBox.min.x), std::min(all.min.y, r.cellBox.min.y)};
    all.max = {std::max(all.max.x, r.cellBox.max.x), std::max(all.max.y, r.cellBox.max.y)};
  }
  cell = std::max(settings.cellSize, 1e-3f);
  if (live == 0) {
    nx = ny = 0;
    cellStart.assign(1, 0);
    cellItems.clear();
    return;
  }
  // Keep the table bounded: an object far away makes the cells larger.
  constexpr double kMaxCells = 1 << 17;
  double w = all.width(), h = all.height();
  while ((w / cell + 1) * (h / cell + 1) > kMaxCells) cell *= 2;
  gridOrigin = all.min;
  nx = static_cast<int>(w / cell) + 1;
  ny = static_cast<int>(h / cell) + 1;
  cellStart.assign(static_cast<size_t>(nx) * ny + 1, 0);
  auto range = [&](const Rect& b, int& x0, int& y0, int& x1, int& y1) {
    x0 = std::clamp(static_cast<int>((b.min.x - gridOrigin.x) / cell), 0, nx - 1);
    y0 = std::clamp(static_cast<int>((b.min.y - gridOrigin.y) / cell), 0, ny - 1);
    x1 = std::clamp(static_cast<int>((b.max.x - gridOrigin.x) / cell), 0, nx - 1);
    y1 = std::clamp(static_cast<int>((b.max.y - gridOrigin.y) / cell), 0, ny - 1);
  };
  for (const ColRec& r : cols) {
    if (!r.live) continue;
    int x0, y0, x1, y1;
    range(r.cellBox, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) ++cellStart[static_cast<size_t>(y) * nx + x + 1];
  }
  for (size_t i = 1; i < cellStart.size(); ++i) cellStart[i] += cellStart[i - 1];
  cellItems.resize(cellStart.back());
  std::vector<int> fill(cellStart.begin(), cellStart.end() - 1);
  for (size_t i = 0; i < cols.size(); ++i) {
    ColRec& r = cols[i];
    if (!r.live) continue;
    r.inGrid = true;
    int x0, y0, x1, y1;
    range(r.cellBox, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) cellItems[fill[static_cast<size_t>(y) * nx + x]++] = static_cast<int>(i);
  }
}

void PhysicsWorld::Impl::FindPairs(std::vector<std::pair<int, int>>& triggerCand, std::vector<std::pair<int, int>>& hard) {
  crowdPairs.clear();
  auto cellOf = [&](float v, float o) { return static_cast<int>((v - o) / cell); };
  for (int cy = 0; cy < ny; ++cy) {
    for (int cx = 0; cx < nx; ++cx) {
      size_t ci = static_cast<size_t>(cy) * nx + cx;
      int begin = cellStart[ci], end = cellStart[ci + 1];
      for (int i = begin; i < end; ++i) {
        int ia = cellItems[i];
        ColRec& a = cols[ia];
        uint32_t maskA = phys::LayerMaskOf(a.layer);
        for (int j = i + 1; j < end; ++j) {
          int ib = cellItems[j];
          ColRec& b = cols[ib];
          if (a.owner == b.owner) continue;
          bool trig = a.trigger || b.trigger;
          if (trig) {
            if (!a.body && !b.body) continue;
          } else if (!a.dynamic && !b.dynamic) {
            continue;
          }
          if (!(maskA & LayerBit(b.layer))) continue;
          if (!a.cellBox.Overlaps(b.cellBox)) continue;
          // Each pair once: in the cell holding the corner of the overlap.
          int rx = std::clamp(cellOf(std::max(a.cellBox.min.x, b.cellBox.min.x), gridOrigin.x), 0, nx - 1);
          int ry = std::clamp(cellOf(std::max(a.cellBox.min.y, b.cellBox.min.y), gridOrigin.y), 0, ny - 1);
          if (rx != cx || ry != cy) continue;
          if (trig) {
            triggerCand.emplace_back(ia, ib);
          } else if (a.dynamic && b.dynamic) {
            crowdPairs.emplace_back(ia, ib);
          } else {
            hard.emplace_back(a.dynamic ? ia : ib, a.dynamic ? ib : ia);
          }
        }
      }
    }
  }
}

void PhysicsWorld::Impl::ApplyCorrections(std::vector<std::pair<int, int>>& hard) {
  // Crowd: soft pushes between dynamic bodies, pair after pair (each sees
  // the pushes before it), a few rounds.
  int pushed = 0;
  int rounds = std::max(1, settings.separationIterations);
  float cap = settings.maxSeparationPerStep;
  for (int round = 0; round < rounds && !crowdPairs.empty(); ++round) {
    int overlapping = 0;
    for (auto [ia, ib] : crowdPairs) {
      ColRec& a = cols[ia];
      ColRec& b = cols[ib];
      Shape sa = a.s, sb = b.s;
      sa.Translate(a.body->corr_);
      sb.Translate(b.body->corr_);
      Vec2 n;
      float depth;
      if (!phys::Penetration(sa, sb, n, depth)) continue;
      if (sa.n == 1 && sb.n == 1 && (sa.v[0] - sb.v[0]).SqrLength() < 1e-10f) {
        // Stacked on one point: part them along a direction fixed by their ids.
        n = Vec2::FromAngleDeg(static_cast<float>((a.c->id() * 2654435761u + b.c->id()) % 360));
      }
      ++overlapping;
      float wa = a.body->mass_ > 0 ? 1 / a.body->mass_ : 0, wb = b.body->mass_ > 0 ? 1 / b.body->mass_ : 0;
      float sum = wa + wb;
      if (sum <= 0) continue;
      float k = std::min(depth * settings.separationStrength, cap) / sum;
      a.body->corr_ -= n * (k * wa);
      b.body->corr_ += n * (k * wb);
    }
    if (round == 0) pushed = overlapping;
    if (overlapping == 0) break;
  }
  lastCrowdPairs = pushed;
  // Remember who now touches whom, so agents stop walking into each other.
  crowdContacts.clear();
  constexpr float kSlop = 0.02f;
  for (auto [ia, ib] : crowdPairs) {
    ColRec& a = cols[ia];
    ColRec& b = cols[ib];
    if (a.body->drive_.x == 0 && a.body->drive_.y == 0 && b.body->drive_.x == 0 && b.body->drive_.y == 0 &&
        !a.body->agentDriven_ && !b.body->agentDriven_)
      continue;
    Shape sa = a.s, sb = b.s;
    sa.Translate(a.body->corr_);
    sb.Translate(b.body->corr_);
    sa.r += kSlop;
    sa.box.min -= Vec2{kSlop, kSlop};
    sa.box.max += Vec2{kSlop, kSlop};
    Vec2 n;
    float depth;
    if (!phys::Penetration(sa, sb, n, depth)) continue;
    crowdContacts.push_back({a.body, b.body, a.body->slot_, b.body->slot_, n});
  }
  // Solid walls: a few rounds, so corners settle.
  for (int round = 0; round < 3 && !hard.empty(); ++round) {
    bool any = false;
    for (auto [id, io] : hard) {
      ColRec& d = cols[id];
      ColRec& o = cols[io];
      Shape s = d.s;
      s.Translate(d.body->corr_);
      Vec2 n;
      float depth;
      if (!phys::Penetration(s, o.s, n, depth) || depth <= 1e-6f) continue;
      d.body->corr_ -= n * depth;
      float vn = Dot(d.body->vel_, n);
      if (vn > 0) d.body->vel_ -= n * vn;
      any = true;
    }
    if (!any) break;
  }
  for (Rigidbody* b : bodies) {
    if (!b || (b->corr_.x == 0 && b->corr_.y == 0)) continue;
    b->pos_ += b->corr_;
    GameObject& o = b->gameObject();
    o.SetPosition(b->pos_);
    b->lastVersion_ = o.transformVersion();
  }
  for (ColRec& r : cols)
    if (r.live && r.body && (r.body->corr_.x != 0 || r.body->corr_.y != 0)) r.s.Translate(r.body->corr_);
}

void PhysicsWorld::Impl::FinishAgents(float dt) {
  for (NavAgent* a : agents) {
    if (!a || !a->isActiveAndEnabled() || !a->haveLast_) continue;
    GameObject& o = a->gameObject();
    Rigidbody* rb = o.GetComponent<Rigidbody>();
    Vec2 pos = rb && rb->world_ == &world ? rb->pos_ : o.position();
    a->velocity_ = dt > 0 ? (pos - a->lastPosition_) / dt : Vec2{};
  }
}

Contact* PhysicsWorld::Impl::FindContact(uint64_t key) {
  auto it = std::lower_bound(contacts.begin(), contacts.end(), key, [](const Contact& c, uint64_t k) { return c.key < k; });
  return it != contacts.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::Impl::FindContacts(const std::vector<std::pair<int, int>>& cand) {
  struct Hit {
    uint64_t key;
    int a, b;  // older first
  };
  std::vector<Hit> now;
  now.reserve(cand.size());
  for (auto [ia, ib] : cand) {
    const ColRec& a = cols[ia];
    const ColRec& b = cols[ib];
    if (!phys::Overlap(a.s, b.s)) continue;
    bool aOlder = a.c->id() < b.c->id();
    now.push_back({PairKey(a.c->id(), b.c->id()), aOlder ? ia : ib, aOlder ? ib : ia});
  }
  std::sort(now.begin(), now.end(), [](const Hit& x, const Hit& y) { return x.key < y.key; });
  std::vector<Contact> next;
  next.reserve(now.size());
  std::vector<Contact> exits;
  std::vector<uint64_t> enters;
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
      k.la = k.a->life();
      k.lb = k.b->life();
      ++k.a->contactCount_;
      ++k.b->contactCount_;
      enters.push_back(k.key);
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
  contacts = std::move(next);
  Deliver(exits, enters);
}

void PhysicsWorld::Impl::Deliver(const std::vector<Contact>& exits, const std::vector<uint64_t>& enters) {
  delivering = true;
  auto bodyOf = [&](Collider* c) -> Rigidbody* {
    return c->world_ == &world && c->slot_ >= 0 ? cols[c->slot_].body : nullptr;
  };
  for (const Contact& k : exits) {
    if (!k.la.alive() || !k.lb.alive()) continue;
    if (k.enteredA && SideActive(k.a) && k.lb.alive()) NotifySide(k.a, bodyOf(k.a), *k.b, false);
    if (k.enteredB && k.lb.alive() && k.la.alive() && SideActive(k.b)) NotifySide(k.b, bodyOf(k.b), *k.a, false);
  }
  for (uint64_t key : enters) {
    Contact* k = FindContact(key);
    if (!k) continue;  // ended meanwhile (a collider went away)
    Collider* a = k->a;
    Collider* b = k->b;
    if (a->isActiveAndEnabled() && b->isActiveAndEnabled()) {
      NotifySide(a, bodyOf(a), *b, true);
      if ((k = FindContact(key))) k->enteredA = true;
    }
    if (!k) continue;
    if (a->isActiveAndEnabled() && b->isActiveAndEnabled()) {
      NotifySide(b, bodyOf(b), *a, true);
      if ((k = FindContact(key))) k->enteredB = true;
    }
  }
  delivering = false;
}

// ---------------------------------------------------------------- queries

template <class Fn>
void PhysicsWorld::Impl::ForCandidates(const Rect& area, Fn&& fn) {
  ++stamp;
  if (gridBuilt && nx > 0) {
    int x0 = std::clamp(static_cast<int>(std::floor((area.min.x - gridOrigin.x) / cell)), 0, nx - 1);
    int y0 = std::clamp(static_cast<int>(std::floor((area.min.y - gridOrigin.y) / cell)), 0, ny - 1);
    int x1 = std::clamp(static_cast<int>(std::floor((area.max.x - gridOrigin.x) / cell)), 0, nx - 1);
    int y1 = std::clamp(static_cast<int>(std::floor((area.max.y - gridOrigin.y) / cell)), 0, ny - 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        size_t ci = static_cast<size_t>(y) * nx + x;
        for (int i = cellStart[ci]; i < cellStart[ci + 1]; ++i) {
          ColRec& r = cols[cellItems[i]];
          if (r.stamp == stamp) continue;
          r.stamp = stamp;
          if (!Eligible(r)) continue;
          fn(r, r.s);
        }
      }
  }
  // Colliders not in the grid (new since the last step): where they are now.
  for (ColRec& r : cols) {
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
  vel_ = {};
  angVel_ = 0;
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

void Collider::Tune(Tuner& t) { t("isTrigger", isTrigger)("offset", offset)("layer", layer); }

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

void RadialEffect(Scene& scene, Vec2 center, float radius, float force, const std::function<void(const RadialHit&)>& apply,
                  std::string_view tag) {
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
