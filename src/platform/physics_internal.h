#pragma once
// Inside the physics world: shared by the physics_*.cpp files and
// nav_agent.cpp. Game code uses physics.h and collider.h only.
//
// One step runs in this order (PhysicsWorld::Impl::Step, physics.cpp), each
// part in its own file:
//   physics_registry.cpp   who takes part: bodies, colliders, agents
//   physics_bodies.cpp     bodies and agents move; shapes land where they are
//   physics_broadphase.cpp the grid, and the pairs whose bounds meet
//   physics_solver.cpp     crowd pushes and walls
//   physics_contacts.cpp   trigger contacts and their callbacks
//   physics_queries.cpp    overlap queries and line casts between steps
//   physics_components.cpp Rigidbody and the colliders
// The exact shape tests are in physics_shapes.cpp (physics_shapes.h).
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/collider.h"
#include "platform/handle.h"
#include "platform/nav_agent.h"
#include "platform/physics.h"
#include "platform/physics_shapes.h"
#include "platform/rect.h"

#if defined(__GNUC__)
#define RF_PREFETCH(p) __builtin_prefetch(p)
// Vector extensions of GCC and Clang: SSE on x86, NEON on ARM.
#define RF_VECTOR_BOUNDS 1
#else
#define RF_PREFETCH(p) ((void)0)
#define RF_VECTOR_BOUNDS 0
#endif

namespace rf::phys {

// Asks for every cache line of `*p`: a body or collider the step reads in
// several places spans three or four lines, a prefetch of its address
// brings one.
template <class T>
[[gnu::always_inline]] inline void PrefetchWhole(const T* p) {
  const char* at = reinterpret_cast<const char*>(p);
  for (size_t off = 0; off < sizeof(T); off += 64) RF_PREFETCH(at + off);
  RF_PREFETCH(at + sizeof(T) - 1);
}

// The world's record of one collider. Its shape fields, layer and trigger
// flag are copies of the collider's (ColliderField tells the world of every
// change), so neither a step nor a query reads the collider itself.
struct ColRec {
  Collider* c = nullptr;  // null: removed
  uint64_t id = 0;        // the collider's id
  Rigidbody* body = nullptr;
  GameObject* obj = nullptr;
  GameObject* parentSeen = nullptr;  // the object's parent when the body was looked up
  GameObject* bodyObj = nullptr;     // the body's object, when there is a body
  int bodySlot = -1;                 // the body's slot when last seen (checked against the list)
  int item = -1;                     // index in the step's items while in the grid
  bool inGrid = false;               // placed in the current grid
  bool live = false;                 // took part in the last step
  bool trigger = false;
  bool needsResolve = true;                    // body to be looked up again
  uint8_t layer = 0;                           // 0..31
  ColliderShape kind = ColliderShape::Circle;  // the collider's, which never changes
  ShapeParams shape;
  uint32_t stamp = 0;
  bool warnedUnplaced = false;  // its shape was once not finite (told once in the log)
  // The turn its shape was last placed at, with its cosine and sine.
  float trigRot = 0, trigC = 1, trigS = 0;
};

struct Contact {
  uint64_t key = 0;       // older id in the high half
  Collider* a = nullptr;  // older
  Collider* b = nullptr;
  bool enteredA = false, enteredB = false;
  // Whether the side had anyone listening for exits when it entered: the
  // exits of contacts nobody hears (most shot hits) cost nothing.
  bool hearsExitA = false, hearsExitB = false;
};

// The layers that layer `layer` meets (Physics::IgnoreLayerCollision).
uint32_t LayerMaskOf(int layer);

}  // namespace rf::phys

namespace rf {

// Room for `n`, grown by doubling: a per-step list whose size creeps up
// reallocates a few times, not at every new size (assign and reserve
// alone grow to the size asked, exactly).
template <class T>
void ReserveGrowing(std::vector<T>& v, size_t n) {
  if (v.capacity() < n) v.reserve(std::max(n, 2 * v.capacity()));
}

class PhysicsWorld::Impl {
 public:
  Impl(PhysicsWorld& world, Scene& scene, PhysicsSettings& settings) : world(world), scene(scene), settings(settings) {
    // Room for a stage's crowd: the frame in which it first reaches a new
    // size (more agents, more bodies going at once) grows no list.
    for (auto* list : {&agents, &bodiless}) list->reserve(kCrowdRoom);
    for (auto* list : {&freedBodies, &freedCols, &freedAgents}) list->reserve(kCrowdRoom);
    // And for the pairs that such a crowd brings near each other.
    for (auto* list : {&stepTriggerCand, &stepHard}) list->reserve(kPairRoom);
    crowdPairs.reserve(kPairRoom);
    stepHits.reserve(kPairRoom);
    hitsSorted.reserve(kPairRoom);
    // And for the contacts ended at once when a collider in the thick of it goes.
    endedContacts.reserve(kCrowdRoom);
    ReserveForColliders();
  }
  static constexpr size_t kCrowdRoom = 512;
  static constexpr size_t kPairRoom = 4096;
  // The lists kept per body, collider, shape or contact start with room for
  // a crowded stage (its enemies, their shots and the player's), so the
  // step in which the crowd first grows past its largest size so far grows none.
  static constexpr size_t kColliderRoom = 4096;
  void ReserveForColliders();
  ~Impl();

