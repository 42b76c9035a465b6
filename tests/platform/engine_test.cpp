// The engine: the frame as Engine::Frame runs it (every step once, in its
// place, from reading the devices to waiting out the frame); scenes loaded
// asynchronously, superseded or not, with the objects kept across loads;
// the one instance of a singleton per scene load; and a state hash that
// leaves out what only shows.
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lifecycle_fixture.h"
#include "platform/backend.h"
#include "platform/gui_builder.h"
#include "platform/screen.h"

namespace rf {
namespace {

std::vector<std::string> journal;

// Devices that note what the frame asks of them.
class NotingBackend final : public Backend {
 public:
  bool quit = false;
  bool headless() const override { return true; }
  bool Poll(InputState& input) override {
    journal.push_back("poll");
    input.BeginFrame();
    return !quit;
  }
  double FrameSeconds() override {
    journal.push_back("time");
    return 0.02;  // one fixed step
  }
  void Render(Engine&) override { journal.push_back("render"); }
  void Pace(int) override { journal.push_back("pace"); }
};

// Presses Confirm, the hotkey of the buttons below.
class ConfirmFeed final : public InputFeed {
 public:
  void Feed(Engine&, InputState& input) override {
    journal.push_back("feed");
    input.SetKey(Key::Confirm, true);
  }
};

// Notes each pass; its delayed call and its sequence fall due in the second frame, and it goes then.
class Steps : public Component {
  RF_COMPONENT(Steps)
 public:
  void Start() override {
    Invoke("call", 0.01f, [] { journal.push_back("delayed call"); });
    StartSequence("sequence", Run());
  }
  void FixedUpdate() override { journal.push_back("fixed step"); }
  void Update() override { journal.push_back("update"); }
  void LateUpdate() override {
    journal.push_back("late update");
    if (Time::frameCount() == 2) Destroy(this);
  }
  void OnDestroy() override { journal.push_back("destruction"); }
  Sequence Run() {
    co_await NextFrame();
    journal.push_back("sequence");
  }
};

class Starts : public Component {
  RF_COMPONENT(Starts)
 public:
  void Start() override { journal.push_back("start"); }
};

TEST(EngineFrame, RunsEveryStepOnceInOrderAndDispatchesTheUiOnceForAllCanvases) {
  Screen::SetSize(1280, 720);
  Engine engine(1);
  // Two canvases, each with a button on the fed key: each clicks once, before the fixed steps.
  for (int order : {0, 1}) {
    GameObject* canvas = gui::MakeCanvas(engine.activeScene(), "Canvas " + std::to_string(order), {1280, 720}, order);
    auto* button = gui::AddButton(canvas, "Ok", "Ok", {gui::Anchor::Center, {}, {100, 40}});
    button->hotkey = Key::Confirm;
    button->onClick.Add([] { journal.push_back("ui"); });
  }
  engine.activeScene().CreateObject("steps")->AddComponent<Steps>();
  engine.Frame(0.02);
  journal.clear();
  engine.activeScene().CreateObject("new")->AddComponent<Starts>();
  NotingBackend backend;
  ConfirmFeed feed;
  engine.SetInputFeed(&feed);

  ASSERT_TRUE(engine.Frame(backend));
  const std::vector<std::string> expected = {"poll",        "feed",        "time",   "start",        "ui",
                                             "ui",          "fixed step",  "update", "delayed call", "sequence",
                                             "late update", "destruction", "render", "pace"};
  EXPECT_EQ(journal, expected);

  // A quit stops the frame at the poll: nothing else runs.
  journal.clear();
  backend.quit = true;
  long long frames = engine.clock().frameCount;
  EXPECT_FALSE(engine.Frame(backend));
  EXPECT_EQ(journal, std::vector<std::string>{"poll"});
  EXPECT_EQ(engine.clock().frameCount, frames);
  engine.SetInputFeed(nullptr);
}

TEST(EngineStateHash, LeavesOutWhatOnlyShowsAndTheShowsStream) {
  Engine engine{7};
  Scene& s = engine.activeScene();
  s.CreateObject("thing")->SetPosition({1, 2});
  const uint64_t before = engine.StateHash();
  GameObject* number = s.CreateObject("number");
  number->SetShowOnly(true);
  number->SetPosition({3, 4});
  s.CreateObject("part of it", number);
  const uint64_t show = engine.showRng().StateHash();
  for (int i = 0; i < 10; ++i) ShowRandom::Range(0, 100);
  EXPECT_EQ(engine.StateHash(), before) << "show-only objects and the show's draws are not the run's state";
  EXPECT_NE(engine.showRng().StateHash(), show) << "the draws came from the engine's show stream";
  Random::Range(0, 100);
  const uint64_t drawn = engine.StateHash();
  EXPECT_NE(drawn, before) << "the run's own draws are";
  s.CreateObject("another thing");
  EXPECT_NE(engine.StateHash(), drawn) << "and so are its objects";
}

}  // namespace
}  // namespace rf

