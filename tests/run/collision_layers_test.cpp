// The collision layers of the game's content: who still meets whom with the
// real templates in a real scene (shots and enemy hitboxes, enemy crowds,
// pickups and the item collector, contact damage, enemy shots), and the
// errors a bad layer table gives.
#include "run/collision_layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "enemies/enemy.h"
#include "platform/collider.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/templates.h"
#include "player/player.h"
#include "weapons/experience_counter.h"
#include "weapons/projectile.h"

namespace rf::testing {
namespace {

GameObject* RootOf(GameObject* o) {
  while (o && o->parent()) o = o->parent();
  return o;
}

// Writes down the layer of every collider of the partner (the object tree
// whose root has the name `partner`) that touches its object. The list
// outlives the object (shots and pickups go away on contact).
class ContactLog : public Component {
  RF_COMPONENT(ContactLog)
 public:
  std::string partner;
  std::shared_ptr<std::vector<std::string>> seen = std::make_shared<std::vector<std::string>>();
  void OnTriggerEnter(Collider& other) override {
    if (RootOf(&other.gameObject())->name() == partner) seen->push_back(Layers::LayerToName(other.layer));
  }
};

// Turns off everything but the physics of an object tree, so the contacts
// are only counted, not acted on (a shot that hits goes away, and so the
// other side would never hear of it).
void OnlyPhysics(GameObject& o) {
  for (auto& c : o.components())
    if (!dynamic_cast<Collider*>(c.get()) && !dynamic_cast<Rigidbody*>(c.get())) c->SetEnabled(false);
  for (GameObject* ch : o.children()) OnlyPhysics(*ch);
}

std::vector<std::string> Sorted(std::vector<std::string> s) {
  std::sort(s.begin(), s.end());
  return s;
}

class CollisionLayersTest : public ::testing::Test {
 protected:
  CollisionLayersTest() {
    PlayerPrefs::SetStore(prefs_.get());
    app::RegisterGame(engine);
  }
  ~CollisionLayersTest() override {
    engine.LoadScene("Demo");
    PlayerPrefs::SetStore(nullptr);
  }
  Scene& scene() { return engine.activeScene(); }
  GameObject* Make(const char* name, Vec2 at) { return Templates::Instantiate(name, at, 0, nullptr, &scene()); }
  void Steps(int n) { engine.RunFrames(n, 0.02); }

  Engine engine{3};

