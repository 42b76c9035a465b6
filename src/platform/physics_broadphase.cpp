// The broadphase of a physics step: the uniform grid of the step's shapes,
// the pairs whose bounds meet, and the layer matrix that decides which
// layers meet at all.
//
// Requirements
//   * Every pair of live colliders whose bounds meet (touching counts) and
//     whose layers meet is found once, unless it cannot matter: both of one
//     body (or of one object without a body), two solids of which neither is
//     dynamic, or a trigger pair where neither side has a body.
//   * Each pair goes to one list: trigger candidates (an exact test follows
//     in physics_contacts.cpp), crowd pairs (two dynamic solids) or hard
//     pairs (a dynamic solid against another solid, the dynamic one first).
//   * The lists' order depends only on the items' order, so the solver,
//     which sees each push before the next, is deterministic.
//   * The grid stays small whatever the spread of the scene: at most 65,536
//     cells, an object far away makes the cells larger.
//   * Queries between steps (physics_queries.cpp) search the same grid.
//
// Assumptions
//   * Items and shapes are this step's (physics_bodies.cpp); a dynamic
//     solid's bounds are already grown by what the solver may move it.
//   * The layer matrix is symmetric: IgnoreLayerCollision sets both sides.
//
// Algorithm
//   * The cells are as wide as nearly every collider (at most four times the
//     set cell size): a histogram of widths leaves only a few wider ones
//     (about 1%), which are listed apart with the colliders of layers too
//     small for a place in the grid.
//   * A counting sort puts each other collider, by its centre, in one cell of
//     its layer's place: layer by layer, row by row. Two colliders that meet
//     lie in the same or neighbouring cells, and three neighbouring cells of
//     a row are one run of entries.
//   * A layer against itself: each entry against the rest of its row run to
//     the right and the run of three cells above. Two layers: each entry of
//     the smaller against the three runs around its cell in the other. The
//     bounds are tested four at a time.
//   * Colliders listed apart meet the grid through a range search over the
//     rows their bounds reach, and each other one by one.
//
// Data: per grid entry, its CellEntry (owner, item, disc, flags) and its
// bounds as four arrays, padded past the end with bounds that meet nothing;
// cellStart, the first entry per layer place and cell (a prefix sum);
// entryCell, the cell of each entry; apart, the items listed apart.
#include <algorithm>
#include <cstring>

#include "platform/physics_internal.h"

