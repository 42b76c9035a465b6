#pragma once
// One upgrade card of the level-up row: the upgrade's next level as title,
// description, icon and effect lines. Choosing it applies that level.
// The card panel (card_panel.h) draws the cards and routes input to them.
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/vec2.h"
#include "player/upgrade.h"

namespace rf {

class PlayerLevelManager;
class UpgradeIconView;
namespace gui {
class Button;
class Label;
}  // namespace gui

class UpgradeUIHolder : public Component {
  RF_COMPONENT(UpgradeUIHolder)
 public:
  struct EffectLine {
    std::string text;
    Color color;
    bool bigText = false;  // sized to its text
  };

  // Tuning values.
  Color effectTextColor = Color::Hex(0xeaf0ff);
  Color badEffectColor = Color::Hex(0xff5d73);

  // What the card shows.
  std::string titleText;
  std::string descriptionText;
  UpgradeIcon icon;
  std::vector<EffectLine> effectLines;
  int level = 0;  // the level the choice applies, from 1 (0 for a public upgrade's repeatable level)
  Ref<Upgrade> upgrade;
  Ref<PlayerLevelManager> levelManager;

  // The card's widgets (made by BuildUpgradeCard; a bare card has none).
  Ref<gui::Label> titleLabel, descriptionLabel, levelLabel, keyLabel;
  Ref<UpgradeIconView> iconView;
  Ref<GameObject> effectDescriptionsParent;  // one label per effect line is made under it
  Ref<gui::Button> button;                   // the first button among the card's children

  void Tune(Tuner& t) override;
  void Start() override;
  // Shows `upgrade`'s next level.
  void Setup(Upgrade* upgrade);
  // The card's button: applies the level, closes the panel, records the choice.
  void OnClick();
  // Shows the key that chooses this card ("" for none) and whether it is highlighted.
  void SetKeyHint(const std::string& key);
  void SetHighlighted(bool on);

 private:
  void ShowWidgets();
  bool listening_ = false;
};

}  // namespace rf
