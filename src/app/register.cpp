// Every component type and scene of the game is registered here, one call
// per subsystem, so a static library never loses a registration to the linker.
#include "app/demo_overlay.h"
#include "app/demo_scene.h"
#include "app/combat_summary.h"
#include "app/game.h"
#include "app/gameplay_scene.h"
#include "app/horde_scene.h"
#include "app/level_up_register.h"
#include "common/palette.h"
#include "platform/platform_components.h"
#include "platform/render_data.h"
#include "run/camera_follow_with_shake.h"
#include "ui/audio_manager.h"
#include "ui/sound_bank.h"
#include "weapons/combat_register.h"

namespace rf::app {

void RegisterGame(Engine& engine) {
  // The look comes first: widgets and renderers take their colours and layers when they are made.
  palette::UseGamePalette();
  RegisterPlatformComponents();
  RegisterRenderComponents();
  SortingLayers::Load("Sorting Layers");
  RegisterDemo(engine);
  RegisterDemoOverlay(engine);
  RegisterCombat(engine);
  RegisterCombatSummary();
  RegisterGamePlay(engine);
  RegisterCameraFollow();
  RegisterSoundBank();
  RegisterAudioAndSettings();
  RegisterLevelUp(engine);
  RegisterHorde(engine);
}

// The run until the menu scene exists.
std::string FirstScene() { return "GamePlay"; }

}  // namespace rf::app
