#pragma once
// The free crystal menu, a screen of the "Menu" scene: one-time crystal
// gifts. A gift not yet taken shows its crystals ("+N"); taking it adds them
// to the bank and marks it taken (gift ID + "IS_AQUIRED"), both in one write
// to the store, for ever: a gift taken shows as taken after any restart, and
// any non-zero stored value counts as taken.
#include <string>
#include <vector>

#include "platform/gui.h"
#include "platform/gui_widgets.h"
#include "ui/progress_screen.h"

namespace rf {

class FreeCrystalMenu : public ProgressScreen {
  RF_COMPONENT(FreeCrystalMenu)
 public:
  static constexpr const char* IS_AQUIRED = "IS_AQUIRED";
  struct FreeCrystalProperties {
    std::string ID;
    Ref<gui::Button> Button;
    Ref<gui::Label> CrystalNumberText;
    Ref<GameObject> CrystalNumberObj;   // shown while the gift is open
    Ref<GameObject> CrystalAquiredObj;  // shown once taken
    int CrystalNumber = 0;
  };
  std::vector<FreeCrystalProperties> freeCrystals;

  void Start() override;
  void UpdateCrystalCondition(const FreeCrystalProperties& crystal);
  static bool CrystalAquired(const std::string& id);
  static void SetCrystalAquired(const std::string& id);
  void OnClickCrystalButton(const FreeCrystalProperties& crystal);
  void AddCrystal(int number);
};

void RegisterFreeCrystalMenu();

}  // namespace rf
