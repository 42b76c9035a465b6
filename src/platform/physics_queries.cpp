// Queries of a scene's physics between steps: overlap tests, line casts and
// the radial push of explosions and waves.
//
// Requirements
//   * A query sees every enabled collider of the scene: moved shapes where
//     the last step left them, shapes enabled or created since then where
//     they are now. Disabled colliders, and colliders of inactive or
//     destroyed objects, are never returned.
//   * Overlaps are exact (touching at the edge counts) and come in creation
//     order of the colliders; a line cast returns the nearest hit, the older
//     collider on a tie. The answer never depends on addresses or on the
//     grid's layout.
//   * A radial effect visits the colliders of the asked tag in creation
//     order and skips one that an earlier callback disabled or destroyed.
//
// Assumptions
//   * The grid, items and shapes are those of the last step
//     (physics_broadphase.cpp); records added since then follow those the
//     grid was built from, at the end of the list.
//   * A query may come at any time after the grid is built, also from a
//     trigger handler while the step delivers its contacts; it changes
//     nothing but the records' stamps.
//
// Algorithm: the rows of cells the query's bounds reach are searched in each
// layer's place of the grid, then the colliders listed apart, then the
// records newer than the grid, each from its current transform. A stamp per
// record makes sure each collider is tested once per query; the exact test
// follows on the shape.
//
// Data: the last step's grid, and a stamp in each collider record.
#include <algorithm>
#include <utility>

#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/physics_internal.h"

namespace rf {

using phys::ColRec;
using phys::Shape;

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
    Shape s = phys::WorldShape(r.shape, *r.obj);
    if (s.box.Overlaps(area)) fn(r, s);
  }
}

std::vector<Collider*> PhysicsWorld::Impl::Overlap(const Shape& q, uint32_t mask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  Overlap(q, mask, triggers, out);
  return out;
}

void PhysicsWorld::Impl::Overlap(const Shape& q, uint32_t mask, QueryTriggers triggers, std::vector<Collider*>& out) {
  out.clear();
  ForCandidates(q.box, [&](ColRec& r, const Shape& s) {
    if (!(mask & LayerBit(r.layer))) return;
    if (triggers == QueryTriggers::Ignore && r.trigger) return;
    if (phys::Overlap(q, s)) out.push_back(r.c);
  });
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->id() < b->id(); });
}

namespace {
// Whether the segment a + d t (t from 0 to `limit`) meets `box` grown by a
// hair: a shape the segment hits lies in its box, so a box this misses (or
// meets only farther than the best hit so far) needs no exact test. The
// hair keeps rounding from ever turning a hit away.
bool SegmentMeetsBox(Vec2 a, Vec2 d, const Rect& box, float limit) {
  constexpr float kHair = 1e-3f;
  float t0 = 0, t1 = limit;
  auto axis = [&](float from, float step, float lo, float hi) {
    lo -= kHair;
    hi += kHair;
    if (step == 0) return from >= lo && from <= hi;
    float ta = (lo - from) / step, tb = (hi - from) / step;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    return t0 <= t1;
  };
  return axis(a.x, d.x, box.min.x, box.max.x) && axis(a.y, d.y, box.min.y, box.max.y);
}
}  // namespace

RaycastHit PhysicsWorld::Impl::Linecast(Vec2 a, Vec2 b, uint32_t mask, QueryTriggers triggers) {
  RaycastHit best;
  float bestT = 2;
  uint64_t bestId = 0;
  Vec2 d = b - a;
  Rect area{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  ForCandidates(area, [&](ColRec& r, const Shape& s) {
    if (!(mask & LayerBit(r.layer))) return;
    if (triggers == QueryTriggers::Ignore && r.trigger) return;
    if (!SegmentMeetsBox(a, d, s.box, std::min(bestT, 1.0f) + 1e-3f)) return;
    float t;
    Vec2 n;
    if (!phys::RayCast(s, a, d, t, n)) return;
    if (t < bestT || (t == bestT && r.id < bestId)) {
      bestT = t;
      bestId = r.id;
      best.collider = r.c;
      best.point = a + d * t;
      best.normal = n;
      best.fraction = t;
      best.distance = d.Length() * t;
    }
  });
  return best;
}

namespace Physics {

std::vector<Collider*> OverlapCircle(Scene& scene, Vec2 center, float radius, uint32_t mask, QueryTriggers triggers) {
  if (!(radius >= 0)) return {};
  return scene.System<PhysicsWorld>().impl().Overlap(phys::MakeCircle(center, radius), mask, triggers);
}

void OverlapCircle(Scene& scene, Vec2 center, float radius, std::vector<Collider*>& out, uint32_t mask,
                   QueryTriggers triggers) {
  if (!(radius >= 0)) {
    out.clear();
    return;
  }
  scene.System<PhysicsWorld>().impl().Overlap(phys::MakeCircle(center, radius), mask, triggers, out);
}

std::vector<Collider*> OverlapCapsule(Scene& scene, Vec2 center, Vec2 size, CapsuleDirection dir, float angle,
                                      uint32_t mask, QueryTriggers triggers) {
  return scene.System<PhysicsWorld>().impl().Overlap(phys::MakeCapsule(center, size, dir, angle), mask, triggers);
}

void OverlapCapsule(Scene& scene, Vec2 center, Vec2 size, CapsuleDirection dir, float angle,
                    std::vector<Collider*>& out, uint32_t mask, QueryTriggers triggers) {
  scene.System<PhysicsWorld>().impl().Overlap(phys::MakeCapsule(center, size, dir, angle), mask, triggers, out);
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
  // An effect may set off another (a push that kills, a death that blasts):
  // each call keeps its own stretch at the end of a list the calls share,
  // read by index as a nested call may grow it.
  PhysicsWorld::Impl& world = scene.System<PhysicsWorld>().impl();
  std::vector<Ref<Collider>>& found = world.radialFound;
  const size_t first = found.size();
  world.Overlap(phys::MakeCircle(center, radius), kAllLayers, QueryTriggers::Include, world.radialQuery);
  for (Collider* c : world.radialQuery)
    if (c->CompareTag(tag) && c->gameObject().parent()) found.emplace_back(c);
  const size_t last = found.size();
  for (size_t i = first; i < last; ++i) {
    Collider* c = found[i].get();
    if (!c || !c->isActiveAndEnabled()) continue;
    apply(RadialPush(center, radius, force, *c));
  }
  found.resize(first);
}

}  // namespace Physics

}  // namespace rf