 private:
  std::unique_ptr<PrefStore> prefs_ = PrefStore::InMemory();
};

TEST_F(CollisionLayersTest, TheTemplatesMeetOnlyWhereTheGameListens) {
  using List = std::vector<std::string>;
  struct Case {
    const char *a, *b;
    Vec2 offset;  // of b from a
    List aSees;   // layers of b's colliders that touched a
    List bSees;
  };
  const List none;
  std::vector<Case> cases = {
      // Shots hit the hitbox only, never the body.
      {"Bullet", "Enemy Grunt", {0, 0}, {"Enemy Hitbox"}, {"Player Shots"}},
      {"Pellet", "Enemy Brute", {0, 0}, {"Enemy Hitbox"}, {"Player Shots"}},
      {"Revolver Bullet", "Enemy Runner", {0, 0}, {"Enemy Hitbox"}, {"Player Shots"}},
      {"Crystal Shard", "Enemy Swarmling", {0, 0}, {"Enemy Hitbox"}, {"Player Shots"}},
      {"Black Hole Shot", "Enemy Warden", {0, 0}, {"Enemy Hitbox"}, {"Player Shots"}},
      // Ordinary shots fly through enemy shots; the guards (the defender drone's
      // flak) meet them, and enemies' hitboxes too. No shot meets a pickup.
      {"Bullet", "Enemy Normal Projectile", {0, 0}, none, none},
      {"Bullet", "Enemy Fire Field", {0, 0}, none, none},
      {"Defender Drone Flak", "Enemy Normal Projectile", {0, 0}, {"Enemy Projectiles"}, {"Player Guards"}},
      {"Defender Drone Flak", "Enemy Grunt", {0, 0}, {"Enemy Hitbox"}, {"Player Guards"}},
      {"Defender Drone Flak", "Xp Item", {0, 0}, none, none},
      {"Bullet", "Xp Item", {0, 0}, none, none},
      // A black hole pulls by the hitbox.
      {"Black Hole", "Enemy Grunt", {0, 0}, {"Enemy Hitbox"}, {"Player Areas"}},
      {"Black Hole", "Enemy Tracer Projectile", {0, 0}, none, none},
      // Enemies among themselves, and with enemy shots and pickups: nothing.
      {"Enemy Grunt", "Enemy Grunt", {0.2f, 0}, none, none},
      {"Enemy Grunt", "Enemy Cluster Projectile", {0, 0}, none, none},
      {"Enemy Grunt", "Xp Item", {0, 0}, none, none},
      {"Enemy Brute", "Healing Item", {0, 0}, none, none},
      // The player: its hitbox meets enemies and their shots; its collector the pickups.
      {"Player", "Enemy Grunt", {0.3f, 0}, {"Enemies", "Enemy Hitbox"}, {"Player Hitbox", "Player Hitbox"}},
      {"Player", "Enemy Normal Projectile", {0.2f, 0}, {"Enemy Projectiles"}, {"Player Hitbox"}},
      {"Player", "Xp Item", {0.4f, 0}, {"Pickups"}, {"Player Item Collector"}},
      {"Player", "Crystal Item", {0.4f, 0}, {"Pickups"}, {"Player Item Collector"}},
      {"Player", "Crystal Flower", {0.4f, 0}, {"Pickups"}, {"Player Item Collector"}},
      {"Player", "Healing Item", {0.4f, 0}, {"Pickups"}, {"Player Item Collector"}},
      {"Player", "Scroll Holder", {0.4f, 0}, {"Pickups"}, {"Player Item Collector"}},
      {"Player", "Bullet", {0.1f, 0}, none, none},
      {"Player", "Black Hole", {0, 0}, none, none},
  };
  float x = 0;
  for (const Case& c : cases) {
    x += 20;  // each case far from the others
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    GameObject* a = Make(c.a, {x, 0});
    GameObject* b = Make(c.b, Vec2{x, 0} + c.offset);
    OnlyPhysics(*a);
    OnlyPhysics(*b);
    a->SetName("Case A");
    b->SetName("Case B");
    auto* logA = a->AddComponent<ContactLog>();
    auto* logB = b->AddComponent<ContactLog>();
    logA->partner = "Case B";
    logB->partner = "Case A";
    auto seenA = logA->seen, seenB = logB->seen;
    Ref<GameObject> refA(a), refB(b);
    Steps(8);
    EXPECT_EQ(Sorted(*seenA), c.aSees);
    EXPECT_EQ(Sorted(*seenB), c.bSees);
    for (GameObject* o : {refA.get(), refB.get()})
      if (o) Destroy(o);
    Steps(1);
  }
}

TEST_F(CollisionLayersTest, AShotDamagesEachEnemyItPassesOnceThroughItsHitbox) {
  std::vector<Enemy*> enemies;
  for (int i = 0; i < 3; ++i) {
    Enemy* e = Make("Enemy Grunt", {2.0f + 1.5f * i, 0})->GetComponent<Enemy>();
    e->InitializeHP(1);
    e->GetComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);  // they stay in the line of fire
    enemies.push_back(e);
  }
  Steps(1);
  auto* shot = Make("Bullet", {0, 0})->GetComponent<Projectile>();
  shot->ProjectileSetup(10, 20, 2, 10, 0, 1, false, false, 0, false, true);
  Steps(60);
  for (Enemy* e : enemies) EXPECT_FLOAT_EQ(e->currentMaxHp - e->hp, 2) << "one hit per enemy";
  EXPECT_EQ(shot->piercing, 7) << "one pierce per enemy, none for the bodies";
}

TEST_F(CollisionLayersTest, APackedCrowdPushesApartWithoutAnyContacts) {
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 40; ++i) crowd.push_back(Make("Enemy Grunt", Vec2::FromAngleDeg(i * 37.0f) * (0.05f * i)));
  Steps(10);
  auto stats = scene().System<PhysicsWorld>().stats();
  EXPECT_GT(stats.crowdPairs, 0) << "bodies still push each other";
  EXPECT_EQ(stats.contacts, 0) << "no hitbox reports its neighbours";
  auto closest = [&] {
    float d = 1e9f;
    for (size_t i = 0; i < crowd.size(); ++i)
      for (size_t j = i + 1; j < crowd.size(); ++j)
        d = std::min(d, Distance(crowd[i]->position(), crowd[j]->position()));
    return d;
  };
  float nearest = closest();
  Steps(100);
  float later = closest();
  EXPECT_GT(later, nearest) << "the crowd spreads";
  EXPECT_EQ(scene().System<PhysicsWorld>().stats().contacts, 0);
}

TEST_F(CollisionLayersTest, ThePlayerCollectsPickupsAndAnEnemyTouchHurtsIt) {
  Player* player = Make("Player", {0, 0})->GetComponent<Player>();
  Steps(1);
  float full = player->hp;
  for (Vec2 at : {Vec2{0.3f, 0}, Vec2{0, 0.4f}, Vec2{-0.5f, 0}}) Make("Xp Item", at);
  Steps(2);
  EXPECT_EQ(scene().System<ExperienceCounter>().orbs, 3) << "the item collector takes them";
  // An enemy made right at the player touches its hitbox (one walking in
  // reaches it too: tests/player/enemy_contact_test.cpp).
  Make("Enemy Grunt", {0.45f, 0})->GetComponent<Enemy>()->InitializeHP(1);
  Steps(20);
  EXPECT_FLOAT_EQ(full - player->hp, 1) << "the enemy's touch hurts, once";
}

