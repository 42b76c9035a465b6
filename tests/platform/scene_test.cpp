// The scene: the lifecycle order game code relies on (Awake of a whole scene
// before any Start, Start before the first Update, ordered Starts, deferred
// destruction and nothing running for a destroyed object); which answer
// FindObjectOfType keeps; the per-frame passes, which visit only the
// components whose class has the hook and keep creation order across all
// types, make components added during a pass wait and skip destroyed ones;
// and scene systems made while the systems are being stepped; and what
// FindObjectsOfType answers as components come, go and move.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lifecycle_fixture.h"
#include "pass_components.h"
#include "platform/engine.h"

namespace rf::testing_lifecycle {
namespace {

TEST_F(LifecycleTest, SceneAwakesEverythingBeforeAnyStartAndStartsInOrder) {
  engine.RegisterScene("S", [](Scene& s) {
    s.SetStartOrder("Late", 10);  // runs after the default 0
    s.SetStartOrder("Probe", -5);
    s.CreateObject("b")->AddComponent<Late>("late");
    s.CreateObject("a")->AddComponent<Probe>("early");
    // Nothing wakes while the builder runs.
    EXPECT_TRUE(journal.empty());
  });
  engine.LoadScene("S");
  EXPECT_EQ(IndexOf("late.Awake"), 0);
  EXPECT_EQ(IndexOf("late.OnEnable"), 1);
  EXPECT_EQ(IndexOf("early.Awake"), 2);
  EXPECT_EQ(IndexOf("early.Start"), -1);
  engine.Frame(1.0 / 60);
  EXPECT_LT(IndexOf("early.Start"), IndexOf("late.Start"));
  EXPECT_LT(IndexOf("late.Start"), IndexOf("late.Update"));
  EXPECT_LT(IndexOf("early.Awake"), IndexOf("early.Start"));
}

TEST_F(LifecycleTest, StartRunsOnceAndOnlyWhileActive) {
  GameObject* o = engine.activeScene().CreateObject("o");
  o->SetActive(false);
  o->AddComponent<Probe>("p");
  engine.Frame(1.0 / 60);
  EXPECT_EQ(IndexOf("p.Awake"), -1) << "an inactive object does not wake";
  o->SetActive(true);
  EXPECT_EQ(CountOf("p.Awake"), 1);
  o->SetActive(false);
  o->SetActive(true);
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(CountOf("p.Start"), 1);
  EXPECT_EQ(CountOf("p.OnEnable"), 2);
  EXPECT_EQ(CountOf("p.OnDisable"), 1);
  EXPECT_EQ(CountOf("p.Update"), 2);
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  GameObject* parent = engine.activeScene().CreateObject("parent");
  GameObject* child = engine.activeScene().CreateObject("child", parent);
  child->AddComponent<Probe>("c");
  Ref<GameObject> parentRef(parent), childRef(child);
  engine.Frame(1.0 / 60);
  Destroy(parent);
  EXPECT_TRUE(childRef.Exists()) << "still there until the frame ends";
  EXPECT_EQ(IndexOf("c.OnDestroy"), -1);
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(parentRef.Exists());
  EXPECT_FALSE(childRef.Exists()) << "children go with their parent";
  EXPECT_LT(IndexOf("c.OnDisable"), IndexOf("c.OnDestroy"));
  EXPECT_EQ(engine.activeScene().objectCount(), 0u);
}

class Busy : public Component {
  RF_COMPONENT(Busy)
 public:
  void Start() override {
    Invoke("tick", 0.05f, [] { journal.push_back("call"); });
    StartSequence("seq", Run());
  }
  Sequence Run() {
    for (;;) {
      co_await NextFrame();
      journal.push_back("step");
    }
  }
};

TEST_F(LifecycleTest, DestroyedObjectRunsNoDelayedCallsOrSequences) {
  GameObject* o = engine.activeScene().CreateObject("busy");
  o->AddComponent<Busy>();
  engine.Frame(1.0 / 60);  // Start: first step runs inside it
  Destroy(o);
  engine.Frame(1.0 / 60);  // the object is freed at the end of this frame
  size_t before = journal.size();
  for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(journal.size(), before);
  EXPECT_EQ(CountOf("call"), 0);
  EXPECT_EQ(engine.scheduler().callCount(), 0u);
  EXPECT_EQ(engine.scheduler().sequenceCount(), 0u);
}

}  // namespace
}  // namespace rf::testing_lifecycle

