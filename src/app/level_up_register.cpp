/*
 * Connects the level-up side to the run summary and to gameplay scenes. RegisterLevelUp adds a
 * callback that reads the active scene when the summary is made, and AddLevelUpToGamePlay equips a
 * scene under construction.
 */
#include "app/level_up_register.h"

#include "app/game.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/templates.h"
#include "player/player.h"
#include "player/player_level_manager.h"
#include "player/upgrade_manager.h"
#include "ui/hud.h"
#include "ui/presentor.h"

namespace rf {

// The static flag keeps a second call from adding the fields twice.
void RegisterLevelUp(Engine& /*engine*/) {
  static bool fieldsAdded = false;
  if (fieldsAdded) return;
  fieldsAdded = true;
  app::AddSummaryField([](Engine& e, Content::Value& j) {
    auto* levels = e.activeScene().FindObjectOfType<PlayerLevelManager>(true);
    // Without a level manager neither field is written.
    if (!levels) return;
    j["level"] = levels->currentLevel;
    // The upgrades chosen in this run, in order; a repeatable one once per choice.
    Content::Value list = Content::Value::MakeList();
    // With no upgrade manager, `upgrades` is still written, as an empty list.
    if (UpgradeManager::HasInstance())
      for (Upgrade* u : UpgradeManager::Instance().GetAquiredUpgrades())
        list.Append(u->IsPublicUpgrade ? u->UpgradeID
                                       : u->UpgradeID + " " + std::to_string(u->GetCurrentUpgradeLevelNumber()));
    j["upgrades"] = list;
  });
}

void AddLevelUpToGamePlay(Scene& scene) {
  if (Player* p = scene.FindObjectOfType<Player>(true)) AttachLevelManager(p->gameObject());
  // A scene that already has a Presentor keeps its HUD.
  if (!scene.FindObjectOfType<Presentor>(true)) BuildHud(scene);
}

}  // namespace rf
