#pragma once
// The stage banners of a run: a canvas (template "Stage Banners",
// content/templates/stage_banners.json) carrying StartWaveNotification and
// StageBonusNotification, which the run controller finds and calls. The
// canvas only shows, so it is left out of the state hash.
#include "platform/object.h"
#include "platform/scene.h"

namespace rf {

// Makes the banner canvas in `scene` and hands both banners their widgets,
// found by name. Throws ContentError naming the file and every widget or
// component that is missing or wrong.
GameObject* BuildStageBanners(Scene& scene);

}  // namespace rf
