#pragma once
// Switches between the "Menu" and "GamePlay" scenes behind a loading
// screen: fades the screen in over the old scene, loads the new one
// asynchronously, sets the requested time scale once the new scene is
// active, holds a moment and fades out over the new scene. One instance
// lives in the persistent scene; every caller reaches it through
// SceneLoader::Load (which loads directly when there is none).
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "run/run_parts.h"

namespace rf {

class SceneLoader : public Component, public ISceneLoader {
  RF_COMPONENT(SceneLoader)
 public:
  static inline Ref<SceneLoader> Instance;

  // Tuning values.
  std::string panel;        // the loading screen: an object with a gui::CanvasGroup
  float fadeTime = 1;       // fade-in seconds; the fade-out takes half
  std::string loadingIcon;  // the spinning icon
  float loadingIconRotateSpeed = 1000;
  float extraLoadngDelay = 1.5f;
  std::vector<std::string> tips;
  std::string tipText;  // an object with a gui::Label

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;

  // Stops a load in progress and loads `SceneName`; `timeScale` is set once it is active.
  void LoadSceneActivator(const std::string& SceneName, float timeScale);
  void LoadScene(const std::string& sceneName) override { LoadSceneActivator(sceneName, 1); }
  // A load (or its fade-out) is running.
  bool loading() const;

  // Loads through the running game's loader, or straight through the engine without one.
  static void Load(const std::string& sceneName, float timeScale = 1);
};

}  // namespace rf
