#pragma once
// Registers the HUD, the level-up card panel and the audio player and
// settings components, and the "Upgrade Card" template.
namespace rf {

void RegisterUi();

}  // namespace rf