namespace rf::testing_lifecycle {
namespace {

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

// What a load's activation sees: the old scene gone, the new one not yet
// awake; a time scale set then is the new scene's from its first frame on.
class ScaleProbe : public Component {
  RF_COMPONENT(ScaleProbe)
 public:
  void Awake() override { journal.push_back("awake at " + std::to_string(Time::timeScale())); }
  void Update() override { journal.push_back("update dt " + std::to_string(Time::deltaTime())); }
};

TEST_F(LifecycleTest, ALoadsActivationRunsBetweenTheScenesAndItsTimeScaleIsTheNewScenesFirstFrames) {
  engine.RegisterScene("A", [](Scene& s) { s.CreateObject("inA")->AddComponent<Probe>("a"); });
  engine.RegisterScene("B", [](Scene& s) { s.CreateObject("inB")->AddComponent<ScaleProbe>(); });
  engine.LoadScene("A");
  Time::SetTimeScale(0);
  auto load = engine.LoadSceneAsync("B");
  load->onActivated = [this, load = load.get()] {
    journal.push_back(std::string("activated, done ") + (load->isDone ? "yes" : "no") + ", active " +
                      engine.activeScene().name());
    Time::SetTimeScale(0.5f);
  };
  engine.RunFrames(2, 0.02);
  int destroyed = IndexOf("a.OnDestroy"), activated = IndexOf("activated, done yes, active B");
  ASSERT_GE(destroyed, 0);
  ASSERT_GT(activated, destroyed) << "the old scene has gone when the load activates";
  EXPECT_EQ(IndexOf("awake at 0.500000"), activated + 1) << "the new scene wakes at the scale set then";
  EXPECT_EQ(IndexOf("update dt 0.010000"), activated + 2) << "its first frame runs at that scale";
  EXPECT_NEAR(engine.clock().time, 0.01, 1e-6);
}

TEST_F(LifecycleTest, ACancelledLoadNeverActivatesAndLeavesALaterOneAlone) {
  engine.RegisterScene("A", [](Scene& s) { s.CreateObject("inA")->AddComponent<Probe>("a"); });
  engine.RegisterScene("B", [](Scene& s) { s.CreateObject("inB")->AddComponent<Probe>("b"); });
  engine.LoadScene("A");
  auto first = engine.LoadSceneAsync("B");
  engine.Frame(1.0 / 60);  // built, not yet active
  engine.CancelSceneLoad(first);
  EXPECT_TRUE(first->superseded);
  engine.RunFrames(3);
  EXPECT_EQ(engine.activeScene().name(), "A");
  EXPECT_EQ(IndexOf("b.Awake"), -1);
  auto second = engine.LoadSceneAsync("B");
  engine.CancelSceneLoad(first);  // an old load changes nothing now
  engine.RunFrames(2);
  EXPECT_TRUE(second->isDone);
  EXPECT_EQ(engine.activeScene().name(), "B");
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
}  // namespace rf::testing_lifecycle