  PhysicsWorld& world;
  Scene& scene;
  PhysicsSettings& settings;

  // ---- Who takes part (physics_registry.cpp).
  std::vector<Rigidbody*> bodies;   // null where removed
  std::vector<phys::ColRec> cols;   // c null where removed
  std::vector<NavAgent*> agents;    // null where removed
  std::vector<NavAgent*> bodiless;  // agents that move their object, not a body
  bool agentsDirty = true;
  std::vector<int> freedBodies, freedCols, freedAgents;  // their slots, until the next step fills them
  bool migrating = false;                                // something moved to another scene

  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void AddCollider(Collider* c);
  // `selfSide`: the collider's own object hears the exits too (it stays active).
  void RemoveCollider(Collider* c, bool selfSide);
  void AddAgent(NavAgent* a);
  void RemoveAgent(NavAgent* a);
  // A body came or went: colliders below `root` look up their body again.
  void ResolveSubtree(GameObject& root);
  std::vector<Collider*> subtreeColliders;  // RemoveBody's and ResolveSubtree's, kept for its room

  // ---- What the step knows of the bodies and colliders (physics_bodies.cpp).
  // Live colliders of this step.
  struct Item {
    Rect box;
    uint64_t id;  // the collider's
    int rec;
    int body;  // slot of its body, or -1
    int disc;  // its crowd disc (a dynamic solid), or -1
    bool trigger, dynamic, hasBody;
    uint8_t layer;
  };
  std::vector<Item> items;
  std::vector<phys::Shape> shapes;  // per item, where the step leaves it
  // The dynamic solids of this step, small and side by side for the crowd's
  // pushes: a circle's centre and radius (-1 for other shapes) and its body.
  struct CrowdDisc {
    Vec2 c;
    float r;
    int body;
  };
  std::vector<CrowdDisc> discs;
  struct BodyHot {
    Vec2 corr;  // this step's push and wall corrections
    float invMass;
    bool driven;  // an agent walked it this step
    bool agent;   // it carries an agent
  };
  std::vector<BodyHot> hot;  // per body slot, this step
  // Where each body's object is after the bodies moved, per body slot, for
  // placing the shapes without visiting the bodies again.
  struct BodyPlace {
    phys::Pose pose;
    bool away;     // its object went to another scene
    bool dynamic;  // a dynamic body
  };
  std::vector<BodyPlace> places;
  // Bodies touching after the last step (physics_solver.cpp), per body slot:
  // normals toward the others, which its agent does not walk along.
  std::vector<int> touchStart, touchCount;
  std::vector<Vec2> touchNormals;

  // ---- The grid (physics_broadphase.cpp).
  // The grid holds each collider once, in the cell of its centre, and lists
  // each layer apart: layer by layer, cell by cell in row order. A cell is at
  // least as wide as any collider in it, so colliders that overlap lie in the
  // same or in neighbouring cells, and a row of three neighbours is one run
  // of a layer's list. Layers that ignore each other are never compared.
  // Colliders wider than a cell (walls, large areas) and those of layers with
  // only a few colliders (the player's) are listed apart and meet the grid
  // through a range search.
  // What the grid holds of an item besides its bounds.
  struct CellEntry {
    int32_t owner;  // body slot, or -1 - rec for colliders without a body
    int32_t item;
    int32_t disc;   // crowd disc, or -1
    uint8_t flags;  // kTrigger | kDynamic | kHasBody
  };
  static constexpr uint8_t kTrigger = 1, kDynamic = 2, kHasBody = 4;
  std::vector<CellEntry> cellData;
  // The entries' bounds, one array per side, for branch-free tests.
  std::vector<float> cMinX, cMinY, cMaxX, cMaxY;
  static constexpr size_t kBoundsPad = 4;
  int layerSlot[32];  // a present layer's place in the grid, or -1
  int slotLayer[32];  // the layer at each place
  int slotCount = 0;
  std::vector<int> cellOf;      // per item, its key (place * cells + cell), or -1 when apart
  std::vector<int> entryCell;   // per entry, its cell
  std::vector<int> placeOrder;  // per entry, its item
  std::vector<int> apart;       // items listed apart
  // Their bounds and layer bits, side by side (PairsApart), padded like the grid's.
  std::vector<float> aMinX, aMinY, aMaxX, aMaxY;
  std::vector<uint32_t> aLayerBit;
  static constexpr int kPlacedLayer = 32;  // colliders a layer needs for a place in the grid
  float invCell = 1;
  bool gridBuilt = false;
  size_t gridCols = 0;  // records in the list when the grid was built; newer ones follow
  Vec2 gridOrigin;
  float cell = 1;
  int nx = 0, ny = 0;
  std::vector<int> cellStart;  // per place and cell, the first entry; slotCount * nx * ny + 1
  // The pairs of this step whose bounds meet: dynamic solids near each other
  // (their items and discs), trigger candidates and bodies against solids.
  struct CrowdPair {
    int ia, ib, da, db;
  };
  std::vector<CrowdPair> crowdPairs;
  // Pairs of items: trigger candidates, or a dynamic solid and a solid it meets.
  using PairList = std::vector<std::pair<int, int>>;
  PairList stepTriggerCand, stepHard;