namespace rf {
namespace {

class Findable : public Component {
  RF_COMPONENT(Findable)
};

TEST(FindObjectOfType, KeepsItsAnswerOnlyWhileItStillQualifies) {
  Engine engine;
  Scene& s = engine.activeScene();
  auto* a = s.CreateObject("a")->AddComponent<Findable>();
  auto* b = s.CreateObject("b")->AddComponent<Findable>();
  EXPECT_EQ(s.FindObjectOfType<Findable>(), a);
  a->gameObject().SetActive(false);
  EXPECT_EQ(s.FindObjectOfType<Findable>(), b) << "an inactive answer is not kept";
  EXPECT_EQ(s.FindObjectOfType<Findable>(true), a) << "unless inactive ones were asked for";
  b->SetEnabled(false);
  EXPECT_EQ(s.FindObjectOfType<Findable>(), nullptr);
  b->SetEnabled(true);
  EXPECT_EQ(s.FindObjectOfType<Findable>(), b);
  Destroy(&b->gameObject());
  EXPECT_EQ(s.FindObjectOfType<Findable>(), nullptr) << "a destroyed one is never returned";
  engine.Frame(1.0 / 60);
  a->gameObject().SetActive(true);
  engine.DontDestroyOnLoad(&a->gameObject());
  EXPECT_EQ(s.FindObjectOfType<Findable>(), nullptr) << "nor one that moved to another scene";
  EXPECT_EQ(engine.FindObjectOfType<Findable>(), a);
}

class FindBase : public Component {
  RF_COMPONENT(FindBase)
};
class FindA : public FindBase {
  RF_COMPONENT(FindA)
};
class FindB : public FindBase {
  RF_COMPONENT(FindB)
};

// The scene keeps a list per type looked up; what it answers stays what a
// walk over every component in creation order would: components added after
// the first lookup, to old objects too, come in their place; disabled,
// inactive, destroyed and moved ones drop out as they always did.
TEST(FindObjectsOfType, AnswersInCreationOrderThroughAddsRemovesAndMoves) {
  Engine engine;
  Scene& s = engine.activeScene();
  GameObject* o1 = s.CreateObject("o1");
  GameObject* o2 = s.CreateObject("o2");
  auto* a1 = o1->AddComponent<FindA>();
  o2->AddComponent<Findable>();
  auto* b1 = o2->AddComponent<FindB>();
  using List = std::vector<FindBase*>;
  EXPECT_EQ(s.FindObjectsOfType<FindBase>(), (List{a1, b1}));
  auto* b2 = o1->AddComponent<FindB>();  // an old object, a new component: after b1
  auto* a3 = s.CreateObject("o3")->AddComponent<FindA>();
  EXPECT_EQ(s.FindObjectsOfType<FindBase>(), (List{a1, b1, b2, a3}));
  EXPECT_EQ(s.FindObjectsOfType<FindA>(), (std::vector<FindA*>{a1, a3})) << "a list made late";
  b1->SetEnabled(false);
  o1->SetActive(false);
  EXPECT_EQ(s.FindObjectsOfType<FindBase>(), (List{a3}));
  EXPECT_EQ(s.FindObjectsOfType<FindBase>(true), (List{a1, b1, b2, a3}));
  Destroy(b2);
  Destroy(&a3->gameObject());
  List kept{b1};  // filled afresh
  s.FindObjectsOfType(kept, true);
  EXPECT_EQ(kept, (List{a1, b1})) << "the destroyed are left out at once";
  engine.Frame(1.0 / 60);
  EXPECT_EQ(s.FindObjectsOfType<FindBase>(true), (List{a1, b1})) << "and after they are freed";
  EXPECT_EQ(s.CountObjectsOfType<FindBase>(true), 2u);
  o1->SetActive(true);
  b1->SetEnabled(true);
  engine.DontDestroyOnLoad(o1);
  EXPECT_EQ(s.FindObjectsOfType<FindBase>(), (List{b1})) << "one that moved answers in its new scene";
  EXPECT_EQ(engine.FindObjectsOfType<FindBase>(), (List{b1, a1}));
  auto* b4 = o2->AddComponent<FindB>();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(s.FindObjectsOfType<FindBase>(), (List{b1, b4}));
}

}  // namespace
}  // namespace rf

