// The solver of a physics step: dynamic bodies pushed apart softly in a
// crowd, stopped rigidly by walls, and moved to where they were pushed.
//
// Requirements
//   * Two overlapping dynamic solids are pushed apart by a share of their
//     overlap each round (PhysicsSettings::separationStrength), at most
//     maxSeparationPerStep, split by inverse mass; a crowd never collapses
//     into one point, and a crowd pressing toward one point packs.
//   * Two bodies stacked on one point part along a direction fixed by their
//     ids, never by chance.
//   * A dynamic solid is moved out of any kinematic or static solid it
//     overlaps and loses its velocity into it (walls); three rounds let it
//     settle in corners.
//   * Pairs are pushed one after another, each seeing the pushes before it,
//     in the broadphase's order: the result is deterministic.
//   * Agents learn whom they touched (within a small slop), as normals
//     toward the others, so their next walk slides along instead of into
//     them (physics_bodies.cpp); and they learn their velocity of the step.
//   * Bodies and their objects end where they were pushed; so do their
//     shapes, from which the contacts are found next.
//
// Assumptions
//   * The pairs come from the broadphase (physics_broadphase.cpp): crowd
//     pairs of two dynamic solids with their discs, hard pairs with the
//     dynamic one first.
//   * Collisions are resolved where the bodies end up (no sweep), which
//     suits speeds under a wall's thickness per step.
//
// Algorithm: each body's correction gathers in `hot`, and every test sees
// the shapes moved by the corrections so far. Crowd circles come from the
// small disc list; other shapes are copied, moved and tested exactly. The
// touches are counted per body and laid out by a prefix sum.
//
// Data: crowdPairs and discs (from the step), `hot` per body slot, the
// touches as touchPairs, then touchStart / touchCount / touchNormals per
// body slot for the next step.
#include <algorithm>
#include <cmath>

#include "platform/physics_internal.h"

namespace rf {

using phys::Shape;

namespace {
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

// Penetration of two shapes moved by da and db, the first grown by `grow`;
// circles without copying.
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

void PhysicsWorld::Impl::ApplyCorrections(PairList& hard, float dt) {
  SeparateCrowd();
  StopAtWalls(hard);
  NoteTouches();
  MoveCorrected(dt);
}

// Crowd: soft pushes between dynamic bodies, pair after pair (each sees the
// pushes before it). The first round also notes who touches whom (within a
// small slop), so agents stop walking into each other.
void PhysicsWorld::Impl::SeparateCrowd() {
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
}

// Solid walls: a few rounds, so corners settle.
void PhysicsWorld::Impl::StopAtWalls(PairList& hard) {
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
}

// Each agent's touches, as normals toward the others, for the next step.
void PhysicsWorld::Impl::NoteTouches() {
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
  ReserveGrowing(at, touchStart.size());
  at.assign(touchStart.begin(), touchStart.end());
  for (auto& t : touchPairs) {
    touchNormals[at[t.a]++] = t.n;
    touchNormals[at[t.b]++] = -t.n;
  }
}

// Bodies that were pushed go where they were pushed, and so do their shapes;
// agents learn how they moved.
void PhysicsWorld::Impl::MoveCorrected(float dt) {
  size_t count = bodies.size();
  for (size_t i = 0; i < count; ++i) {
    // The bodies, their objects and agents lie all over the heap: ask for
    // a body well ahead, for its object and agent once the body is near.
    auto moves = [&](size_t k) { return hot[k].corr.x != 0 || hot[k].corr.y != 0 || hot[k].agent; };
    if (i + 12 < count && moves(i + 12)) phys::PrefetchWhole(bodies[i + 12]);
    if (i + 6 < count && moves(i + 6)) {
      Rigidbody* ahead = bodies[i + 6];
      ahead->gameObject().PrefetchHot();
      if (ahead->agent_) phys::PrefetchWhole(ahead->agent_);
    }
    const BodyHot& h = hot[i];
    bool corrected = h.corr.x != 0 || h.corr.y != 0;
    if (!corrected && !h.agent) continue;
    Rigidbody* b = bodies[i];
    if (corrected) {
      b->pos_ += h.corr;
      GameObject& o = b->gameObject();
      if (o.parent())
        o.SetPosition(b->pos_);
      else
        o.SetLocalPosition(b->pos_);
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

}  // namespace rf
