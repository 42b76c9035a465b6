#include "platform/engine.h"

#include "platform/hash.h"
#include "platform/log.h"

namespace rf {
namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(uint64_t seed) : rng_(seed) {
  MakeCurrent();
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", this);
  active_ = std::make_unique<Scene>("Empty", this);
}

Engine::~Engine() {
  MakeCurrent();
  loading_.reset();
  active_.reset();
  persistent_.reset();
  scheduler_.Clear();
  if (currentEngine == this) {
    currentEngine = nullptr;
    Time::SetCurrent(nullptr);
    Scheduler::SetCurrent(nullptr);
    Random::SetCurrent(nullptr);
    Input::SetCurrent(nullptr);
  }
}

Engine& Engine::Current() { return *currentEngine; }
bool Engine::HasCurrent() { return currentEngine != nullptr; }

void Engine::MakeCurrent() {
  currentEngine = this;
  Time::SetCurrent(&clock_);
  Scheduler::SetCurrent(&scheduler_);
  Random::SetCurrent(&rng_);
  Input::SetCurrent(&input_);
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  for (auto& [n, b] : builders_)
    if (n == name) { b = std::move(builder); return; }
  builders_.emplace_back(std::move(name), std::move(builder));
}

bool Engine::HasScene(const std::string& name) const {
  for (auto& [n, b] : builders_)
    if (n == name) return true;
  return false;
}

const SceneBuilder* Engine::FindSceneBuilder(const std::string& name) const {
  for (auto& [n, b] : builders_)
    if (n == name) return &b;
  return nullptr;
}

std::vector<std::string> Engine::SceneNames() const {
  std::vector<std::string> out;
  for (auto& [n, b] : builders_) out.push_back(n);
  return out;
}

bool Engine::LoadScene(const std::string& name) {
  MakeCurrent();
  const SceneBuilder* builder = nullptr;
  for (auto& [n, b] : builders_)
    if (n == name) builder = &b;
  if (!builder) {
    log::Error("no scene named \"" + name + "\"");
    return false;
  }
  if (pending_) pending_->superseded = true;
  pending_.reset();
  loading_.reset();
  active_.reset();  // old scene's objects get OnDisable and OnDestroy
  active_ = std::make_unique<Scene>(name, this);
  active_->SuspendAwake();
  (*builder)(*active_);
  active_->ResumeAwake();
  return true;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->sceneName = name;
  if (!HasScene(name)) {
    log::Error("no scene named \"" + name + "\"");
    load->superseded = true;
    return load;
  }
  if (pending_) pending_->superseded = true;
  loading_.reset();  // a built scene that never activated goes without hooks
  pending_ = load;
  return load;
}

void Engine::AdvanceLoading() {
  if (!pending_) return;
  if (!loading_) {
    // Build this frame; awake is held back until activation.
    for (auto& [n, b] : builders_)
      if (n == pending_->sceneName) {
        loading_ = std::make_unique<Scene>(n, this);
        loading_->SuspendAwake();
        b(*loading_);
      }
    pending_->progress = 0.9f;
    return;
  }
  // Activate: the old scene goes, the new one wakes.
  active_.reset();
  active_ = std::move(loading_);
  active_->ResumeAwake();
  pending_->progress = 1.0f;
  pending_->isDone = true;
  pending_.reset();
}

void Engine::DontDestroyOnLoad(GameObject* root) {
  if (!root || &root->scene() == persistent_.get()) return;
  root->scene().MoveRootTo(root, *persistent_);
}

void Engine::ForEachScene(const std::function<void(Scene&)>& fn) {
  fn(*persistent_);
  fn(*active_);
}

// The frame, in order.
void Engine::Frame(double realSeconds) {
  MakeCurrent();
  clock_.BeginFrame(realSeconds);               // 1. time: clamp, scale
  AdvanceLoading();                             // 2. asynchronous scene loads
  ForEachScene([](Scene& s) { s.RunStarts(); });  // 3. Start of everything new
  while (clock_.TakeFixedStep()) {              // 4. fixed steps: components, physics, contacts
    float dt = clock_.fixedDeltaTime;
    ForEachScene([dt](Scene& s) { s.FixedUpdate(dt); });
    ForEachScene([](Scene& s) { s.RunStarts(); });
  }
  float dt = clock_.deltaTime;
  ForEachScene([dt](Scene& s) { s.Update(dt); });                           // 5. Update
  scheduler_.RunDueCalls(clock_.time);                                        // 6. delayed calls
  scheduler_.ResumeSequences(clock_.time, clock_.unscaledTime, clock_.frameCount);  // 7. sequences
  ForEachScene([dt](Scene& s) { s.LateUpdate(dt); });                       // 8. LateUpdate
  ForEachScene([](Scene& s) { s.FlushDestroyed(); });                       // 9. deferred destruction
  if (onFrameEnd) onFrameEnd();                                               // 10. render / tools
}

void Engine::RunFrames(long long frames, double frameSeconds) {
  for (long long i = 0; i < frames; ++i) Frame(frameSeconds);
}

uint64_t Engine::StateHash() const {
  StateHasher h;
  h.Add(clock_.time);
  h.Add(static_cast<uint64_t>(clock_.frameCount));
  h.Add(rng_.StateHash());
  persistent_->HashState(h);
  active_->HashState(h);
  return h.value();
}

}  // namespace rf