namespace rf::testing_passes {
namespace {

class PassesTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  template <class T>
  T* Add(GameObject* o, std::string id) {
    T* c = o->AddComponent<T>();
    c->Set(std::move(id));
    return c;
  }
  std::vector<std::string> Frame() {
    journal.clear();
    engine.Frame(0.02);  // exactly one fixed step
    return journal;
  }
  Engine engine{3};
  Scene& scene = engine.activeScene();
};

using Journal = std::vector<std::string>;

TEST_F(PassesTest, EachPassRunsItsComponentsInCreationOrderAcrossTypes) {
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b");
  Add<LateOnly>(a, "late1");
  Add<AllThree>(b, "all1");
  Add<InheritsUpdate>(a, "inherits");
  Add<Named>(a, "quiet");
  Add<Updates>(b, "updates");
  Add<PrivateFixed>(b, "private");
  Add<BelowProtectedLate>(a, "protected");
  Add<AllThree>(a, "all2");
  b->AddComponent<HandNamed>();
  engine.Frame(0.02);                                                       // the Starts
  EXPECT_EQ(Frame(), (Journal{"all1.Fixed", "private.Fixed", "all2.Fixed",  //
                              "all1.Update", "inherits.Update", "updates.Update", "all2.Update", "hand.Update",  //
                              "late1.Late", "all1.Late", "protected.Late", "all2.Late"}));
}

// Each Update adds a new object with a component that has every pass.
class Spawner : public Named {
  RF_COMPONENT(Spawner)
 public:
  int perUpdate = 0;
  void Update() override {
    journal.push_back(id + ".Update");
    for (int i = 0; i < perUpdate; ++i) {
      auto* c = scene().CreateObject("spawned")->AddComponent<AllThree>();
      c->Set("s" + std::to_string(spawned++));
    }
    perUpdate = 0;
  }
  int spawned = 0;
};

TEST_F(PassesTest, ComponentsAddedDuringAPassWaitForTheirStart) {
  GameObject* o = scene.CreateObject("o");
  Spawner* spawner = Add<Spawner>(o, "spawner");
  Add<Updates>(o, "after");
  engine.Frame(0.02);
  spawner->perUpdate = 100;  // enough to make every pass list grow mid-pass
  Journal frame = Frame();
  EXPECT_EQ(frame, (Journal{"spawner.Update", "after.Update"})) << "new ones run nothing in the frame they came";
  frame = Frame();
  ASSERT_EQ(frame.size(), 2u + 3u * 100u);
  EXPECT_EQ(frame[0], "s0.Fixed");
  EXPECT_EQ(frame[99], "s99.Fixed");
  EXPECT_EQ(frame[100], "spawner.Update");
  EXPECT_EQ(frame[101], "after.Update");
  EXPECT_EQ(frame[102], "s0.Update");
  EXPECT_EQ(frame.back(), "s99.Late");
}

// Destroys its targets in its Update.
class Destroyer : public Named {
  RF_COMPONENT(Destroyer)
 public:
  std::vector<Component*> components;
  std::vector<GameObject*> objects;
  void Update() override {
    for (auto* c : components) Destroy(c);
    for (auto* o : objects) Destroy(o);
    components.clear();
    objects.clear();
  }
};

TEST_F(PassesTest, DestroyedComponentsAreNotCalledAndTheRestKeepTheirPlaces) {
  Destroyer* destroyer = Add<Destroyer>(scene.CreateObject("destroyer"), "destroyer");
  GameObject* shared = scene.CreateObject("shared");
  std::vector<AllThree*> all;
  for (int i = 0; i < 6; ++i)
    all.push_back(Add<AllThree>(i % 2 ? shared : scene.CreateObject("own"), std::to_string(i)));
  Add<LateOnly>(shared, "late");
  engine.Frame(0.02);

  // Destroyed in Update: from then on skipped, already in that frame.
  destroyer->components = {all[0], all[3]};
  EXPECT_EQ(Frame(), (Journal{"0.Fixed", "1.Fixed", "2.Fixed", "3.Fixed", "4.Fixed", "5.Fixed",  //
                              "1.Update", "2.Update", "4.Update", "5.Update",                    //
                              "1.Late", "2.Late", "4.Late", "5.Late", "late.Late"}));
  // Freed at the end of that frame; the lists close up. Destroying one
  // behind the gap must take that one, not a neighbour.
  destroyer->components = {all[4]};
  destroyer->objects = {&all[2]->gameObject()};
  EXPECT_EQ(Frame(), (Journal{"1.Fixed", "2.Fixed", "4.Fixed", "5.Fixed",  //
                              "1.Update", "5.Update", "1.Late", "5.Late", "late.Late"}));
  EXPECT_EQ(Frame(), (Journal{"1.Fixed", "5.Fixed", "1.Update", "5.Update", "1.Late", "5.Late", "late.Late"}));
  Destroy(shared);
  engine.Frame(0.02);
  EXPECT_TRUE(Frame().empty());
}

// Runs `act` in its Update (once), between the passes of earlier and later components.
class Switcher : public Named {
  RF_COMPONENT(Switcher)
 public:
  std::function<void()> act;
  void Update() override {
    if (act) act();
    act = nullptr;
  }
};

// A component that stops (disabled, its object or a parent hidden) is passed
// over from that moment, and one that comes back runs again from the moment
// it is back, in its own place, also in the middle of a pass: what a pooled
// copy taken or handed back during the frame needs.
TEST_F(PassesTest, ComponentsThatStopOrComeBackDoSoAtOnceInTheirPlace) {
  struct Case {
    const char* name;
    std::function<void(AllThree&)> before, during;
    Journal frame, next;
  };
  auto hidden = [](AllThree& t) { t.gameObject().SetActive(false); };
  auto shown = [](AllThree& t) { t.gameObject().SetActive(true); };
  auto parentHidden = [](AllThree& t) { t.gameObject().parent()->SetActive(false); };
  auto parentShown = [](AllThree& t) { t.gameObject().parent()->SetActive(true); };
  auto off = [](AllThree& t) { t.SetEnabled(false); };
  auto on = [](AllThree& t) { t.SetEnabled(true); };
  auto none = [](AllThree&) {};
  auto hiddenOff = [](AllThree& t) {
    t.gameObject().SetActive(false);
    t.SetEnabled(false);
  };
  const Journal all = {"t.Fixed", "t.Update", "after.Update", "t.Late"};
  const Journal fixedOnly = {"t.Fixed", "after.Update"};
  const Journal lateOnly = {"t.Update", "after.Update", "t.Late"};
  const Journal nothing = {"after.Update"};
  const Case cases[] = {
      {"disabled mid-frame", none, off, fixedOnly, nothing},
      {"enabled mid-frame", off, on, lateOnly, all},
      {"object hidden mid-frame", none, hidden, fixedOnly, nothing},
      {"object shown mid-frame", hidden, shown, lateOnly, all},
      {"parent hidden mid-frame", none, parentHidden, fixedOnly, nothing},
      {"parent shown mid-frame", parentHidden, parentShown, lateOnly, all},
      {"enabled while hidden", hiddenOff, on, nothing, nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Switcher* switcher = scene.CreateObject("switch")->AddComponent<Switcher>();
    GameObject* parent = scene.CreateObject("parent");
    AllThree* target = scene.CreateObject("target", parent)->AddComponent<AllThree>();
    target->Set("t");
    scene.CreateObject("after")->AddComponent<Updates>()->Set("after");
    engine.Frame(0.02);  // the Starts
    c.before(*target);
    switcher->act = [&] { c.during(*target); };
    journal.clear();
    engine.Frame(0.02);
    EXPECT_EQ(journal, c.frame);
    journal.clear();
    engine.Frame(0.02);
    EXPECT_EQ(journal, c.next);
    for (GameObject* o : {&switcher->gameObject(), parent, scene.Find("after", true)}) Destroy(o);
    engine.Frame(0.02);
  }
}

// Moves its own object to the persistent scene during its Update.
class Keeper : public Named {
  RF_COMPONENT(Keeper)
 public:
  bool keep = false;
  void Update() override {
    journal.push_back(id + ".Update");
    if (keep) scene().engine().DontDestroyOnLoad(&gameObject());
    keep = false;
  }
};

TEST_F(PassesTest, AnObjectMovedToAnotherSceneRunsItsPassesThereOncePerFrame) {
  GameObject* o = scene.CreateObject("kept");
  Keeper* keeper = Add<Keeper>(o, "keeper");
  Add<LateOnly>(o, "late");
  Add<Updates>(scene.CreateObject("stays"), "stays");
  engine.Frame(0.02);
  keeper->keep = true;
  EXPECT_EQ(Frame(), (Journal{"keeper.Update", "stays.Update", "late.Late"}));
  EXPECT_EQ(&o->scene(), &engine.persistentScene());
  // The persistent scene runs first.
  EXPECT_EQ(Frame(), (Journal{"keeper.Update", "stays.Update", "late.Late"}));
  engine.RegisterScene("Next", [](Scene&) {});
  engine.LoadScene("Next");
  EXPECT_EQ(Frame(), (Journal{"keeper.Update", "late.Late"}));
}

// Objects moved in from another scene keep the creation index they had
// there, out of order among the scene's own: freeing any object, theirs or
// one made around them, takes that one and no other.
TEST_F(PassesTest, FreeingTakesTheRightObjectAmongObjectsMovedIn) {
  Scene& kept = engine.persistentScene();
  std::vector<GameObject*> made;
  for (int i = 0; i < 4; ++i) made.push_back(kept.CreateObject("own" + std::to_string(i)));
  for (int i = 0; i < 6; ++i) {
    GameObject* o = scene.CreateObject("moved" + std::to_string(i));
    engine.DontDestroyOnLoad(o);
    made.push_back(o);
    made.push_back(kept.CreateObject("later" + std::to_string(i)));
  }
  auto names = [&] {
    std::vector<std::string> out;
    for (auto& o : kept.objects())
      if (o && o->name() != "kept") out.push_back(o->name());
    return out;
  };
  std::vector<std::string> left = names();
  for (size_t pick : {7u, 0u, 12u, 3u, 15u}) {
    std::string name = made[pick]->name();
    Destroy(made[pick]);
    engine.Frame(0.02);
    std::erase(left, name);
    EXPECT_EQ(names(), left) << "after freeing " << name;
  }
}

}  // namespace
}  // namespace rf::testing_passes

