#pragma once
// The choice of an ending, in the "GamePlay" scene: opened when the ending
// memoricall's dialogue is over (IEndingManager::StartEnding). The player
// picks one of the endings, which is shown and recorded ("IS_ENDING_AQUIERD"
// and ending ID + "AQUIERD", in one write, so the ending memoricall's
// dialogue never plays again); accepting it ends the run as the portal
// does, with the run's crystals banked. The run holds still while the
// choice is open.
#include <string>
#include <vector>

#include "platform/gui.h"
#include "platform/gui_widgets.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "run/run_parts.h"

namespace rf {

class EndingManager : public Component, public IEndingManager {
  RF_COMPONENT(EndingManager)
 public:
  static constexpr const char* IS_ENDING_AQUIERD = "IS_ENDING_AQUIERD";
  static constexpr const char* kTemplate = "Ending Manager";
  struct Ending {
    std::string name;
    std::string EndingID;
    Ref<gui::Button> button;
    Ref<GameObject> EndingImage;
  };
  Ref<GameObject> choicePanel, endingShowPanel;
  Ref<gui::Button> acceptEndingButton;
  std::vector<Ending> Endings;
  float fadeSpeed = 1;

  // The one of the gameplay scene (null outside it).
  static EndingManager* instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void StartEnding() override;
  void OnClickEndingButton(const Ending& ending);
  void ShowEnding(const Ending& ending);
  void AcceptEndingButton();
  void SetDeafultCondision();
  // The ending chosen in this scene ("" before a choice).
  const std::string& chosen() const { return chosen_; }

 private:
  std::string chosen_;
};

void RegisterEndingManager();

}  // namespace rf
