#pragma once
// The in-run HUD: a canvas with the Presentor, its widgets and the level-up
// card panel, laid out for a landscape screen (phone or desktop window). The
// bottom corners stay free for the on-screen sticks.
//
//   top left    health segments, dash charge; in the endless mode score, heat and combo
//   top centre  level and experience; boss health under it during a boss fight
//   top right   carried crystals, banked crystals, stage time, current gun and magazine
//   low centre  reload progress with the active-reload zone and its alert
#include "platform/object.h"
#include "platform/scene.h"

namespace rf {

class Presentor;

// Makes the HUD canvas in `scene` from the template "HUD"
// (content/templates/hud.json), hands the Presentor the widgets it mirrors
// to (found by name) and adds the card panel; returns the Presentor. Throws
// ContentError naming the file and every widget that is missing or wrong.
Presentor* BuildHud(Scene& scene);

}  // namespace rf
