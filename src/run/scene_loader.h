#pragma once
// Switches between the "Menu" and "GamePlay" scenes behind a loading
// screen: fades the screen in over the old scene, loads the new one
// asynchronously, sets the requested time scale as the new scene becomes
// active, holds a moment and fades out over the new scene. One instance
// lives in the persistent scene (made from the "Scene Loader" template at
// start-up); every caller reaches it through SceneLoader::Load (which loads
// directly when there is none).
#include <memory>
#include <string>
#include <vector>

#include "platform/gui.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "run/run_parts.h"

namespace rf {

struct SceneLoad;
namespace gui {
class Label;
class FocusScope;
}  // namespace gui

class SceneLoader : public Component, public ISceneLoader {
  RF_COMPONENT(SceneLoader)
 public:
  static inline Ref<SceneLoader> Instance;
  // The template the game makes its loader from.
  static constexpr const char* kTemplateName = "Scene Loader";

  // Tuning values. The objects are named by their paths below the loader's object.
  std::string panel;        // the loading screen: an object with a gui::CanvasGroup
  float fadeTime = 1;       // fade-in seconds; the fade-out takes half
  std::string loadingIcon;  // the spinning icon
  float loadingIconRotateSpeed = 1000;
  float extraLoadngDelay = 1.5f;
  std::vector<std::string> tips;
  // When given, `tips` are these keys' texts (common/texts.h), read again
  // at each show, so that they follow a change of language.
  std::vector<std::string> tipKeys;
  std::string tipText;  // an object with a gui::Label

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;

  // Stops a load in progress and loads `SceneName` behind the loading
  // screen; `timeScale` is set as the new scene becomes active.
  void LoadSceneActivator(const std::string& SceneName, float timeScale);
  void LoadScene(const std::string& sceneName) override { LoadSceneActivator(sceneName, 1); }
  // A load (or its fade-out) is running.
  bool loading() const;

  // Loads through the running game's loader, or straight through the engine without one.
  static void Load(const std::string& sceneName, float timeScale = 1);

 private:
  // Finds the screen's widgets by name; throws ContentError naming the file and each missing one.
  void Wire();
  void ShowScreen(bool blockInput);
  void HideScreen();
  void ShowTip();
  Sequence LoadSequence(std::string sceneName, float timeScale);
  Sequence FadeOut();
  Sequence Spin();

  bool wired_ = false;
  Ref<GameObject> panel_, icon_;
  Ref<gui::CanvasGroup> group_;
  Ref<gui::Label> tip_;
  Ref<gui::FocusScope> focus_;
  std::shared_ptr<SceneLoad> load_;  // the scene load this loader asked for last
};

// The loading icon: a ring of dots, brightest at the head, drawn turned by
// its object's rotation (the loader turns the object).
class LoadingRing : public gui::Widget {
  RF_COMPONENT(LoadingRing)
 public:
  int dotCount = 10;
  float dotRadius = 7;  // canvas units, the head's; the tail's dots shrink
  Color color{1, 1, 1, 1};
  float tailAlpha = 0.15f;  // the last dot's share of the head's alpha

  LoadingRing() { raycastTarget = false; }
  void Tune(Tuner& t) override;
  void Paint(gui::Painter& p, const gui::PaintContext& c) override;
};

}  // namespace rf
