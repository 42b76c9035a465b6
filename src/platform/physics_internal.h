#pragma once
// Inside the physics world: shared by physics.cpp, collider.cpp, rigidbody.cpp
// and nav_agent.cpp. Game code uses physics.h and collider.h only.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/collider.h"
#include "platform/handle.h"
#include "platform/nav_agent.h"
#include "platform/physics.h"
#include "platform/rect.h"

namespace rf::phys {

// A shape in world space as a core (a point, a segment or a convex polygon,
// counter-clockwise) grown by a radius.
struct Shape {
  ColliderShape kind = ColliderShape::Circle;
  uint8_t n = 1;  // core vertices: 1 circle, 2 capsule, 4 box
  Vec2 v[4];
  float r = 0;
  Rect box;  // bounds
  Vec2 center() const;
  void Translate(Vec2 d);
};

Shape MakeCircle(Vec2 c, float r);
// A capsule of `size` centred at `c`, turned by `deg` (CapsuleCollider rules).
Shape MakeCapsule(Vec2 c, Vec2 size, CapsuleDirection dir, float deg);
Shape MakeBox(Vec2 c, Vec2 halfExtents, float deg);
void UpdateBounds(Shape& s);

// Whether two shapes overlap (touching counts).
bool Overlap(const Shape& a, const Shape& b);
bool ContainsPoint(const Shape& s, Vec2 p);
// Penetration of two overlapping shapes: the unit normal from a to b and how
// deep they overlap; false when they do not overlap.
bool Penetration(const Shape& a, const Shape& b, Vec2& normal, float& depth);
// Ray from p along d (segment p .. p + d): the first t in [0, 1] where it
// enters the shape, and the outward normal there. A start inside gives t 0.
bool RayCast(const Shape& s, Vec2 p, Vec2 d, float& t, Vec2& normal);

// World pose of an object: position, rotation (degrees) and lossy scale,
// with cos and sin of the rotation.
struct Pose {
  Vec2 pos;
  float rot = 0;
  Vec2 scale{1, 1};
  float c = 1, s = 0;
  // Sets the rotation with its cosine and sine (none needed for 0).
  void TurnTo(float deg) {
    rot = deg;
    if (deg != 0) {
      float r = deg * kDeg2Rad;
      c = std::cos(r);
      s = std::sin(r);
    }
  }
  Vec2 Apply(Vec2 local) const {
    Vec2 l{local.x * scale.x, local.y * scale.y};
    return pos + Vec2{l.x * c - l.y * s, l.x * s + l.y * c};
  }
};
Pose WorldPose(const GameObject& o);
// The world shape of a collider from its object's current transform.
Shape ColliderWorldShape(const Collider& c);
// The world shape of a collider whose object is at `pose`.
Shape ShapeFromPose(const Collider& c, const Pose& pose);
// The same for a circle, inline: most colliders of a crowd are circles.
inline Shape CircleFromPose(const CircleCollider& c, const Pose& p) {
  Shape s;
  s.v[0] = p.Apply(c.offset);
  s.r = std::fabs(c.radius) * std::max(std::fabs(p.scale.x), std::fabs(p.scale.y));
  s.box = {s.v[0] - Vec2{s.r, s.r}, s.v[0] + Vec2{s.r, s.r}};
  return s;
}

// The world's record of one collider.
struct ColRec {
  Collider* c = nullptr;  // null: removed
  uint64_t id = 0;        // the collider's id
  Rigidbody* body = nullptr;
  GameObject* obj = nullptr;
  GameObject* parentSeen = nullptr;  // the object's parent when the body was looked up
  int item = -1;            // index in the step's items while in the grid
  bool inGrid = false;      // placed in the current grid
  bool live = false;        // took part in the last step
  bool trigger = false;
  bool dynamic = false;     // belongs to a dynamic body
  bool needsResolve = true; // body to be looked up again
  uint8_t layer = 0;
  ColliderShape kind = ColliderShape::Circle;  // the collider's, which never changes
  uint32_t stamp = 0;
  // The turn its shape was last placed at, with its cosine and sine.
  float trigRot = 0, trigC = 1, trigS = 0;
};

struct Contact {
  uint64_t key = 0;  // older id in the high half
  Collider* a = nullptr;  // older
  Collider* b = nullptr;
  bool enteredA = false, enteredB = false;
  // Whether the side had anyone listening for exits when it entered: the
  // exits of contacts nobody hears (most shot hits) cost nothing.
  bool hearsExitA = false, hearsExitB = false;
};

uint32_t LayerMaskOf(int layer);

}  // namespace rf::phys

namespace rf {

class PhysicsWorld::Impl {
 public:
  Impl(PhysicsWorld& world, Scene& scene, PhysicsSettings& settings) : world(world), scene(scene), settings(settings) {}
  ~Impl();

  PhysicsWorld& world;
  Scene& scene;
  PhysicsSettings& settings;