// A scene system made while the scene's systems are being stepped (from a
// physics callback, say) joins from the next pass on and breaks nothing.
namespace rf {
namespace {

struct Late : SceneSystem {
  explicit Late(Scene&) {}
  int steps = 0;
  void FixedStep(float) override { ++steps; }
};

// Makes many other systems from inside its own step, so the list grows (and
// would move) while it is being walked.
template <int N>
struct Grower : SceneSystem {
  explicit Grower(Scene& s) : scene(&s) {}
  Scene* scene;
  void FixedStep(float) override { scene->System<Late>(); }
};

TEST(SceneSystems, ASystemMadeDuringAStepJoinsFromTheNextStep) {
  Engine engine;
  Scene& s = engine.activeScene();
  s.System<Grower<0>>();
  s.System<Grower<1>>();
  s.System<Grower<2>>();
  s.System<Grower<3>>();  // four: the list is full, the next one moves it
  engine.Frame(0.02);     // one fixed step: the first grower makes Late
  ASSERT_NE(s.FindSystem<Late>(), nullptr);
  EXPECT_EQ(s.FindSystem<Late>()->steps, 0) << "not stepped in the pass that made it";
  engine.Frame(0.02);
  EXPECT_EQ(s.FindSystem<Late>()->steps, 1);
}

}  // namespace
}  // namespace rf
