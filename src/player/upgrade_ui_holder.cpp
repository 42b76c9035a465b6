/*
 * Shows one upgrade on a card and carries out its choice. Setup copies the next level's texts,
 * icon and effect lines into the card's own fields, and ShowWidgets passes them to whichever
 * widgets exist, so a bare card still works. Start connects the button to OnClick, which applies
 * the level, tells the level manager and records the choice in the catalogue.
 */
#include "player/upgrade_ui_holder.h"

#include "common/palette.h"
#include "common/texts.h"
#include "platform/engine.h"
#include "platform/gui_builder.h"
#include "platform/tuning.h"
#include "player/player_level_manager.h"
#include "player/upgrade_icon_view.h"
#include "player/upgrade_manager.h"

namespace rf {

void UpgradeUIHolder::Tune(Tuner& t) { t("effectTextColor", effectTextColor)("badEffectColor", badEffectColor); }

void UpgradeUIHolder::Start() {
  if (!levelManager) levelManager = scene().FindObjectOfType<PlayerLevelManager>(true);
  if (!button) button = gameObject().GetComponentInChildren<gui::Button>(true);
  // The flag keeps a repeated Start from adding a second listener, which would call OnClick twice
  // per press. It stays false while there is no button.
  if (gui::Button* b = button.get(); b && !listening_) {
    b->onClick.Add(this, [this] { OnClick(); });
    listening_ = true;
  }
}

void UpgradeUIHolder::Setup(Upgrade* u) {
  upgrade = u;
  // Cleared first, so a null or maximal upgrade does not leave the previous card's texts behind.
  effectLines.clear();
  titleText.clear();
  descriptionText.clear();
  level = 0;
  // Looked up here as well, so Setup does not depend on Start having run.
  if (!levelManager) levelManager = scene().FindObjectOfType<PlayerLevelManager>(true);
  if (u) {
    // The stored count is the index of the shown level, so the number is one higher: after two
    // levels the card says 3 and shows upgradeLevels[2].
    level = u->IsPublicUpgrade ? 0 : u->GetCurrentUpgradeLevelNumber() + 1;
    if (const UpgradeLevel* shown = u->GetCurrentUpgradeLevel()) {
      titleText = shown->name;
      descriptionText = shown->Description;
      icon = shown->Icon;
      // Colours are fixed at this point, so a later change to the tuning colours appears only
      // after another Setup.
      for (const auto& e : shown->EffectsDescriptions)
        effectLines.push_back(EffectLine{e.Effect, e.BadEffect ? badEffectColor : effectTextColor, e.BigText});
    }
  }
  ShowWidgets();
}

void UpgradeUIHolder::ShowWidgets() {
  if (gui::Label* l = titleLabel.get()) l->text = titleText;
  if (gui::Label* l = descriptionLabel.get()) l->text = descriptionText;
  if (gui::Label* l = levelLabel.get()) {
    Upgrade* u = upgrade.get();
    if (!u)
      l->text.clear();
    else if (u->IsPublicUpgrade)
      l->text = texts::Get("ui.card.repeatable");
    else
      texts::Format(l->text, texts::Get("ui.card.level"),
                    {std::to_string(level), std::to_string(u->upgradeLevels.size())});
  }
  if (UpgradeIconView* v = iconView.get()) v->icon = icon;
  if (GameObject* parent = effectDescriptionsParent.get()) {
    // Labels from the previous Setup are removed first, otherwise the lines would pile up.
    for (GameObject* child : parent->children()) Destroy(child);
    int i = 0;
    for (const EffectLine& line : effectLines) {
      // Big text gets a taller box and wraps; other lines stay single and low.
      float height = line.bigText ? 44.0f : 24.0f;
      auto* label = gui::AddLabel(parent, "Effect " + std::to_string(i++), line.text,
                                  {gui::Anchor::TopLeft, {}, {200, height}}, 17, gui::Align::Left);
      label->color = line.color;
      label->wrap = line.bigText;
    }
  }
}

void UpgradeUIHolder::SetKeyHint(const std::string& key) {
  if (gui::Label* l = keyLabel.get()) l->text = key;
}

void UpgradeUIHolder::SetHighlighted(bool on) {
  if (gui::Button* b = button.get()) b->outlineColor = on ? palette::kAccent : palette::kPanelBorder;
}

void UpgradeUIHolder::OnClick() {
  Upgrade* u = upgrade.get();
  PlayerLevelManager* lm = levelManager.get();
  // A card counts once: a second press in the same frame (mouse and key),
  // or a press on a card of a row that was replaced, does nothing.
  if (!u || gameObject().destroying() || (lm && !lm->IsPanelOpen())) return;
  // The level is applied before the level manager is told, while the panel still counts as open.
  // The local pointer carries the upgrade through to the record below, whatever happens to the
  // card's handle.
  u->OnLevelUpgrade();
  if (lm) lm->OnSelectUpgrade();
  UpgradeManager::Instance().UpgradeAchived(u);
}

}  // namespace rf
