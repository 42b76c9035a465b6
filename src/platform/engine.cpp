#include "platform/engine.h"

#include "platform/backend.h"
#include "platform/gui.h"
#include "platform/gui_state.h"
#include "platform/hash.h"
#include "platform/http.h"
#include "platform/log.h"

namespace rf {
namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(uint64_t seed) : rng_(seed), showRng_(ShowRandom::SeedFor(seed)), ui_(std::make_unique<gui::UiState>()) {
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
    ShowRandom::SetCurrent(nullptr);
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
  ShowRandom::SetCurrent(&showRng_);
  Input::SetCurrent(&input_);
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  for (auto& [n, b] : builders_)
    if (n == name) {
      b = std::move(builder);
      return;
    }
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
  // Activate: the old scene goes, the new one wakes. The load and the built
  // scene are taken first, so a request made while the old scene goes or the
  // new one wakes is one of its own.
  std::shared_ptr<SceneLoad> load = std::move(pending_);
  std::unique_ptr<Scene> next = std::move(loading_);
  active_.reset();
  active_ = std::move(next);
  load->progress = 1.0f;
  load->isDone = true;
  if (load->onActivated) {
    float scale = clock_.timeScale;
    std::function<void()> activated = std::move(load->onActivated);  // called once, and what it holds let go
    activated();
    if (clock_.timeScale != scale) RescaleFrame();
  }
  active_->ResumeAwake();
}

void Engine::CancelSceneLoad(const std::shared_ptr<SceneLoad>& load) {
  if (!load || load != pending_) return;
  pending_->superseded = true;
  pending_.reset();
  loading_.reset();
}

// The frame's time was taken at the old scale; the fixed steps and updates
// still to come run at the new one.
void Engine::RescaleFrame() {
  float before = clock_.deltaTime;
  clock_.deltaTime = clock_.unscaledDeltaTime * clock_.timeScale;
  clock_.time += clock_.deltaTime - before;
  clock_.accumulator += clock_.deltaTime - before;
  if (clock_.accumulator < 0) clock_.accumulator = 0;
}

void Engine::DontDestroyOnLoad(GameObject* root) {
  if (!root || &root->scene() == persistent_.get()) return;
  root->scene().MoveRootTo(root, *persistent_);
}

template <class Fn>
void Engine::ForEachScene(Fn fn) {
  fn(*persistent_);
  fn(*active_);
}

// ---------------------------------------------------------------- the frame

// The whole frame, top to bottom. Each step is one call; the steps follow.
bool Engine::Frame(Backend& backend) {
  MakeCurrent();
  // Input poll: clear last frame's one-frame edges, read the devices.
  if (!backend.Poll(input_)) return false;
  // Input feed: the app's replay, bot or recording over the devices' input.
  FeedInput();
  // Time: the real seconds since the last frame, clamped and scaled, into the fixed-step accumulator.
  clock_.BeginFrame(backend.FrameSeconds());
  // Scene loads: build a requested scene, or make the built one active.
  AdvanceLoading();
  // Start of every component enabled since the last Start pass.
  RunStarts();
  // UI: the frame's pointers, keys and text to the widgets of every canvas.
  DispatchUi();
  // Fixed steps: as many as the accumulator holds.
  RunFixedSteps();
  // Update of every component and scene system, with the frame's scaled delta.
  RunUpdate();
  // Delayed calls whose time has come.
  RunDelayedCalls();
  // Sequences whose wait is over.
  ResumeSequences();
  // LateUpdate of every component and scene system (cameras follow what moved).
  RunLateUpdate();
  // Destruction: free what was destroyed during the frame.
  FlushDestroyed();
  // Render: draw the world and the widgets (headless: nothing).
  backend.Render(*this);
  // Pacing: wait out the rest of the frame at the target frame rate (headless: no wait).
  backend.Pace(clock_.targetFrameRate);
  return true;
}

void Engine::FeedInput() {
  if (feed_) feed_->Feed(*this, input_);
}

void Engine::RunStarts() {
  ForEachScene([](Scene& s) { s.RunStarts(); });
}

// Once a frame, before the fixed steps, so that what a widget does on a press
// is there for the whole frame. A frame without a canvas leaves the toolkit as it is.
void Engine::DispatchUi() {
  if (!ui_->canvases.empty()) gui::DispatchInput(*this, input_);
}

// Each step runs the components' FixedUpdate, then the scene systems (physics
// and its contacts), then Start of what the step made.
void Engine::RunFixedSteps() {
  while (clock_.TakeFixedStep()) {
    float dt = clock_.fixedDeltaTime;
    ForEachScene([dt](Scene& s) { s.FixedUpdate(dt); });
    RunStarts();
  }
}

void Engine::RunUpdate() {
  float dt = clock_.deltaTime;
  // Replies of the HTTP client that arrived since the last frame.
  Http::DeliverCompleted();
  ForEachScene([dt](Scene& s) { s.Update(dt); });
}

void Engine::RunDelayedCalls() { scheduler_.RunDueCalls(clock_.time); }

void Engine::ResumeSequences() { scheduler_.ResumeSequences(clock_.time, clock_.unscaledTime, clock_.frameCount); }

void Engine::RunLateUpdate() {
  float dt = clock_.deltaTime;
  ForEachScene([dt](Scene& s) { s.LateUpdate(dt); });
}

// OnDisable and OnDestroy run here for what was destroyed.
void Engine::FlushDestroyed() {
  ForEachScene([](Scene& s) { s.FlushDestroyed(); });
}

namespace {
// The devices of a frame run by hand: the input stays as the caller set it,
// the frame lasts what the caller says, nothing is drawn and nothing waits.
class NoDevices final : public Backend {
 public:
  explicit NoDevices(double frameSeconds) : frameSeconds_(frameSeconds) {}
  bool headless() const override { return true; }
  bool Poll(InputState&) override { return true; }
  double FrameSeconds() override { return frameSeconds_; }
  void Render(Engine&) override {}
  void Pace(int) override {}

 private:
  double frameSeconds_;
};
}  // namespace

void Engine::Frame(double realSeconds) {
  NoDevices devices(realSeconds);
  Frame(devices);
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
