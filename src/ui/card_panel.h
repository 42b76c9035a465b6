#pragma once
// The level-up panel of the HUD: a row of upgrade cards over the paused game
// and the refresh button. The level manager deals the cards (as objects made
// from the "Upgrade Card" template under `row`) and shows and hides `panel`;
// this component turns the player's input into choices:
//   - mouse and touch: a click or tap on a card (each card is a button);
//   - keyboard: Choice1..Choice4 (the keys 1, 2, 3, 4) choose that card;
//   - keyboard or gamepad: MoveLeft / MoveRight (or the stick) move the
//     highlight over the cards and the refresh button, Confirm chooses.
// When more level-ups wait, the subtitle says how many rows are still to
// come; each new row starts without a highlight.
// Headless (the bot, tests) the same choice is PlayerLevelManager::ChooseCard(i).
#include <string>

#include "platform/gui.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "player/level_up_panel.h"
#include "player/upgrade.h"
#include "player/upgrade_icon_view.h"

namespace rf {

class PlayerLevelManager;
class UpgradeUIHolder;
namespace gui {
class Button;
class Label;
}  // namespace gui

class UpgradeCardPanel : public Component, public ILevelUpPanel {
  RF_COMPONENT(UpgradeCardPanel)
 public:
  Ref<GameObject> panel;  // the level-up panel (shown while a choice is open)
  Ref<GameObject> row;    // the card row
  Ref<gui::Button> refreshBtn;
  Ref<GameObject> freeText, priceText;
  Ref<gui::Label> priceLabel;
  Ref<gui::Label> hintLabel;
  Ref<gui::Label> subtitleLabel;  // "Choose an upgrade", and the rows still to come

  // The highlighted entry for keys and gamepad: a card index, or the number
  // of cards for the refresh button; -1 before the first move.
  int selected = -1;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  PlayerLevelManager* levelManager() const { return levelManager_.get(); }
  GameObject* LevelUpPanelObject() const override { return panel.get(); }
  GameObject* CardRow() const override { return row.get(); }

 private:
  void Move(int step);
  void ConfirmSelected();
  Ref<PlayerLevelManager> levelManager_;
  void ShowRowsToCome(int waiting);
  bool stickHeld_ = false;
  bool wasOpen_ = false;
  int seenOffer_ = -1;     // the level manager's OffersDealt when last drawn
  int shownWaiting_ = -1;  // the waiting choices the subtitle tells of
};

// Makes the widget tree of one card on `root` (the "Upgrade Card" template).
void BuildUpgradeCard(GameObject& root);
// Makes the level-up panel under `canvas`; returns the panel component.
UpgradeCardPanel* BuildUpgradeCardPanel(GameObject* canvas);

}  // namespace rf
