// The lifecycle order game code relies on: Awake of a whole scene before any
// Start, Start before the first Update, ordered Starts, deferred destruction
// and nothing running for a destroyed object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/templates.h"

namespace rf {
namespace {

std::vector<std::string> journal;

class Probe : public Component {
  RF_COMPONENT(Probe)
 public:
  std::string id;
  explicit Probe(std::string i = "") : id(std::move(i)) {}
  void Awake() override { journal.push_back(id + ".Awake"); }
  void OnEnable() override { journal.push_back(id + ".OnEnable"); }
  void Start() override { journal.push_back(id + ".Start"); }
  void Update() override { journal.push_back(id + ".Update"); }
  void FixedUpdate() override { journal.push_back(id + ".Fixed"); }
  void OnDisable() override { journal.push_back(id + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
};

class Late : public Probe {
  RF_COMPONENT(Late)
 public:
  using Probe::Probe;
};

int IndexOf(const std::string& entry) {
  for (size_t i = 0; i < journal.size(); ++i)
    if (journal[i] == entry) return static_cast<int>(i);
  return -1;
}
int CountOf(const std::string& entry) {
  int n = 0;
  for (auto& e : journal) n += e == entry;
  return n;
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Engine engine{7};
};

TEST_F(LifecycleTest, SceneAwakesEverythingBeforeAnyStartAndStartsInOrder) {
  engine.RegisterScene("S", [](Scene& s) {
    s.SetStartOrder("Late", 10);   // runs after the default 0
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

TEST_F(LifecycleTest, TemplateCopyWakesInsideInstantiate) {
  Components::Register<Probe>();
  Templates::Register("probe-json", Content::Value::Parse(R"({
      "name": "P", "position": [1, 2],
      "components": [{"type": "Probe"}],
      "children": [{"name": "kid", "position": [1, 0], "components": [{"type": "Probe"}]}]})"));
  GameObject* o = Templates::Instantiate("probe-json", {5, 5}, 90);
  EXPECT_EQ(CountOf(".Awake"), 2) << "both copies woke before Instantiate returned";
  EXPECT_EQ(o->name(), "P");
  EXPECT_EQ(o->position(), Vec2(5, 5));
  GameObject* kid = o->Find("kid");
  ASSERT_NE(kid, nullptr);
  EXPECT_NEAR(kid->position().x, 5, 1e-5);
  EXPECT_NEAR(kid->position().y, 6, 1e-5) << "child offset turns with the parent";
}

TEST_F(LifecycleTest, ScenesSwapAsynchronouslyAndPersistentObjectsSurvive) {
  engine.RegisterScene("A", [](Scene& s) { s.CreateObject("inA")->AddComponent<Probe>("a"); });
  engine.RegisterScene("B", [](Scene& s) { s.CreateObject("inB")->AddComponent<Probe>("b"); });
  engine.RegisterScene("C", [](Scene& s) { s.CreateObject("inC")->AddComponent<Probe>("c"); });
  engine.LoadScene("A");
  GameObject* keeper = engine.activeScene().CreateObject("keeper");
  keeper->AddComponent<Probe>("k");
  engine.DontDestroyOnLoad(keeper);
  auto first = engine.LoadSceneAsync("B");
  auto second = engine.LoadSceneAsync("C");  // supersedes B before it activates
  EXPECT_TRUE(first->superseded);
  engine.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(second->progress, 0.9f);
  EXPECT_EQ(engine.activeScene().name(), "A");
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(second->isDone);
  EXPECT_EQ(engine.activeScene().name(), "C");
  EXPECT_EQ(IndexOf("b.Awake"), -1) << "a superseded scene never wakes";
  EXPECT_GE(IndexOf("a.OnDestroy"), 0);
  EXPECT_EQ(IndexOf("k.OnDestroy"), -1);
  EXPECT_NE(engine.persistentScene().Find("keeper"), nullptr);
}

class Single : public Component {
  RF_COMPONENT(Single)
 public:
  static inline Ref<Single> Instance;
  void Awake() override { ClaimInstance(this); }
};

TEST_F(LifecycleTest, SecondSingletonDestroysItselfAndAFreshSceneRegistersAgain) {
  engine.RegisterScene("S", [](Scene& s) {
    s.CreateObject("one")->AddComponent<Single>();
    s.CreateObject("two")->AddComponent<Single>();
  });
  engine.LoadScene("S");
  engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.activeScene().FindObjectsOfType<Single>().size(), 1u);
  EXPECT_EQ(Single::Instance->gameObject().name(), "one");
  engine.LoadScene("S");  // the old one died with its scene
  EXPECT_TRUE(Single::Instance);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.activeScene().FindObjectsOfType<Single>().size(), 1u);
}

}  // namespace
}  // namespace rf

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

}  // namespace
}  // namespace rf
