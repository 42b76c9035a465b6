#pragma once
// The engine: one clock, one scheduler, one random stream, the input of the
// frame, and the scenes. Engine::Frame is the table of contents of a frame.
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

using SceneBuilder = std::function<void(Scene&)>;

// A scene load in flight. `progress` climbs to 0.9 once the scene is built
// and to 1 when it becomes the active scene (isDone).
struct SceneLoad {
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
  bool superseded = false;  // a newer request replaced this one before it activated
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
  InputState& input() { return input_; }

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
  Scene& activeScene() { return *active_; }
  // Holds the objects that survive scene changes.
  Scene& persistentScene() { return *persistent_; }
  // Moves a root object into the persistent scene.
  void DontDestroyOnLoad(GameObject* root);

  // Finds across the active and the persistent scene.
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    if (auto* t = active_->FindObjectOfType<T>(includeInactive)) return t;
    return persistent_->FindObjectOfType<T>(includeInactive);
  }
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    auto out = active_->FindObjectsOfType<T>(includeInactive);
    auto more = persistent_->FindObjectsOfType<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
    return out;
  }

  // One whole frame of `realSeconds` of real time.
  void Frame(double realSeconds);
  // Runs frames of 1/60 s until `seconds` of game time have passed or `frames` ran.
  void RunFrames(long long frames, double frameSeconds = 1.0 / 60.0);

  // A hash of the simulation: equal for equal seed and inputs.
  uint64_t StateHash() const;

  // Called once per frame after the scene passes (rendering hooks, tools).
  std::function<void()> onFrameEnd;

 private:
  void MakeCurrent();
  void AdvanceLoading();
  void ForEachScene(const std::function<void(Scene&)>& fn);

  Clock clock_;
  Scheduler scheduler_;
  Rng rng_;
  InputState input_;
  std::vector<std::pair<std::string, SceneBuilder>> builders_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> loading_;       // built, waiting to activate
  std::shared_ptr<SceneLoad> pending_;   // the load in flight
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
