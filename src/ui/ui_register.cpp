#include "ui/ui_register.h"

#include "platform/templates.h"
#include "ui/audio_manager.h"
#include "ui/card_panel.h"
#include "ui/presentor.h"
#include "ui/sound_bank.h"
#include "ui/ui_effects.h"

namespace rf {

void RegisterUi() {
  Components::Register<Presentor>();
  Components::Register<UpgradeCardPanel>();
  RegisterAudioAndSettings();
  RegisterSoundBank();
  RegisterUiEffects();
  Templates::Register("Upgrade Card", [](GameObject& root) { BuildUpgradeCard(root); });
}

}  // namespace rf