  // Calls fn(from, to) for the runs of entries of layer place `slot`, a row
  // of cells each, that may overlap `area`.
  template <class Fn>
  void ForRows(int slot, const Rect& area, Fn&& fn);
  // Whether grid entry `k`'s bounds meet `box` (touching counts).
  bool EntryMeets(int k, const Rect& box) const {
    return box.min.x <= cMaxX[k] && cMinX[k] <= box.max.x && box.min.y <= cMaxY[k] && cMinY[k] <= box.max.y;
  }
  // The first entry of layer place `slot` at cell `cell`.
  int StartOf(int slot, size_t cell) const { return cellStart[slot * static_cast<size_t>(nx) * ny + cell]; }

  // ---- Crowd pushes and walls (physics_solver.cpp).
  struct TouchPair {
    int a, b;
    Vec2 n;  // from a to b
  };
  std::vector<TouchPair> touchPairs;
  std::vector<int> touchFill;
  int lastCrowdPairs = 0;

  // ---- Trigger contacts (physics_contacts.cpp).
  std::vector<phys::Contact> contacts;  // sorted by key
  struct Hit {
    uint64_t key;
    int a, b;  // collider records, older first
  };
  std::vector<Hit> stepHits;
  std::vector<Hit> hitsSorted;  // SortByKey's other list
  void SortByKey(std::vector<Hit>& hits);
  std::vector<phys::Contact> stepNext;
  std::vector<phys::Contact> stepExits;      // the contacts a step ended
  std::vector<phys::Contact> endedContacts;  // EndContactsOf's, one stretch per call under way
  // A contact begun this step, with the records of its colliders then.
  struct Enter {
    uint64_t key;
    int a, b;
    size_t at;       // its place in `contacts`, while that list stays as the step left it
    uint64_t edits;  // contactEdits when `at` was right
  };
  uint64_t contactEdits = 0;  // bumped whenever contacts leave the list or the list is made anew
  std::vector<Enter> stepEnters;
  bool delivering = false;

  // ---- Queries (physics_queries.cpp).
  uint32_t stamp = 0;  // marks the records a query has seen
  template <class Fn>
  void ForCandidates(const Rect& area, Fn&& fn);
  std::vector<Collider*> Overlap(const phys::Shape& q, uint32_t mask, QueryTriggers triggers);
  void Overlap(const phys::Shape& q, uint32_t mask, QueryTriggers triggers, std::vector<Collider*>& out);
  std::vector<Collider*> radialQuery;      // RadialEffect's query
  std::vector<Ref<Collider>> radialFound;  // RadialEffect's colliders, one stretch per call under way
  // The nearest hit, found by walking the grid's cells along the segment.
  RaycastHit Linecast(Vec2 a, Vec2 b, uint32_t mask, QueryTriggers triggers);
  // The same answer from every collider whose bounds meet the segment's
  // (the walk's fallback far outside the grid, and its check in the tests).
  RaycastHit LinecastByBounds(Vec2 a, Vec2 b, uint32_t mask, QueryTriggers triggers);
  // Whether that nearest hit is on `target` or a child of it; stops at the
  // first collider found in front of the target.
  bool LinecastReaches(Vec2 a, Vec2 b, const GameObject& target, uint32_t mask, QueryTriggers triggers);
  // Whether the segment can be walked cell by cell (finite, near the grid).
  bool Walkable(Vec2 a, Vec2 b) const;
  template <class Fn>
  void ForNewer(const Rect& area, Fn&& fn);
  // Calls fn(from, to) for the runs of grid entries next to the cells the
  // segment a + d t (t from 0 to 1) crosses, cell by cell from its start,
  // each entry once, leaving out those that cannot reach the segment up to
  // t = reach(); the walk ends where the segment passes reach().
  template <class Fn, class Reach>
  void WalkCells(Vec2 a, Vec2 d, Fn&& fn, Reach&& reach);

