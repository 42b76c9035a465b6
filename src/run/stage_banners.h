#pragma once
// The stage banners of a run: a canvas (template "Stage Banners",
// content/templates/stage_banners.json) carrying StartWaveNotification and
// StageBonusNotification, which the run controller finds and calls. The
// canvas only shows, so it is left out of the state hash.
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/sequence.h"

namespace rf {

namespace gui {
class CanvasGroup;
}  // namespace gui

// A banner's panel hidden at once, fully transparent (how each banner waits
// to be shown).
void HideBanner(gui::CanvasGroup* panel);
// A banner's way out: the panel's alpha from 1 to 0 over `seconds` of game
// time, then the panel hidden.
Sequence FadeOutBanner(Ref<gui::CanvasGroup> panel, float seconds);

// Makes the banner canvas in `scene` and hands both banners their widgets,
// found by name. Throws ContentError naming the file and every widget or
// component that is missing or wrong.
GameObject* BuildStageBanners(Scene& scene);

}  // namespace rf
