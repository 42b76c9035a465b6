/*
 * Plays the opening scene as one timed sequence over a picture drawn in code. ActivateCutScene
 * takes the hold and starts Play, which drives the caption, the missile's fall, the two volumes
 * and the white fade, then releases the hold and calls the continuation. Play writes the picture's
 * fall value and Paint turns it into the missile's position. Waits and fades use real or unscaled
 * time, so a changed time scale does not alter the pace; in all it takes about 21 seconds.
 * BuildStartCutScene makes the hidden widgets and hands them over.
 */
#include "ui/start_cut_scene.h"

#include <cmath>

#include "common/audio_player.h"
#include "common/palette.h"
#include "common/pref_keys.h"
#include "common/texts.h"
#include "platform/gui_builder.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "ui/ui_effects.h"

namespace rf {

void CutScenePicture::Paint(gui::Painter& p, const gui::PaintContext& c) {
  const Rect& r = c.rect;
  float w = r.width(), h = r.height();
  p.Box(r, Color::Hex(0x05070e).WithAlpha(c.alpha), 0);
  // Stars at fixed places (a small hash of the index), and the town's roofs along the bottom.
  for (int i = 0; i < 40; ++i) {
    // Multiples of an irrational number modulo 1 scatter evenly and come out the same each frame,
    // so the stars do not flicker. Star 1 is at 0.618 of the width and 0.414 of the height; y
    // stays in the upper 55 percent.
    float x = std::fmod(i * 0.6180339f, 1.0f), y = std::fmod(i * 0.4142135f, 0.55f);
    p.Disc({r.min.x + x * w, r.min.y + y * h}, 1.2f * c.scale, palette::kText.WithAlpha(0.5f * c.alpha));
  }
  for (int i = 0; i < 14; ++i) {
    // Roof heights vary from 12 to 22 percent of the picture.
    float x0 = r.min.x + w * i / 14.0f, top = r.max.y - h * (0.12f + 0.1f * std::fmod(i * 0.7548776f, 1.0f));
    p.Box({{x0, top}, {x0 + w / 14.0f - 2 * c.scale, r.max.y}}, palette::kGridMinor.WithAlpha(c.alpha), 0);
    p.Box(Rect::FromCenter({x0 + w / 28.0f, top + 12 * c.scale}, {6 * c.scale, 8 * c.scale}),
          palette::kCrystal.WithAlpha(0.6f * c.alpha), 0);
  }
  // A negative fall means the missile has not been launched.
  if (fall < 0) return;
  // The missile: a streak from the upper left toward the roofs, its glow growing.
  float f = std::min(fall, 1.0f);
  Vec2 from{r.min.x + w * 0.15f, r.min.y}, to{r.min.x + w * 0.62f, r.max.y - h * 0.2f};
  Vec2 at = from + (to - from) * f;
  // The tail trails back along the path: the first disc is 2 percent behind with radius 5, and the
  // sixth has shrunk to 0.
  for (int i = 1; i <= 6; ++i)
    p.Disc(at - (to - from) * (0.02f * i), (6 - i) * c.scale, palette::kEnemyAlt.WithAlpha(0.5f * c.alpha));
  p.Disc(at, 6 * c.scale, palette::kShot.WithAlpha(c.alpha));
  // Radius grows with the square of f: 7.5 percent of the height at half way, 30 percent at
  // impact.
  p.Disc(to, h * 0.3f * f * f, palette::kDanger.WithAlpha(0.15f * f * c.alpha));
}

void StartCutScene::Tune(Tuner& t) {
  t("peopleSound", peopleSound)("missleSound", missleSound)("captionText", captionText)("secondCaptionText",
                                                                                        secondCaptionText);
}

void StartCutScene::Start() {
  texts::Require({captionText, secondCaptionText});
  crowdVolume = 0;
  effectsVolume = 0;
}

// A scene destroyed midway never reaches the Release at the end of Play, so the hold is given up
// here.
void StartCutScene::OnDestroy() { hold_.Drop(); }

float StartCutScene::Sfx() { return PlayerPrefs::GetFloat(prefs::kSfxVolume); }

void StartCutScene::SetGroupAlpha(GameObject* o, float alpha) {
  if (!o) return;
  // Activates the object even at alpha 0, which is how the sections built inactive come into view.
  o->SetActive(true);
  if (auto* g = o->GetComponent<gui::CanvasGroup>()) g->alpha = alpha;
}

void StartCutScene::ActivateCutScene(Then then) {
  hold_.Take();
  playing = true;
  StartSequence("CutScene", Play(std::move(then)));
}

// The continuation is taken by value so that it lives in the coroutine's frame across the waits.
Sequence StartCutScene::Play(Then then) {
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(3, panel.get(), 1, true, true);
  if (GameObject* o = colorScreen.get()) o->SetActive(true);
  gui::Label* caption = text.get();
  if (caption) {
    caption->text = texts::Get(captionText);
    caption->gameObject().SetActive(true);
    caption->color.a = 0;
  }
  co_await WaitRealSeconds{1};
  // The caption comes up out of the dark while the crowd grows louder.
  for (float t = 0; t < 1; t += Time::unscaledDeltaTime() / 5) {
    // Over these five seconds the caption stays invisible for the first one, then rises to about
    // 0.8.
    if (caption) caption->color.a = std::max(0.0f, t - 0.2f);
    // The setting is read every frame, so a change of volume is heard during the fade.
    crowdVolume = t * Sfx();
    co_await NextFrame();
  }
  if (IAudioPlayer* audio = AudioPlayers::Find()) audio->sfxPlayer(missleSound, 0.7f);
  // The missile falls while its whistle plays.
  double fallStart = Time::unscaledTime();
  for (;;) {
    float f = static_cast<float>((Time::unscaledTime() - fallStart) / 6.3);
    // Set before the test below, so the last value is at least 1 and Paint, which clamps it, shows
    // the impact.
    if (CutScenePicture* pic = picture.get()) pic->fall = f;
    if (f >= 1) break;
    co_await NextFrame();
  }
  if (caption) caption->gameObject().SetActive(false);
  SetGroupAlpha(seconSection.get(), 1);
  for (float t = 1; t > 0; t -= Time::unscaledDeltaTime() * 0.5f) {
    crowdVolume = t * Sfx();
    co_await NextFrame();
  }
  // The loop ends with the volume last set slightly above 0, so silence is set explicitly.
  crowdVolume = 0;
  for (float t = 1; t > 0; t -= Time::unscaledDeltaTime() / 3) {
    effectsVolume = t * Sfx();
    co_await NextFrame();
  }
  effectsVolume = 0;
  for (float t = 0; t < 1; t += Time::unscaledDeltaTime() * 0.5f) {
    SetGroupAlpha(whiteSceen.get(), t);
    co_await NextFrame();
  }
  SetGroupAlpha(whiteSceen.get(), 1);
  co_await WaitRealSeconds{1};
  for (const Ref<GameObject>* o : {&colorScreen, &seconSection})
    if (GameObject* g = o->get()) g->SetActive(false);
  if (caption) caption->gameObject().SetActive(false);
  PanelTransition::Of(scene()).ManualOnlyFadeActivation(3, panel.get(), 0, false, true);
  co_await WaitRealSeconds{1};
  playing = false;
  ++cutScenesPlayed;
  // Released before the continuation runs, so that one starts without this scene's hold.
  hold_.Release();
  if (then) then();
}

void BuildStartCutScene(GameObject& root) {
  using namespace gui;
  root.AddComponent<Canvas>()->sortingOrder = 70;
  auto* cs = root.AddComponent<StartCutScene>();
  GameObject* panel = AddPanel(&root, "Cut Scene Panel", {Anchor::Stretch, {0, 0}, {0, 0}}, {0, 0, 0, 1});
  panel->GetComponent<CanvasGroup>()->alpha = 0;
  GameObject* screen = AddNode(panel, "Color Screen", {Anchor::Stretch, {0, 0}, {0, 0}});
  cs->picture = screen->AddComponent<CutScenePicture>();
  auto* caption = AddLabel(panel, "Text", "", {Anchor::Bottom, {0, -120}, {1000, 90}}, 30);
  caption->wrap = true;
  caption->shadow = true;
  GameObject* second = AddNode(panel, "Second Section", {Anchor::Stretch, {0, 0}, {0, 0}});
  second->AddComponent<CanvasGroup>()->alpha = 0;
  auto* line =
      AddLabel(second, "Second Text", texts::Get(cs->secondCaptionText), {Anchor::Center, {0, 0}, {1000, 120}}, 34);
  line->wrap = true;
  line->bold = true;
  second->SetActive(false);
  GameObject* white = AddNode(panel, "White Screen", {Anchor::Stretch, {0, 0}, {0, 0}});
  AddImage(white, "White", {Anchor::Stretch, {0, 0}, {0, 0}}, {1, 1, 1, 1})->cornerRadius = 0;
  white->AddComponent<CanvasGroup>()->alpha = 0;
  white->SetActive(false);
  // The children are set up first and the whole panel is then hidden until Play fades it in.
  panel->SetActive(false);
  cs->panel = panel;
  cs->colorScreen = screen;
  cs->text = caption;
  cs->seconSection = second;
  cs->whiteSceen = white;
}

}  // namespace rf
