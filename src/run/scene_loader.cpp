#include "run/scene_loader.h"

#include "platform/engine.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {

void SceneLoader::Tune(Tuner& t) {
  t("panel", panel)("fadeTime", fadeTime, Range{0.001, 60})("loadingIcon", loadingIcon)(
      "loadingIconRotateSpeed", loadingIconRotateSpeed, Range{-1e5, 1e5})(
      "extraLoadngDelay", extraLoadngDelay, Range{0, 60})("tips", tips)("tipText", tipText);
}

void SceneLoader::Awake() {
  if (!ClaimInstance(this)) return;
  Engine::Current().DontDestroyOnLoad(&gameObject());
}

void SceneLoader::Start() {}

// Placeholder: loads at once (the loading screen replaces it).
void SceneLoader::LoadSceneActivator(const std::string& SceneName, float timeScale) {
  Engine::Current().LoadSceneAsync(SceneName);
  Time::SetTimeScale(timeScale);
}

bool SceneLoader::loading() const { return false; }

void SceneLoader::Load(const std::string& sceneName, float timeScale) {
  if (Instance) {
    Instance->LoadSceneActivator(sceneName, timeScale);
    return;
  }
  if (!Engine::HasCurrent() || !Engine::Current().HasScene(sceneName)) return;
  Engine::Current().LoadSceneAsync(sceneName);
  Time::SetTimeScale(timeScale);
}

}  // namespace rf
