#include "run/scene_loader.h"

#include <algorithm>
#include <cmath>

#include "common/texts.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/gui_focus.h"
#include "platform/gui_widgets.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "platform/widget_finder.h"

namespace rf {

void SceneLoader::Tune(Tuner& t) {
  t("panel", panel)("fadeTime", fadeTime, Range{0.001, 60})("loadingIcon", loadingIcon)(
      "loadingIconRotateSpeed", loadingIconRotateSpeed, Range{-1e5, 1e5})(
      "extraLoadngDelay", extraLoadngDelay, Range{0, 60})("tips", tips)("tipKeys", tipKeys)("tipText", tipText);
  if (!t.reading() || tipKeys.empty()) return;
  tips.clear();
  for (const std::string& key : tipKeys) {
    if (texts::Has(key))
      tips.push_back(texts::Get(key));
    else
      t.Fail("tipKeys", "the key \"" + key + "\" has no text in " + texts::FileOf(texts::Language()));
  }
}

void SceneLoader::Awake() {
  if (!ClaimInstance(this)) return;
  // It only shows: runs hash the same with or without it.
  gameObject().SetShowOnly(true);
  scene().engine().DontDestroyOnLoad(&gameObject());
}

void SceneLoader::Start() {
  if (Instance.get() != this) return;
  Wire();
  if (!loading()) HideScreen();
}

void SceneLoader::Wire() {
  if (wired_) return;
  WidgetFinder find(gameObject(), gameObject().name());
  auto* group = find.Widget<gui::CanvasGroup>("SceneLoader.panel (the loading screen)", panel);
  GameObject* icon = find.Object("SceneLoader.loadingIcon (the spinning loading icon)", loadingIcon);
  auto* tip = find.Widget<gui::Label>("SceneLoader.tipText (where the tip shows)", tipText);
  find.ThrowIfMissing();
  GameObject* p = &group->gameObject();
  panel_ = Ref<GameObject>(p);
  group_ = Ref<gui::CanvasGroup>(group);
  icon_ = Ref<GameObject>(icon);
  tip_ = Ref<gui::Label>(tip);
  focus_ = Ref<gui::FocusScope>(p->GetComponent<gui::FocusScope>());
  wired_ = true;
}

void SceneLoader::LoadSceneActivator(const std::string& SceneName, float timeScale) {
  Engine& engine = scene().engine();
  if (!engine.HasScene(SceneName)) {
    log::Error("scene loader: there is no scene named \"" + SceneName + "\" to load");
    return;
  }
  Wire();
  // Whatever the last request got to, its scene never activates now.
  engine.CancelSceneLoad(load_);
  load_.reset();
  StopSequence("fadeOut");
  StartSequence("load", LoadSequence(SceneName, timeScale));
}

bool SceneLoader::loading() const { return IsSequenceRunning("load") || IsSequenceRunning("fadeOut"); }

void SceneLoader::ShowScreen(bool blockInput) {
  if (GameObject* p = panel_.get()) {
    p->SetActive(true);
    // The loader outlives its scenes: its words follow a change of language.
    gui::RefreshTextKeys(*p);
  }
  for (size_t i = 0; i < tipKeys.size() && i < tips.size(); ++i)
    if (texts::Has(tipKeys[i])) tips[i] = texts::Get(tipKeys[i]);
  if (gui::CanvasGroup* g = group_.get()) g->blocksRaycasts = blockInput;
  // The screen takes the keyboard and gamepad only while it takes the pointers.
  if (gui::FocusScope* f = focus_.get()) f->SetEnabled(blockInput);
}

void SceneLoader::HideScreen() {
  if (gui::CanvasGroup* g = group_.get()) {
    g->alpha = 0;
    g->blocksRaycasts = false;
  }
  if (gui::FocusScope* f = focus_.get()) f->SetEnabled(false);
  if (GameObject* p = panel_.get()) p->SetActive(false);
}

// One of the tips, drawn on the show's own stream: which tip shows never moves a run.
void SceneLoader::ShowTip() {
  gui::Label* label = tip_.get();
  if (!label) return;
  label->text = tips.empty() ? std::string() : tips[ShowRandom::Range(0, static_cast<int>(tips.size()))];
}

// The steps run on real time; only the icon's spin follows the time scale.
Sequence SceneLoader::LoadSequence(std::string sceneName, float timeScale) {
  // Over the old scene, which still takes its input while the screen fades in.
  ShowScreen(false);
  ShowTip();
  StartSequence("spin", Spin());
  while (group_ && group_->alpha < 1) {
    group_->alpha = std::min(1.0f, group_->alpha + Time::unscaledDeltaTime() / fadeTime);
    co_await NextFrame();
  }
  // The old scene's last frames keep their time scale: the requested one is
  // set as the new scene becomes active, before anything of it wakes.
  std::shared_ptr<SceneLoad> load = scene().engine().LoadSceneAsync(sceneName);
  load->onActivated = [timeScale] { Time::SetTimeScale(timeScale); };
  load_ = load;
  while (load->progress < 0.9f && !load->superseded) co_await NextFrame();
  co_await WaitRealSeconds(0.2f);
  while (!load->isDone && !load->superseded) co_await NextFrame();
  // Over the new scene: nothing below takes the pointers until the screen has gone.
  ShowScreen(true);
  StopSequence("fadeOut");
  co_await WaitRealSeconds(extraLoadngDelay);
  StartSequence("fadeOut", FadeOut());
}

Sequence SceneLoader::FadeOut() {
  while (group_ && group_->alpha > 0) {
    group_->alpha = std::max(0.0f, group_->alpha - 2 * Time::unscaledDeltaTime() / fadeTime);
    co_await NextFrame();
  }
  StopSequence("spin");
  HideScreen();
}

// On scaled time: a paused game's icon stands still. The scale is read as
// it is now, so a pause set earlier in the frame already holds the icon.
Sequence SceneLoader::Spin() {
  for (;;) {
    float turn = loadingIconRotateSpeed * Time::unscaledDeltaTime() * Time::timeScale();
    if (GameObject* icon = icon_.get()) icon->SetLocalRotation(std::fmod(icon->localRotation() + turn, 360.0f));
    co_await NextFrame();
  }
}

void SceneLoader::Load(const std::string& sceneName, float timeScale) {
  if (Instance) {
    Instance->LoadSceneActivator(sceneName, timeScale);
    return;
  }
  if (!Engine::HasCurrent() || !Engine::Current().HasScene(sceneName)) return;
  Engine::Current().LoadSceneAsync(sceneName);
  Time::SetTimeScale(timeScale);
}

// ---------------------------------------------------------------- the icon

void LoadingRing::Tune(Tuner& t) {
  t("dotCount", dotCount, Range{1, 64})("dotRadius", dotRadius, Range{0, 1000})("color", color)(
      "tailAlpha", tailAlpha, Range{0, 1})("raycastTarget", raycastTarget);
}

// The head sits at the object's rotation (counter-clockwise on the screen,
// as in the world); the tail follows it round, fainter and smaller.
void LoadingRing::Paint(gui::Painter& p, const gui::PaintContext& c) {
  float head = dotRadius * c.scale;
  float ring = std::min(c.rect.width(), c.rect.height()) * 0.5f - head;
  if (ring <= 0 || dotCount <= 0) return;
  float turn = -gameObject().localRotation();
  for (int i = 0; i < dotCount; ++i) {
    float share = dotCount > 1 ? static_cast<float>(i) / static_cast<float>(dotCount - 1) : 0.0f;
    float angle = (turn + 360.0f * static_cast<float>(i) / static_cast<float>(dotCount)) * kDeg2Rad;
    Vec2 at{c.rect.center().x + ring * exact::Cos(angle), c.rect.center().y + ring * exact::Sin(angle)};
    Color dot = color.WithAlpha(color.a * c.alpha * LerpF(1.0f, tailAlpha, share));
    p.Disc(at, head * LerpF(1.0f, 0.55f, share), dot);
  }
}

}  // namespace rf
