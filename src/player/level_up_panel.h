#pragma once
// Where the level manager deals its cards: the level-up panel that it shows
// and hides, and the row the cards are made under. The HUD's card panel
// (ui/card_panel.h) implements it; without one the level manager makes a
// bare panel of its own (headless play, tests).
namespace rf {

class GameObject;

class ILevelUpPanel {
 public:
  virtual ~ILevelUpPanel() = default;
  virtual GameObject* LevelUpPanelObject() const = 0;
  virtual GameObject* CardRow() const = 0;
};

}  // namespace rf
