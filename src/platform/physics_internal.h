#pragma once
// Inside the physics world: shared by physics.cpp, collider.cpp, rigidbody.cpp
// and nav_agent.cpp. Game code uses physics.h and collider.h only.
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
  const void* owner = nullptr;  // body, or object when static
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
  std::vector<std::pair<int, int>> crowdPairs;  // dynamic solids near each other this step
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
    const void* owner;
    int rec;
    int body;            // slot of its body, or -1
    int x0, y0, x1, y1;  // cells covered
    bool trigger, dynamic, hasBody;
    uint8_t layer;
  };
  std::vector<Item> items;
  // What a grid cell holds of an item: small, so a cell's pairs are cheap to scan.
  // Its bounds are in the arrays below.
  struct CellEntry {
    int16_t x0, y0;   // first cell covered
    int32_t owner;    // body slot, or -1 - rec for colliders without a body
    int32_t item;
    uint8_t flags;    // kTrigger | kDynamic | kHasBody
    uint8_t layer;
  };
  static constexpr uint8_t kTrigger = 1, kDynamic = 2, kHasBody = 4;
  std::vector<CellEntry> cellData;
  // The cell entries' bounds, one array per side, for branch-free tests.
  std::vector<float> cMinX, cMinY, cMaxX, cMaxY;
  std::vector<uint8_t> overlapFlags;
  std::vector<int> byLayer, runEnd;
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
  std::vector<int> fill;
  bool migrating = false;  // something moved to another scene
  float invCell = 1;

  // Grid of the last step.
  bool gridBuilt = false;
  size_t gridCols = 0;  // records in the list when the grid was built; newer ones follow
  Vec2 gridOrigin;
  float cell = 1;
  int nx = 0, ny = 0;
  std::vector<int> cellStart;  // nx * ny + 1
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
  void ApplyCorrections(std::vector<std::pair<int, int>>& hard, float dt);
  Vec2 AgentMove(NavAgent* a, Vec2 pos, float dt);
  void FindContacts(const std::vector<std::pair<int, int>>& triggerCand);
  void FinishAgents(float dt);
  void Deliver(const std::vector<phys::Contact>& exits, const std::vector<uint64_t>& enters);
  phys::Contact* FindContact(uint64_t key);
  void Migrate();
};

}  // namespace rf
