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
// follows on the shape. A line cast tests the colliders listed apart and the
// newer records first, then walks the cells along the segment from its start
// (each cell with its neighbours, as a collider reaches at most half a cell
// past its centre's cell) and stops once its nearest hit so far lies within
// the cells walked: nothing farther on can come nearer. Far outside the grid
// it searches the segment's bounds instead; both give the same answer.
//
// Data: the last step's grid, and a stamp in each collider record.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/physics_internal.h"

namespace rf {

using phys::ColRec;
using phys::Shape;

// Colliders not in the grid (new since the last step, so at the end of the
// list): where they are now. Part of a query: the stamp is the query's.
template <class Fn>
void PhysicsWorld::Impl::ForNewer(const Rect& area, Fn&& fn) {
  for (size_t i = gridBuilt ? std::min(gridCols, cols.size()) : 0; i < cols.size(); ++i) {
    ColRec& r = cols[i];
    if (r.inGrid || r.stamp == stamp || !Eligible(r)) continue;
    r.stamp = stamp;
    Shape s = phys::WorldShape(r.shape, *r.obj);
    if (s.box.Overlaps(area)) fn(r, s);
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
  ForNewer(area, fn);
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

namespace {
// The nearest hit of the segment a + d t (t from 0 to 1) among the
// colliders shown to it, the older collider on a tie: whatever order they
// come in, the answer is the same.
struct NearestHit {
  NearestHit(Vec2 a, Vec2 d, uint32_t mask, QueryTriggers triggers) : a(a), d(d), mask(mask), triggers(triggers) {}
  Vec2 a, d;
  uint32_t mask;
  QueryTriggers triggers;
  RaycastHit best;
  float bestT = 2;
  uint64_t bestId = 0;

  void Consider(const ColRec& r, const Shape& s) {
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
  }
};

Rect SegmentBounds(Vec2 a, Vec2 b) {
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

RaycastHit PhysicsWorld::Impl::LinecastByBounds(Vec2 a, Vec2 b, uint32_t mask, QueryTriggers triggers) {
  NearestHit line(a, b - a, mask, triggers);
  ForCandidates(SegmentBounds(a, b), [&](ColRec& r, const Shape& s) { line.Consider(r, s); });
  return line.best;
}

template <class Fn, class Reach>
void PhysicsWorld::Impl::WalkCells(Vec2 a, Vec2 d, Fn&& fn, Reach&& reach) {
  // In cell units, the grid's corner at 0.
  const float px = (a.x - gridOrigin.x) * invCell, py = (a.y - gridOrigin.y) * invCell;
  const float dx = d.x * invCell, dy = d.y * invCell;
  // Only the part of the segment within a cell of the grid can meet a
  // collider in it: every centre lies in the grid.
  float t0 = 0, t1 = 1;
  auto clip = [&](float p, float step, float lo, float hi) {
    if (step == 0) return p >= lo && p <= hi;
    float ta = (lo - p) / step, tb = (hi - p) / step;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    return t0 <= t1;
  };
  if (!clip(px, dx, -1.0f, static_cast<float>(nx + 1)) || !clip(py, dy, -1.0f, static_cast<float>(ny + 1))) return;
  // The column or row of a coordinate in cell units, clamped to the grid.
  auto at = [](float v, int n) {
    float f = std::floor(v);
    if (!(f > 0)) return 0;
    return f >= static_cast<float>(n - 1) ? n - 1 : static_cast<int>(f);
  };
  // The entries of the cells in columns x0..x1 and rows y0..y1 that hold
  // colliders reaching into the part of the segment still of interest
  // (up to `reach()`): a collider reaches at most half a cell past its
  // centre's cell.
  auto block = [&](int x0, int x1, int y0, int y1) {
    float r = std::min(reach(), 1.0f);
    if (!(r > 0)) return;
    float ex = px + dx * r, ey = py + dy * r;
    const float slack = 0.5f + 4e-3f * invCell;
    x0 = std::max(x0, at(std::min(px, ex) - slack, nx));
    x1 = std::min(x1, at(std::max(px, ex) + slack, nx));
    y0 = std::max(y0, at(std::min(py, ey) - slack, ny));
    y1 = std::min(y1, at(std::max(py, ey) + slack, ny));
    if (x0 > x1 || y0 > y1) return;
    for (int slot = 0; slot < slotCount; ++slot)
      for (int y = y0; y <= y1; ++y) {
        size_t row = static_cast<size_t>(y) * nx;
        int from = StartOf(slot, row + x0), to = StartOf(slot, row + x1 + 1);
        if (to > from) fn(from, to);
        if (!(reach() > 0)) return;  // the answer is known
      }
  };
  const int sx = dx > 0 ? 1 : dx < 0 ? -1 : 0, sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
  // The t at which the segment crosses the next cell line after cell `c` of an axis.
  auto next = [](float p, float step, int c, int s) {
    if (s == 0) return std::numeric_limits<float>::infinity();
    return (static_cast<float>(s > 0 ? c + 1 : c) - p) / step;
  };
  int x = static_cast<int>(std::floor(px + dx * t0)), y = static_cast<int>(std::floor(py + dy * t0));
  float tx = next(px, dx, x, sx), ty = next(py, dy, y, sy);
  // The cells next to each crossed one hold every collider the segment can
  // meet there. The walk is monotone: a step along x adds the column ahead,
  // a step along y the row ahead, each cell once.
  block(x - 1, x + 1, y - 1, y + 1);
  for (;;) {
    float out = std::min(std::min(tx, ty), t1);
    if (out >= t1 || out >= reach()) return;
    if (tx <= ty) {
      x += sx;
      block(x + sx, x + sx, y - 1, y + 1);
      tx = next(px, dx, x, sx);
    } else {
      y += sy;
      block(x - 1, x + 1, y + sy, y + sy);
      ty = next(py, dy, y, sy);
    }
  }
}

bool PhysicsWorld::Impl::Walkable(Vec2 a, Vec2 b) const {
  // Far out of the grid, in cell units, a float no longer tells one cell
  // from the next: the search over the bounds answers there.
  constexpr float kFar = 1e5f;
  if (!gridBuilt || nx <= 0 || !Finite(a) || !Finite(b)) return false;
  float far = std::max(std::max(std::fabs(a.x - gridOrigin.x), std::fabs(a.y - gridOrigin.y)),
                       std::max(std::fabs(b.x - gridOrigin.x), std::fabs(b.y - gridOrigin.y)));
  return far * invCell <= kFar;
}

RaycastHit PhysicsWorld::Impl::Linecast(Vec2 a, Vec2 b, uint32_t mask, QueryTriggers triggers) {
  if (!Walkable(a, b)) return LinecastByBounds(a, b, mask, triggers);
  Vec2 d = b - a;
  NearestHit line(a, d, mask, triggers);
  const Rect area = SegmentBounds(a, b);
  ++stamp;
  auto visit = [&](int item) {
    ColRec& r = cols[items[item].rec];
    if (r.stamp == stamp) return;
    r.stamp = stamp;
    if (Eligible(r)) line.Consider(r, shapes[item]);
  };
  // The colliders outside the cells first: the player's are among them, and
  // a near hit found early narrows the walk.
  for (int i : apart)
    if (items[i].box.Overlaps(area)) visit(i);
  ForNewer(area, [&](ColRec& r, const Shape& s) { line.Consider(r, s); });
  // Only a collider whose bounds meet the segment up to the best hit so far
  // (with the hair of the exact test's box check) can still come nearer.
  constexpr float kHair = 2e-3f;
  float reach = 2;
  Rect near = area;
  auto narrow = [&] {
    float r = std::min(line.bestT, 1.0f) + kHair;
    if (r >= reach) return reach;
    reach = r;
    if (r < 1) {
      near = SegmentBounds(a, a + d * r);
      near.min -= Vec2{kHair, kHair};
      near.max += Vec2{kHair, kHair};
    }
    return reach;
  };
  narrow();
  // Then the cells along the segment from its start: once the best hit so
  // far lies within the cells walked, nothing farther on can come nearer.
  // An entry's bounds hold its shape's: the segment missing them misses the
  // shape, which is then not looked at.
  WalkCells(
      a, d,
      [&](int from, int to) {
        for (int i = from; i < to; ++i)
          if (EntryMeets(i, near) && SegmentMeetsBox(a, d, Rect{{cMinX[i], cMinY[i]}, {cMaxX[i], cMaxY[i]}}, reach))
            visit(cellData[i].item);
      },
      narrow);
  return line.best;
}

namespace {
// Whether `r`'s collider sits on `target` or on a child of it.
bool OnTarget(const ColRec& r, const GameObject& target) { return r.obj == &target || r.obj->parent() == &target; }
}  // namespace

// The nearest hit is on the target when the target's own nearest hit comes
// first: that one is found from the target's colliders, then the search
// looks for anything else in front of it and stops at the first it finds.
bool PhysicsWorld::Impl::LinecastReaches(Vec2 a, Vec2 b, const GameObject& target, uint32_t mask,
                                         QueryTriggers triggers) {
  if (!Walkable(a, b)) {
    RaycastHit hit = LinecastByBounds(a, b, mask, triggers);
    return hit && OnTarget(cols[hit.collider->slot_], target);
  }
  Vec2 d = b - a;
  const Rect area = SegmentBounds(a, b);
  // The target's nearest hit, each of its colliders as a query sees it.
  NearestHit mine(a, d, mask, triggers);
  auto own = [&](const GameObject& o) {
    for (const auto& comp : o.components()) {
      auto* c = ComponentCast<Collider>(comp.get());
      if (!c || c->world_ != &world || c->slot_ < 0) continue;
      ColRec& r = cols[c->slot_];
      if (!Eligible(r)) continue;
      int k = r.item - 1;  // its item, while in the grid
      if (r.inGrid && k >= 0 && static_cast<size_t>(k) < items.size() && items[k].rec == c->slot_) {
        if (items[k].box.Overlaps(area)) mine.Consider(r, shapes[k]);
      } else if (!r.inGrid && static_cast<size_t>(c->slot_) >= std::min(gridCols, cols.size())) {
        Shape s = phys::WorldShape(r.shape, *r.obj);
        if (s.box.Overlaps(area)) mine.Consider(r, s);
      } else if (r.inGrid) {
        return false;  // not found where expected: the full search answers
      }
    }
    return true;
  };
  bool found = own(target);
  for (const GameObject* child : target.children()) found = found && own(*child);
  if (!found) {
    RaycastHit hit = Linecast(a, b, mask, triggers);
    return hit && OnTarget(cols[hit.collider->slot_], target);
  }
  if (!mine.best) return false;
  const float bestT = mine.bestT;
  const uint64_t bestId = mine.bestId;
  bool blocked = false;
  // Anything else hit before the target's hit (the older on a tie) blocks it.
  auto test = [&](const ColRec& r, const Shape& s) {
    if (blocked || !Eligible(r) || OnTarget(r, target)) return;
    if (!(mask & LayerBit(r.layer))) return;
    if (triggers == QueryTriggers::Ignore && r.trigger) return;
    if (!SegmentMeetsBox(a, d, s.box, std::min(bestT, 1.0f) + 1e-3f)) return;
    float t;
    Vec2 n;
    if (phys::RayCast(s, a, d, t, n) && (t < bestT || (t == bestT && r.id < bestId))) blocked = true;
  };
  ++stamp;
  for (int i : apart)
    if (!blocked && items[i].box.Overlaps(area)) test(cols[items[i].rec], shapes[i]);
  if (!blocked) ForNewer(area, test);
  if (blocked) return false;
  constexpr float kHair = 2e-3f;
  const float reach = std::min(bestT, 1.0f) + kHair;
  Rect near = SegmentBounds(a, a + d * reach);
  near.min -= Vec2{kHair, kHair};
  near.max += Vec2{kHair, kHair};
  WalkCells(
      a, d,
      [&](int from, int to) {
        for (int i = from; i < to && !blocked; ++i)
          if (EntryMeets(i, near) && SegmentMeetsBox(a, d, Rect{{cMinX[i], cMinY[i]}, {cMaxX[i], cMaxY[i]}}, reach)) {
            int item = cellData[i].item;
            test(cols[items[item].rec], shapes[item]);
          }
      },
      [&] { return blocked ? 0.0f : reach; });
  return !blocked;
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

bool LinecastReaches(Scene& scene, Vec2 start, Vec2 end, const GameObject& target, uint32_t mask,
                     QueryTriggers triggers) {
  return scene.System<PhysicsWorld>().impl().LinecastReaches(start, end, target, mask, triggers);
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