  std::vector<Rigidbody*> bodies;  // null where removed
  std::vector<phys::ColRec> cols;  // c null where removed
  std::vector<NavAgent*> agents;   // null where removed
  std::vector<phys::Contact> contacts;  // sorted by key
  // The dynamic solids of this step, small and side by side for the crowd's
  // pushes: a circle's centre and radius (-1 for other shapes) and its body.
  struct CrowdDisc {
    Vec2 c;
    float r;
    int body;
  };
  std::vector<CrowdDisc> discs;
  // Dynamic solids near each other this step: their items and discs.
  struct CrowdPair {
    int ia, ib, da, db;
  };
  std::vector<CrowdPair> crowdPairs;
  // Bodies touching after the last step, per body slot: normals toward the others.
  struct TouchPair {
    int a, b;
    Vec2 n;  // from a to b
  };
  std::vector<TouchPair> touchPairs;
  std::vector<int> touchStart, touchCount, touchFill;
  std::vector<Vec2> touchNormals;
  std::vector<NavAgent*> bodiless;  // agents that move their object, not a body
  bool agentsDirty = true;
  std::vector<int> freedBodies, freedCols, freedAgents;  // their slots, until the next step fills them

  // Live colliders of this step, and their copies in grid cell order.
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
  int layerSlot[32];               // a present layer's place in the grid, or -1
  int slotLayer[32];               // the layer at each place
  int slotCount = 0;
  std::vector<int> cellOf;         // per item, its key (place * cells + cell), or -1 when apart
  std::vector<int> entryCell;      // per entry, its cell
  std::vector<int> placeOrder;     // per entry, its item
  std::vector<int> apart;          // items listed apart
  static constexpr int kPlacedLayer = 32;  // colliders a layer needs for a place in the grid
  // Scratch lists of a step, kept for their capacity.
  struct Hit {
    uint64_t key;
    int a, b;  // collider records, older first
  };
  std::vector<std::pair<int, int>> stepTriggerCand, stepHard;
  std::vector<Hit> stepHits;
  std::vector<phys::Contact> stepNext;
  std::vector<phys::Shape> shapes;  // per item, where the step leaves it
  struct BodyHot {
    Vec2 corr;  // this step's push and wall corrections
    float invMass;
    bool driven;  // an agent walked it this step
    bool agent;   // it carries an agent
  };
  std::vector<BodyHot> hot;  // per body slot, this step
  bool migrating = false;  // something moved to another scene
  float invCell = 1;

  // Grid of the last step.
  bool gridBuilt = false;
  size_t gridCols = 0;  // records in the list when the grid was built; newer ones follow
  Vec2 gridOrigin;
  float cell = 1;
  int nx = 0, ny = 0;
  std::vector<int> cellStart;  // per place and cell, the first entry; slotCount * nx * ny + 1
  uint32_t stamp = 0;
  long long steps = 0;
  long long candidatesSeen = 0, entersSeen = 0, exitsSeen = 0;
  PhysicsWorld::Stats::Timing timing;
  int lastCrowdPairs = 0;
  bool delivering = false;

  // Registration.
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c, bool selfSide);
  void AddAgent(NavAgent* a);
  void RemoveAgent(NavAgent* a);
  // A body came or went: colliders below `root` look up their body again.
  void ResolveSubtree(GameObject& root);

  void Step(float dt);

  // Queries.
  template <class Fn> void ForCandidates(const Rect& area, Fn&& fn);
  // Calls fn(from, to) for the runs of entries of layer place `slot`, a row
  // of cells each, that may overlap `area`.
  template <class Fn> void ForRows(int slot, const Rect& area, Fn&& fn);

  std::vector<Collider*> Overlap(const phys::Shape& q, uint32_t mask, QueryTriggers triggers);
  RaycastHit Linecast(Vec2 a, Vec2 b, uint32_t mask, QueryTriggers triggers);

 private:
  void Compact();
  void Resolve(phys::ColRec& r);
  bool Eligible(const phys::ColRec& r) const;
  void Integrate(float dt);
  void DriveAgents(float dt);
  void UpdateShapes();
  void BuildGrid();
  void FindPairs(std::vector<std::pair<int, int>>& triggerCand, std::vector<std::pair<int, int>>& hard);
  CellEntry EntryOf(int item) const;
  // Whether grid entry `k`'s bounds meet `box` (touching counts).
  bool EntryMeets(int k, const Rect& box) const {
    return box.min.x <= cMaxX[k] && cMinX[k] <= box.max.x && box.min.y <= cMaxY[k] && cMinY[k] <= box.max.y;
  }
  // The first entry of layer place `slot` at cell `cell`.
  int StartOf(int slot, size_t cell) const { return cellStart[slot * static_cast<size_t>(nx) * ny + cell]; }
  void Classify(const CellEntry& a, const CellEntry& b, std::vector<std::pair<int, int>>& triggerCand,
                std::vector<std::pair<int, int>>& hard);
  void ApplyCorrections(std::vector<std::pair<int, int>>& hard, float dt);
  Vec2 AgentMove(NavAgent* a, Vec2 pos, float dt);
  void FindContacts(const std::vector<std::pair<int, int>>& triggerCand);
  void FinishAgents(float dt);
  // A contact begun this step, with the records of its colliders then.
  struct Enter {
    uint64_t key;
    int a, b;
  };
  std::vector<Enter> stepEnters;
  void Deliver(const std::vector<phys::Contact>& exits, const std::vector<Enter>& enters);
  phys::Contact* FindContact(uint64_t key);
  void Migrate();
};

}  // namespace rf