namespace rf {

// What the grid holds of item `i` besides its bounds.
inline PhysicsWorld::Impl::CellEntry PhysicsWorld::Impl::EntryOf(int i) const {
  const Item& it = items[i];
  return {
      it.body >= 0 ? it.body : -1 - it.rec, i, it.disc,
      static_cast<uint8_t>((it.trigger ? kTrigger : 0) | (it.dynamic ? kDynamic : 0) | (it.hasBody ? kHasBody : 0))};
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
  SizeCells();
  SortIntoCells();
}

// The grid's extent, its cells' width and the layers that get a place.
void PhysicsWorld::Impl::SizeCells() {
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
    ++wider[static_cast<int>(std::min(w / binWidth, static_cast<float>(kBins)))];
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
  // Layers with many colliders get a place in the grid, in layer order; the
  // colliders of the others are listed apart, like the wide ones.
  for (int l = 0; l < 32; ++l)
    if (perLayer[l] >= kPlacedLayer) {
      layerSlot[l] = slotCount;
      slotLayer[slotCount++] = l;
    }
}

// Puts the items into their layer places and cells; the wide ones and
// those of layers without a place are listed apart.
void PhysicsWorld::Impl::SortIntoCells() {
  size_t cells = static_cast<size_t>(nx) * ny;
  // Counting sort by place and cell: count into each key and add up; the
  // fill below counts each key's start back down to where its entries begin.
  size_t keys = slotCount * cells;
  if (cellStart.capacity() < keys + 1) cellStart.reserve(2 * (keys + 1));  // grown by doubling, not to each size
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

// Sorts a pair whose bounds overlap: a trigger candidate, a crowd pair or a
// body against a solid.
inline void PhysicsWorld::Impl::Classify(const CellEntry& a, const CellEntry& b, PairList& triggerCand,
                                         PairList& hard) {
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

// Entry `i` against entries [from, to), four bounds at a time; the arrays
// run on past the last entry with bounds that meet nothing.
inline void PhysicsWorld::Impl::TestRun(int i, int from, int to, PairList& triggerCand, PairList& hard) {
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
}

void PhysicsWorld::Impl::FindPairs(PairList& triggerCand, PairList& hard) {
  crowdPairs.clear();
  for (int sa = 0; sa < slotCount; ++sa) {
    uint32_t maskA = phys::LayerMaskOf(slotLayer[sa]);
    for (int sb = sa; sb < slotCount; ++sb) {
      if (!(maskA & LayerBit(slotLayer[sb]))) continue;
      if (sa == sb)
        PairsWithinLayer(sa, triggerCand, hard);
      else
        PairsAcrossLayers(sa, sb, triggerCand, hard);
    }
  }
  PairsApart(triggerCand, hard);
}

// A layer against itself: each pair once, from the entry in the earlier
// cell: the rest of its own cell with the next cell of the row, then the
// three cells of the row above.
void PhysicsWorld::Impl::PairsWithinLayer(int slot, PairList& triggerCand, PairList& hard) {
  size_t cells = static_cast<size_t>(nx) * ny;
  size_t baseA = slot * cells;
  int beginA = cellStart[baseA], endA = cellStart[baseA + cells];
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
    TestRun(i, i + 1, rowEnd, triggerCand, hard);
    TestRun(i, up0, up1, triggerCand, hard);
  }
}

// Two layers: each entry of the smaller side looks in the three rows of
// cells around its own.
void PhysicsWorld::Impl::PairsAcrossLayers(int sa, int sb, PairList& triggerCand, PairList& hard) {
  size_t cells = static_cast<size_t>(nx) * ny;
  size_t baseA = sa * cells, baseB = sb * cells;
  int beginA = cellStart[baseA], endA = cellStart[baseA + cells];
  int beginB = cellStart[baseB], endB = cellStart[baseB + cells];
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
    for (int r = 0; r < rows; ++r) TestRun(i, r0[r], r1[r], triggerCand, hard);
  }
}

// Colliders listed apart: against the cells their bounds reach, and against
// each other. On a stage with a small crowd every layer is listed apart, so
// the test of each against the later ones runs over bounds and layer bits
// side by side, four at a time, padded past the end with bounds that meet
// nothing; the pairs come in the same order as one by one.
void PhysicsWorld::Impl::PairsApart(PairList& triggerCand, PairList& hard) {
  size_t n = apart.size();
  for (auto* side : {&aMinX, &aMinY, &aMaxX, &aMaxY}) ReserveGrowing(*side, n + kBoundsPad);
  ReserveGrowing(aLayerBit, n + kBoundsPad);
  for (auto* side : {&aMinX, &aMinY}) side->assign(n + kBoundsPad, 1e30f);
  for (auto* side : {&aMaxX, &aMaxY}) side->assign(n + kBoundsPad, -1e30f);
  aLayerBit.assign(n + kBoundsPad, 0);
  for (size_t k = 0; k < n; ++k) {
    const Item& it = items[apart[k]];
    aMinX[k] = it.box.min.x;
    aMinY[k] = it.box.min.y;
    aMaxX[k] = it.box.max.x;
    aMaxY[k] = it.box.max.y;
    aLayerBit[k] = LayerBit(it.layer);
  }
  for (size_t li = 0; li < n; ++li) {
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
    ApartRun(li, a, maskA, triggerCand, hard);
  }
}

// Apart entry `li` (its entry `a`, layer mask `maskA`) against the apart
// entries after it.
inline void PhysicsWorld::Impl::ApartRun(size_t li, const CellEntry& a, uint32_t maskA, PairList& triggerCand,
                                         PairList& hard) {
  size_t n = apart.size();
#if RF_VECTOR_BOUNDS
  using V = float __attribute__((vector_size(16)));
  using M = int32_t __attribute__((vector_size(16)));
  using U = uint32_t __attribute__((vector_size(16)));
  auto load = [](const auto* p, auto v) {
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  V ax0 = V{} + aMinX[li], ay0 = V{} + aMinY[li], ax1 = V{} + aMaxX[li], ay1 = V{} + aMaxY[li];
  U mask = U{} + maskA;
  for (size_t k = li + 1; k < n; k += 4) {
    M m = (ax0 <= load(&aMaxX[k], V{})) & (load(&aMinX[k], V{}) <= ax1) & (ay0 <= load(&aMaxY[k], V{})) &
          (load(&aMinY[k], V{}) <= ay1) & ((load(&aLayerBit[k], U{}) & mask) != 0);
    uint64_t half[2];
    std::memcpy(half, &m, sizeof half);
    if (!(half[0] | half[1])) continue;
    for (size_t j = 0; j < 4 && k + j < n; ++j)
      if (m[j]) Classify(a, EntryOf(apart[k + j]), triggerCand, hard);
  }
#else
  for (size_t k = li + 1; k < n; ++k)
    if ((maskA & aLayerBit[k]) && aMinX[li] <= aMaxX[k] && aMinX[k] <= aMaxX[li] && aMinY[li] <= aMaxY[k] &&
        aMinY[k] <= aMaxY[li])
      Classify(a, EntryOf(apart[k]), triggerCand, hard);
#endif
}

// ---- The layer matrix.

namespace phys {
namespace {
uint32_t gLayerMasks[32] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                            0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                            0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                            0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
                            0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
}

uint32_t LayerMaskOf(int layer) { return gLayerMasks[layer & 31]; }

}  // namespace phys

namespace Physics {

void IgnoreLayerCollision(int a, int b, bool ignore) {
  a &= 31;
  b &= 31;
  if (ignore) {
    phys::gLayerMasks[a] &= ~LayerBit(b);
    phys::gLayerMasks[b] &= ~LayerBit(a);
  } else {
    phys::gLayerMasks[a] |= LayerBit(b);
    phys::gLayerMasks[b] |= LayerBit(a);
  }
}

bool GetIgnoreLayerCollision(int a, int b) { return (phys::gLayerMasks[a & 31] & LayerBit(b)) == 0; }

void ResetLayerCollisions() {
  for (auto& m : phys::gLayerMasks) m = 0xffffffffu;
}

}  // namespace Physics

}  // namespace rf
