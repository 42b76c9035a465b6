// The loading screen between scenes, on the real engine with the game's
// "Scene Loader" template: the time scale a paused scene leaves and the one
// the new scene starts with, a second request during a load, the tips, one
// loader across scenes, the input it holds back and its timeline.
#include "run/scene_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/gui_builder.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/templates.h"
#include "run/game_manager.h"
#include "run/run_test_world.h"

namespace rf {
namespace {

// What one hook of a scene's probe saw.
struct Seen {
  std::string what;  // "<scene> <hook>"
  float timeScale;
  float deltaTime;
};
std::vector<Seen> seen;
std::map<std::string, int> clicks;

bool SawAny(const std::string& what) {
  return std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.what == what; });
}

class ScaleProbe : public Component {
  RF_COMPONENT(ScaleProbe)
 public:
  std::string sceneName;
  void Awake() override { Note("Awake"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }

 private:
  void Note(const char* hook) { seen.push_back({sceneName + " " + hook, Time::timeScale(), Time::deltaTime()}); }
};

constexpr double kFrame = 1.0 / 60;
const Vec2 kMiddle{640, 360};

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seen.clear();
    clicks.clear();
    Screen::SetSize(1280, 720);
    PlayerPrefs::SetStore(prefs.get());
    app::RegisterGame(engine);
    // Scenes with a probe and a button over the whole screen.
    for (const char* name : {"Old", "New", "Other"})
      engine.RegisterScene(name, [name](Scene& s) {
        seen.push_back({std::string(name) + " built", Time::timeScale(), 0});
        s.CreateObject(name)->AddComponent<ScaleProbe>()->sceneName = name;
        GameObject* canvas = gui::MakeCanvas(s, std::string(name) + " Canvas");
        gui::AddButton(canvas, "Button", name, {gui::Anchor::Stretch, {}, {0, 0}})->onClick.Add([name] {
          ++clicks[name];
        });
      });
    engine.LoadScene("Old");
  }
  void TearDown() override {
    engine.LoadScene("Old");
    PlayerPrefs::SetStore(nullptr);
  }

  // The game's loader, made as the game makes it.
  SceneLoader& MakeLoader() {
    GameObject* o = Templates::Instantiate(SceneLoader::kTemplateName, {0, 0}, 0, nullptr, &engine.persistentScene());
    engine.Frame(kFrame);  // it starts
    return *o->GetComponent<SceneLoader>();
  }
  GameObject& Part(SceneLoader& loader, const std::string& path) {
    GameObject* o = loader.gameObject().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // The loading screen's alpha as the screen shows it (0 while hidden).
  float Alpha(SceneLoader& loader) {
    GameObject& panel = Part(loader, loader.panel);
    return panel.activeInHierarchy() ? panel.GetComponent<gui::CanvasGroup>()->alpha : 0.0f;
  }
  // Frames until `done` holds (checked before each frame) or `seconds` ran out; whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      engine.Frame(kFrame);
      if (each) each();
    }
    return done();
  }
  // A mouse click in the middle of the screen: down in one frame, up in the next.
  void Click() {
    InputState& in = engine.input();
    in.BeginFrame();
    in.pointerScreen = kMiddle;
    in.pointerPresent = in.pointerHeld = in.pointerPressed = true;
    engine.Frame(kFrame);
    in.BeginFrame();
    in.pointerHeld = false;
    in.pointerReleased = true;
    engine.Frame(kFrame);
    in.BeginFrame();
  }

  std::unique_ptr<PrefStore> prefs = PrefStore::InMemory();
  Engine engine{1};
};

TEST_F(SceneLoaderTest, APausedSceneKeepsItsTimeScaleToTheEndAndTheNewSceneStartsAtTheRequestedOne) {
  SceneLoader& loader = MakeLoader();
  GameObject& icon = Part(loader, loader.loadingIcon);
  Time::SetTimeScale(0);  // the result menu
  seen.clear();
  SceneLoader::Load("New", 1);
  float most = 0, pausedTurn = 0;
  ASSERT_TRUE(RunUntil([] { return SawAny("New Awake"); }, 3,
                       [&] {
                         most = std::max(most, Alpha(loader));
                         if (engine.activeScene().name() == "Old")
                           pausedTurn = std::max(pausedTurn, std::abs(icon.localRotation()));
                       }));
  EXPECT_EQ(pausedTurn, 0.0f) << "no spin while paused";
  EXPECT_EQ(most, 1.0f) << "the screen covered the old scene";
  for (const Seen& s : seen) {
    if (s.what.rfind("Old ", 0) == 0) {
      EXPECT_EQ(s.timeScale, 0.0f) << s.what << ": the old scene stays paused";
    }
  }
  engine.RunFrames(2);
  auto first = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.what == "New Update"; });
  ASSERT_NE(first, seen.end());
  EXPECT_EQ(std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.what == "New Awake"; })->timeScale,
            1.0f);
  EXPECT_NEAR(first->deltaTime, kFrame, 1e-6) << "its very first frame runs at time scale 1";
  EXPECT_NE(icon.localRotation(), 0.0f) << "the icon spins on scaled time once the game runs";
  EXPECT_TRUE(loader.loading()) << "the screen stays over the new scene a while";
}

