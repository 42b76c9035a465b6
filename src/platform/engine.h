#pragma once
// The engine: one clock, one scheduler, the random streams (the run's and the show's), the input of the
// frame, the widget toolkit's state, and the scenes. Engine::Frame is the
// whole frame, read top to bottom: from reading the devices to waiting out
// the frame's time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/scheduler.h"
#include "platform/time.h"

namespace rf {

class Backend;
class Engine;
namespace gui {
struct UiState;
}

// What the app lays over the devices' input each frame, after they were read
// and before anything runs: a replay in their place, an autoplayer's hands, a
// recording of what the frame then gets. The app fills it; the engine calls it.
class InputFeed {
 public:
  virtual ~InputFeed() = default;
  virtual void Feed(Engine& engine, InputState& input) = 0;
};

using SceneBuilder = std::function<void(Scene&)>;

// A scene load in flight. `progress` climbs to 0.9 once the scene is built
// and to 1 when it becomes the active scene (isDone).
struct SceneLoad {
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
  bool superseded = false;  // a newer request (or a cancel) replaced this one before it activated
  // Called as the scene becomes active: after the old scene has gone and
  // before the new one wakes. A time scale set here is the new scene's from
  // its first frame on (that frame's scaled time is worked out again).
  std::function<void()> onActivated;
};

class Engine {
 public:
  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine whose frame is running (the last one made, if none runs).
  static Engine& Current();
  static bool HasCurrent();

  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  Rng& rng() { return rng_; }
  // The stream of what only shows or sounds (random.h ShowRandom): not hashed.
  Rng& showRng() { return showRng_; }
  InputState& input() { return input_; }
  // The widget toolkit's canvases, pointer captures, hover, focus and overlay.
  gui::UiState& ui() { return *ui_; }
  // The app's input feed, called every frame after the devices are read
  // (null: the devices' input as it is). Not owned.
  void SetInputFeed(InputFeed* feed) { feed_ = feed; }

  // Scenes.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  // The builder registered under `name`, or null (to extend a scene with more objects).
  const SceneBuilder* FindSceneBuilder(const std::string& name) const;
  std::vector<std::string> SceneNames() const;
  // Replaces the active scene at once (start-up, tests).
  bool LoadScene(const std::string& name);
  // Starts an asynchronous load: built in the next frame, active in the one
  // after. A request made while another is in flight supersedes it.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  // Drops `load` if it is the one in flight: it never activates (superseded).
  void CancelSceneLoad(const std::shared_ptr<SceneLoad>& load);
  Scene& activeScene() { return *active_; }
  // Holds the objects that survive scene changes.
  Scene& persistentScene() { return *persistent_; }
  // Moves a root object into the persistent scene.
  void DontDestroyOnLoad(GameObject* root);

  // Finds across the active and the persistent scene.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    if (auto* t = active_->FindObjectOfType<T>(includeInactive)) return t;
    return persistent_->FindObjectOfType<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    auto out = active_->FindObjectsOfType<T>(includeInactive);
    auto more = persistent_->FindObjectsOfType<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
    return out;
  }

  // One whole frame: reads the devices of `backend`, runs the game for the
  // real time that passed, draws and waits out the frame. False, with nothing
  // run, once the player has asked to quit.
  bool Frame(Backend& backend);
  // The same frame without devices (tests, benchmarks, tools): the input
  // stays as the caller set it, the frame lasts `realSeconds`, nothing is
  // drawn and nothing waits.
  void Frame(double realSeconds);
  // Runs `frames` frames of `frameSeconds` each, without devices.
  void RunFrames(long long frames, double frameSeconds = 1.0 / 60.0);

  // A hash of the simulation: equal for equal seed and inputs.
  uint64_t StateHash() const;

 private:
  void MakeCurrent();
  // The steps of a frame, in the order Frame runs them.
  void FeedInput();
  void AdvanceLoading();
  // The frame's scaled time again, after the time scale changed mid-frame.
  void RescaleFrame();
  void RunStarts();
  void DispatchUi();
  void RunFixedSteps();
  void RunUpdate();
  void RunDelayedCalls();
  void ResumeSequences();
  void RunLateUpdate();
  void FlushDestroyed();
  // The persistent scene, then the active one.
  template <class Fn>
  void ForEachScene(Fn fn);

  Clock clock_;
  Scheduler scheduler_;
  Rng rng_;
  Rng showRng_;
  InputState input_;
  InputFeed* feed_ = nullptr;
  std::unique_ptr<gui::UiState> ui_;  // outlives the scenes: their widgets let go of it as they go
  std::vector<std::pair<std::string, SceneBuilder>> builders_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> loading_;      // built, waiting to activate
  std::shared_ptr<SceneLoad> pending_;  // the load in flight
};

// A scene singleton registers itself in `T::Instance` (a Ref<T>). Call in
// Awake: returns false, and destroys the component's object, when a live
// instance already exists.
template <class T>
bool ClaimInstance(T* self) {
  if (T::Instance && T::Instance.get() != self) {
    Destroy(&self->gameObject());
    return false;
  }
  T::Instance = Ref<T>(self);
  return true;
}

}  // namespace rf
