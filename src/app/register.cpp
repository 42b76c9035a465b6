// Every component type and scene of the game is registered here: each
// subsystem registers its own types, bottom layer first, then the
// executables' scenes and summary fields. Calling them from here means a
// static library never loses a registration to the linker.
#include "app/combat_summary.h"
#include "app/demo_overlay.h"
#include "app/demo_scene.h"
#include "app/game.h"
#include "app/gameplay_scene.h"
#include "app/horde_scene.h"
#include "app/level_up_register.h"
#include "app/menu_scene.h"
#include "bosses/bosses_register.h"
#include "common/palette.h"
#include "common/texts.h"
#include "enemies/enemies_register.h"
#include "loadout/loadout_register.h"
#include "meta/meta_register.h"
#include "meta/talents.h"
#include "online/server_connection.h"
#include "platform/platform_components.h"
#include "platform/render_data.h"
#include "player/player_register.h"
#include "run/run_register.h"
#include "ui/ui_register.h"
#include "weapons/weapons_register.h"

namespace rf::app {

void RegisterGame(Engine& engine) {
  // The look comes first: widgets and renderers take their colours and layers when they are made.
  palette::UseGamePalette();
  texts::UseForWidgets();  // before any template that names a text by key is read
  RegisterPlatformComponents();
  RegisterRenderComponents();
  SortingLayers::Load("Sorting Layers");
  RegisterWeapons();
  RegisterPlayer();
  RegisterEnemies();
  RegisterRun();
  ServerConnection::InstallRecordSubmitter();
  RegisterBosses();
  RegisterLoadout();
  RegisterMeta();
  RegisterTalents();
  RegisterUi();
  RegisterDemo(engine);
  RegisterDemoOverlay(engine);
  RegisterCombatSummary();
  RegisterGamePlay(engine);
  RegisterLevelUp(engine);
  RegisterHorde(engine);
  RegisterMenu(engine);
}

// The game starts at its menu.
std::string FirstScene() { return "Menu"; }

}  // namespace rf::app
