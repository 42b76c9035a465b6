#include "ui/upgrade_ui_holder.h"

#include "platform/engine.h"
#include "platform/tuning.h"
#include "player/player_level_manager.h"
#include "player/upgrade_manager.h"

namespace rf {

void UpgradeUIHolder::Tune(Tuner& t) { t("effectTextColor", effectTextColor)("badEffectColor", badEffectColor); }

void UpgradeUIHolder::Start() {
  if (!levelManager) levelManager = scene().FindObjectOfType<PlayerLevelManager>(true);
}

void UpgradeUIHolder::Setup(Upgrade* u) {
  upgrade = u;
  effectLines.clear();
  titleText.clear();
  descriptionText.clear();
  if (!levelManager) levelManager = scene().FindObjectOfType<PlayerLevelManager>(true);
  if (!u) return;
  level = u->IsPublicUpgrade ? 0 : u->GetCurrentUpgradeLevelNumber() + 1;
  const UpgradeLevel* shown = u->GetCurrentUpgradeLevel();
  if (!shown) return;
  titleText = shown->name;
  descriptionText = shown->Description;
  icon = shown->Icon;
  for (const auto& e : shown->EffectsDescriptions)
    effectLines.push_back(EffectLine{e.Effect, e.BadEffect ? badEffectColor : effectTextColor, e.BigText});
}

void UpgradeUIHolder::OnClick() {
  Upgrade* u = upgrade.get();
  PlayerLevelManager* lm = levelManager.get();
  // A card counts once: a second press in the same frame (mouse and key),
  // or a press on a card of a row that was replaced, does nothing.
  if (!u || gameObject().destroying() || (lm && !lm->IsPanelOpen())) return;
  u->OnLevelUpgrade();
  if (lm) lm->OnSelectUpgrade();
  UpgradeManager::Instance().UpgradeAchived(u);
}

}  // namespace rf