// The second request may come while the first fades in, or once its scene
// is built and about to activate: either way only the second scene wakes.
TEST_F(SceneLoaderTest, ASecondRequestDuringALoadEndsInTheSecondSceneOnly) {
  struct Case {
    const char* when;
    std::function<bool()> ready;
  };
  int frames = 0;
  const Case cases[] = {
      {"during the fade-in", [&] { return ++frames > 30; }},
      {"once the first scene is built", [] { return SawAny("New built"); }},
  };
  SceneLoader& loader = MakeLoader();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    engine.LoadScene("Old");
    seen.clear();
    frames = 0;
    SceneLoader::Load("New");
    ASSERT_TRUE(RunUntil(c.ready, 3));
    SceneLoader::Load("Other");
    EXPECT_TRUE(RunUntil([&] { return !loader.loading(); }, 8));
    EXPECT_EQ(engine.activeScene().name(), "Other");
    EXPECT_FALSE(SawAny("New Awake")) << "the first scene never activates";
    EXPECT_TRUE(SawAny("Other Awake"));
  }
}

TEST_F(SceneLoaderTest, EachLoadShowsOneOfTheTipsDrawnOnTheShowsOwnStream) {
  SceneLoader& loader = MakeLoader();
  ASSERT_GE(loader.tips.size(), 12u);
  auto* tip = Part(loader, loader.tipText).GetComponent<gui::Label>();
  ASSERT_NE(tip, nullptr);
  uint64_t simulation = engine.rng().StateHash();
  std::set<std::string> shown;
  for (int i = 0; i < 200; ++i) {  // each request restarts the load and draws again
    SceneLoader::Load(i % 2 ? "Old" : "New");
    EXPECT_NE(std::find(loader.tips.begin(), loader.tips.end(), tip->text), loader.tips.end()) << tip->text;
    shown.insert(tip->text);
    engine.Frame(kFrame);
  }
  EXPECT_EQ(shown.size(), loader.tips.size()) << "every tip comes up";
  EXPECT_EQ(engine.rng().StateHash(), simulation) << "the run's own stream is untouched";
}

TEST_F(SceneLoaderTest, OneLoaderLivesAcrossScenesAndASecondCopyDestroysItself) {
  engine.RegisterScene("With Loader", [](Scene& s) {
    Templates::Instantiate(SceneLoader::kTemplateName, {0, 0}, 0, nullptr, &s);
    s.CreateObject("With Loader")->AddComponent<ScaleProbe>()->sceneName = "With Loader";
  });
  SceneLoader& loader = MakeLoader();
  EXPECT_EQ(&loader.gameObject().scene(), &engine.persistentScene());
  EXPECT_TRUE(loader.gameObject().showOnly()) << "runs hash the same with it";
  float most = 0;
  SceneLoader::Load("With Loader");
  ASSERT_TRUE(RunUntil([&] { return !loader.loading(); }, 8, [&] { most = std::max(most, Alpha(loader)); }));
  EXPECT_EQ(engine.activeScene().name(), "With Loader");
  EXPECT_EQ(most, 1.0f) << "the loader showed its screen";
  EXPECT_EQ(SceneLoader::Instance.get(), &loader);
  EXPECT_EQ(engine.FindObjectsOfType<SceneLoader>(true).size(), 1u);
  SceneLoader::Load("Old");  // and it goes on loading
  EXPECT_TRUE(RunUntil([&] { return !loader.loading(); }, 8));
  EXPECT_EQ(engine.activeScene().name(), "Old");
}