  // ---- The step (physics.cpp) and its counts.
  void Step(float dt);
  long long steps = 0;
  long long candidatesSeen = 0, entersSeen = 0, exitsSeen = 0;
  PhysicsWorld::Stats::Timing timing;

 private:
  // The functions a step calls once per collider or pair (PlaceShape,
  // AddItem, EntryOf, TestRun, Classify) are defined inline in their file,
  // next to their callers: a call from another file would cost the step.
  // Registry.
  void Compact();
  void Migrate();
  void Resolve(phys::ColRec& r);
  // The slot of record `r`'s body, or -1 when it has none registered here.
  // The slot last seen is checked against the list (a body in the list is
  // registered here), so the body itself is read only after it moved.
  int BodySlotOf(phys::ColRec& r) {
    int slot = r.bodySlot;
    if (!r.body) return -1;
    if (slot >= 0 && static_cast<size_t>(slot) < bodies.size() && bodies[slot] == r.body) return slot;
    return r.bodySlot = r.body->world_ == &world ? r.body->slot_ : -1;
  }

 public:
  // A collider's shape fields changed: its record takes them again.
  void TakeShape(Collider* c);

 private:
  // Registered colliders are active and enabled (they leave on OnDisable).
  bool Eligible(const phys::ColRec& r) const { return r.c != nullptr; }
  // Bodies and agents.
  void DriveAgents(float dt);
  Vec2 AgentMove(NavAgent* a, Vec2 pos, float dt);
  void Integrate(float dt);
  void UpdateShapes();
  bool PlaceShape(phys::ColRec& r, phys::Shape& sh);
  bool Placeable(phys::ColRec& r, const phys::Shape& sh);
  void AddItem(size_t i, phys::ColRec& r, const phys::Shape& sh, float margin);
  void FinishAgents(float dt);
  // Grid and pairs.
  void BuildGrid();
  void SizeCells();
  void SortIntoCells();
  CellEntry EntryOf(int item) const;
  void FindPairs(PairList& triggerCand, PairList& hard);
  void PairsWithinLayer(int slot, PairList& triggerCand, PairList& hard);
  void PairsAcrossLayers(int sa, int sb, PairList& triggerCand, PairList& hard);
  void PairsApart(PairList& triggerCand, PairList& hard);
  void ApartRun(size_t li, const CellEntry& a, uint32_t maskA, PairList& triggerCand, PairList& hard);
  void TestRun(int i, int from, int to, PairList& triggerCand, PairList& hard);
  void Classify(const CellEntry& a, const CellEntry& b, PairList& triggerCand, PairList& hard);
  // Solver.
  void ApplyCorrections(PairList& hard, float dt);
  void SeparateCrowd();
  void StopAtWalls(PairList& hard);
  void NoteTouches();
  void MoveCorrected(float dt);
  // Contacts.
  void FindContacts(const PairList& triggerCand);
  void Deliver(const std::vector<phys::Contact>& exits, const std::vector<Enter>& enters);
  [[gnu::always_inline]] inline void PrefetchEnter(size_t n);
  void CountContacts(std::vector<phys::Contact>& next, const std::vector<Enter>& enters,
                     const std::vector<phys::Contact>& exits);
  phys::Contact* FindContact(uint64_t key);
  // Ends the contacts of `c`, which is leaving, and tells the other sides
  // (and its own, when `selfSide`) while `c` still exists.
  void EndContactsOf(Collider* c, Rigidbody* body, bool selfSide);
};

template <class Fn>
void PhysicsWorld::Impl::ForRows(int slot, const Rect& area, Fn&& fn) {
  if (nx <= 0) return;
  // A collider that fits a cell has its centre at most half a cell outside its bounds.
  float half = cell * 0.5f;
  // The cell column or row of a coordinate, clamped to the grid (a bound
  // that is not a number lands in the first one).
  auto at = [&](float v, float o, int n) {
    float f = std::floor((v - o) * invCell);
    if (!(f > 0)) return 0;
    return f >= static_cast<float>(n - 1) ? n - 1 : static_cast<int>(f);
  };
  int x0 = at(area.min.x - half, gridOrigin.x, nx), x1 = at(area.max.x + half, gridOrigin.x, nx);
  int y0 = at(area.min.y - half, gridOrigin.y, ny), y1 = at(area.max.y + half, gridOrigin.y, ny);
  for (int y = y0; y <= y1; ++y) {
    size_t row = static_cast<size_t>(y) * nx;
    int from = StartOf(slot, row + x0), to = StartOf(slot, row + x1 + 1);
    if (to > from) fn(from, to);
  }
}

}  // namespace rf
