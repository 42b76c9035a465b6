/*
 * Enters the UI's component types in Components and its object builders in Templates through one
 * straight run of calls. Some types are registered here directly, while the audio, sound bank,
 * effects, shop, talent, collection, crystal and ending parts are entered through register
 * functions of their own. A template pairs a name with a function that is given a root object to
 * build on.
 */
#include "ui/ui_register.h"

#include "platform/templates.h"
#include "ui/audio_manager.h"
#include "ui/card_panel.h"
#include "ui/chapter_theme_view.h"
#include "ui/collection_menu.h"
#include "ui/dialogue_manager.h"
#include "ui/ending_manager.h"
#include "ui/free_crystal_menu.h"
#include "ui/gun_shop.h"
#include "ui/leaderboard_menu.h"
#include "ui/loser_menu.h"
#include "ui/options.h"
#include "ui/pause_menu.h"
#include "ui/presentor.h"
#include "ui/register_menu.h"
#include "ui/sound_bank.h"
#include "ui/start_cut_scene.h"
#include "ui/start_menu.h"
#include "ui/talent_menu.h"
#include "ui/tutorial_manager.h"
#include "ui/ui_effects.h"

namespace rf {

// There are no conditions and no result, so a caller can't tell from this function whether an
// entry was accepted.
void RegisterUi() {
  Components::Register<Presentor>();
  Components::Register<RegisterMenu>();
  Components::Register<LeaderBoardMenu>();
  Components::Register<LeaderBoardPlacement>();
  Components::Register<UpgradeCardPanel>();
  Components::Register<PauseMenu>();
  Components::Register<PauseMenuUpgradeHplder>();
  Components::Register<LoserMenu>();
  RegisterAudioAndSettings();
  RegisterSoundBank();
  RegisterUiEffects();
  Components::Register<StartMenu>();
  Components::Register<Options>();
  Components::Register<ResolutionSetter>();
  Components::Register<ChapterThemeView>();
  // The name is a literal here, so code asking for this template has to spell it exactly the same.
  // The lambda captures nothing and so depends on no local of this function.
  Templates::Register("Upgrade Card", [](GameObject& root) { BuildUpgradeCard(root); });
  RegisterGunShop();
  RegisterTalentMenu();
  RegisterCollectionMenu();
  RegisterFreeCrystalMenu();
  RegisterEndingManager();
  // Dialogues, tutorial pages and the opening cut-scene.
  Components::Register<DialogueManager>();
  Components::Register<TutorialManager>();
  Components::Register<TutorialPicture>();
  Components::Register<StartCutScene>();
  Components::Register<CutScenePicture>();
  // These three names come from constants of the classes themselves, so registration and lookup
  // can share one spelling.
  Templates::Register(DialogueManager::kTemplate, [](GameObject& root) { BuildDialogueManager(root); });
  Templates::Register(TutorialManager::kTemplate, [](GameObject& root) { BuildTutorialManager(root); });
  Templates::Register(StartCutScene::kTemplate, [](GameObject& root) { BuildStartCutScene(root); });
}

}  // namespace rf