TEST_F(CollisionLayersTest, EnemyShotsHurtThePlayerAndAreShotDown) {
  Player* player = Make("Player", {0, 0})->GetComponent<Player>();
  Steps(1);
  Ref<GameObject> hit(Make("Enemy Normal Projectile", {0.1f, 0}));
  float before = player->hp;
  Steps(2);
  EXPECT_LT(player->hp, before);
  EXPECT_TRUE(!hit || hit->destroying());
  Ref<GameObject> target(Make("Enemy Normal Projectile", {10, 0}));
  auto* shot = Make("Bullet", {10, 0})->GetComponent<Projectile>();
  shot->ProjectileSetup(0, 20, 2, 0, 0, 1, false, false, 0, true, true);
  Steps(2);
  EXPECT_TRUE(!target || target->destroying()) << "the anti-projectile shot still meets enemy shots";
}

// ---- The layer table as content.

std::string ReadError(const char* json) {
  try {
    CollisionLayers::Read(Content::Value::Parse(json), "content/collision_layers.json");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(CollisionLayersContent, BadTablesNameTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* says;
  };
  const Case cases[] = {
      {R"([1, 2])", "content/collision_layers.json: top level: expected an object"},
      {R"({"ignore": {}})", "content/collision_layers.json: layers: missing"},
      {R"({"layers": {"A": 32}})", "content/collision_layers.json: layers.A: expected a layer number 0..31, got 32"},
      {R"({"layers": {"A": "x"}})", "layers.A: expected a layer number 0..31, got \"x\""},
      {R"({"layers": {"A": 3, "B": 3}})", "layers.B: layer 3 is already named \"A\""},
      {R"({"layers": {"A": 1}, "ignore": {"Z": ["A"]}})", "ignore.Z: unknown layer \"Z\" (layers: \"A\")"},
      {R"({"layers": {"A": 1}, "ignore": {"A": ["A", "Q"]}})", "ignore.A[1]: unknown layer \"Q\""},
      {R"({"layers": {"A": 1}, "ignore": {"A": "A"}})", "ignore.A: expected a list of layer names"},
      {R"({"layers": {"A": 1}, "ignore": {"A": [7]}})", "ignore.A[0]: expected a layer name, got 7"},
      {R"({"layers": {"A": 1, "B": 2}, "ignore": {"A": ["B"]}})",
       "ignore.B: must list \"A\" too: ignore.A lists \"B\""},
      {R"({"layers": {"A": 1}, "ignroe": {}})", "content/collision_layers.json: ignroe: unknown field"},
  };
  for (const Case& c : cases) {
    std::string m = ReadError(c.json);
    EXPECT_NE(m.find(c.says), std::string::npos) << c.json << "\n  said: " << m;
  }
  // A good table: each pair once, notes skipped.
  CollisionLayers t =
      CollisionLayers::Read(Content::Value::Parse(R"({"_comment": "x", "layers": {"A": 1, "B": 2, "C": 5},
                                "ignore": {"_A": "note", "A": ["A", "B"], "B": ["A"]}})"),
                            "t");
  EXPECT_EQ(t.layers, (std::vector<std::pair<std::string, int>>{{"A", 1}, {"B", 2}, {"C", 5}}));
  EXPECT_EQ(t.ignored, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));
}

TEST(CollisionLayersContent, TheAssetIsAppliedAndABadFileIsNamed) {
  namespace fs = std::filesystem;
  std::string saved = Content::Root();
  fs::path dir = fs::path(RINGFIRE_TEST_TMP) / "collision-layers";
  fs::remove_all(dir);
  fs::create_directories(dir);
  Content::SetRoot(dir.string());
  std::ofstream(dir / "collision_layers.json")
      << R"({"layers": {"Default": 0, "Shots": 4, "Crowd": 6}, "ignore": {"Shots": ["Shots"]}})";
  ApplyCollisionLayers();
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 4));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(4, 6));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(6, 6));
  EXPECT_EQ(Layers::NameToLayer("Crowd"), 6);
  EXPECT_EQ(Layers::NameToLayer("Enemies"), -1) << "the table is replaced, not merged";
  std::ofstream(dir / "bad_layers.json") << R"({"layers": {"Shots": 4}, "ignore": {"Shots": ["Shot"]}})";
  try {
    ApplyCollisionLayers("Bad Layers");
    ADD_FAILURE() << "expected a content error";
  } catch (const ContentError& e) {
    EXPECT_NE(
        std::string(e.what()).find((dir / "bad_layers.json").string() + ": ignore.Shots[0]: unknown layer \"Shot\""),
        std::string::npos)
        << e.what();
  }
  EXPECT_EQ(Layers::NameToLayer("Crowd"), 6) << "a bad table changes nothing";
  Content::SetRoot(saved);
  Physics::ResetLayerCollisions();
  Layers::ClearNames();
}

}  // namespace
}  // namespace rf::testing