// Over the old scene the fading screen lets the pointer through; from the
// hold over the new scene until it has gone it takes every press.
TEST_F(SceneLoaderTest, TheScreenHoldsBackInputFromTheHoldUntilItHasGone) {
  SceneLoader& loader = MakeLoader();
  SceneLoader::Load("New");
  engine.RunFrames(20);
  Click();
  EXPECT_EQ(clicks["Old"], 1) << "while fading in over the old scene";
  ASSERT_TRUE(RunUntil([&] { return engine.activeScene().name() == "New"; }, 3));
  engine.RunFrames(20);  // the 0.2 s after the load
  Click();
  EXPECT_EQ(clicks["New"], 0) << "held back while the screen is up";
  gui::Widget* hit = gui::HitTest(engine, kMiddle);
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->gameObject().IsDescendantOf(&loader.gameObject())) << "the screen is what the pointer hits";
  ASSERT_TRUE(RunUntil([&] { return Alpha(loader) < 1; }, 3));
  Click();
  EXPECT_EQ(clicks["New"], 0) << "held back while it fades out too";
  ASSERT_TRUE(RunUntil([&] { return !loader.loading(); }, 3));
  Click();
  EXPECT_EQ(clicks["New"], 1) << "the new scene's own once the screen has gone";
}

// Fade-in over fadeTime, the load, 0.2 s, the hold, the fade-out in half
// the fade-in's time; then the screen is hidden and the spin stops.
TEST_F(SceneLoaderTest, TheScreenFollowsItsTimelineAndIsHiddenAtTheEnd) {
  SceneLoader& loader = MakeLoader();
  GameObject& icon = Part(loader, loader.loadingIcon);
  SceneLoader::Load("New");
  engine.RunFrames(29);  // the request's own frame counts as the first
  EXPECT_NEAR(Alpha(loader), 0.5f, 0.02f);
  engine.RunFrames(31);
  EXPECT_EQ(Alpha(loader), 1.0f);
  engine.RunFrames(100);  // 2.67 s: the load, 0.2 s and most of the 1.5 s hold
  EXPECT_EQ(Alpha(loader), 1.0f);
  EXPECT_EQ(engine.activeScene().name(), "New");
  engine.RunFrames(20);  // 3 s: a few frames into the fade-out
  EXPECT_GT(Alpha(loader), 0.0f);
  EXPECT_LT(Alpha(loader), 1.0f);
  engine.RunFrames(20);  // 3.33 s: the fade-out took 0.5 s
  EXPECT_FALSE(loader.loading());
  EXPECT_FALSE(Part(loader, loader.panel).activeSelf()) << "hidden";
  EXPECT_EQ(Part(loader, loader.panel).GetComponent<gui::CanvasGroup>()->alpha, 0.0f);
  float still = icon.localRotation();
  engine.RunFrames(5);
  EXPECT_EQ(icon.localRotation(), still) << "the spin has stopped";
}

TEST_F(SceneLoaderTest, AScreenWithoutItsWidgetsIsBadContentNamingTheFileAndTheWidget) {
  Content::Value broken = Templates::Get(SceneLoader::kTemplateName).description;
  broken["name"] = "Tipless Loader";
  broken["children"][size_t{0}]["children"] = Content::Value::Parse("[]");
  Templates::Register("Tipless Loader", broken, "content/templates/tipless_loader.json");
  GameObject* o = Templates::Instantiate("Tipless Loader", {0, 0}, 0, nullptr, &engine.persistentScene());
  try {
    o->GetComponent<SceneLoader>()->LoadSceneActivator("New", 1);
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("tipless_loader.json"), std::string::npos) << message;
    EXPECT_NE(message.find("\"Loading Screen/Tip\""), std::string::npos) << message;
    EXPECT_NE(message.find("\"Loading Screen/Loading Icon\""), std::string::npos) << message;
  }
}

// The run controller sends a first run's death back to the menu through
// the loader the game keeps in the persistent scene.
TEST(SceneLoaderInARun, AFirstRunsDeathGoesToTheMenuBehindTheLoadingScreen) {
  testing::RunWorld world;
  world.engine().RegisterScene("Menu", [](Scene& s) { s.CreateObject("menu"); });
  Templates::Instantiate(SceneLoader::kTemplateName, {0, 0}, 0, nullptr, &world.engine().persistentScene());
  world.LoadGamePlay();
  world.player().pulseDamage = 0;
  world.Frames(1);
  world.gm().OnPlayerEnd();
  ASSERT_TRUE(SceneLoader::Instance);
  EXPECT_TRUE(SceneLoader::Instance->loading());
  world.Frames(10);
  EXPECT_EQ(world.scene().name(), "GamePlay With Stand-In") << "the screen fades in over the run first";
  EXPECT_TRUE(world.RunUntil([&] { return world.scene().name() == "Menu"; }, 2));
  EXPECT_TRUE(world.RunUntil([&] { return !SceneLoader::Instance->loading(); }, 4));
}

}  // namespace
}  // namespace rf
