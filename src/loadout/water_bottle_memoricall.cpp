#include "loadout/water_bottle_memoricall.h"

#include "common/audio_player.h"
#include "common/pref_keys.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "run/run_opening.h"
#include "run/run_parts.h"

namespace rf {

void WaterBottleMemoricall::PlayDialogs() {
  Scene* scene = runScene();
  if (!scene || PlayerPrefs::GetInt(prefs::kIsEndingAquierd) == 1) return;
  Time::SetTimeScale(0);
  IDialogueManager* dialogue = Dialogue();
  if (dialogue) dialogue->ShowShadowCharacter();
  if (IAudioPlayer* audio = AudioPlayers::Find()) audio->StartEndingMusic();
  if (!dialogue) {
    StartEnding(scene);
    return;
  }
  dialogue->SetDialogs(dialogs, false, [this, scene] { StartEnding(scene); });
}

void WaterBottleMemoricall::StartEnding(Scene* scene) {
  if (runScene() != scene) return;  // the run is over already
  if (auto* ending = scene->FindObjectOfType<IEndingManager>(true)) {
    ending->StartEnding();
    return;
  }
  // A run built without an ending goes on, rather than standing still for ever.
  Time::SetTimeScale(1);
}

}  // namespace rf
