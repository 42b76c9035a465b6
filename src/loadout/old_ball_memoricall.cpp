/*
 * Creates one shield object at the player's position on activation and destroys it on
 * deactivation. The shield handle is the only state and decides whether there is anything to
 * create or remove.
 */
#include "loadout/old_ball_memoricall.h"

#include "loadout/summon_strikes.h"
#include "platform/scene.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "player/power_template.h"

namespace rf {

void OldBallMemoricall::Tune(Tuner& t) { summons::TuneTemplateName(t, "shieldBallPrefab", shieldBallPrefab); }

void OldBallMemoricall::Initialize() {
  Memoricall::Initialize();
  shield = nullptr;
}

void OldBallMemoricall::OnMemoricallActivate() {
  Memoricall::OnMemoricallActivate();
  Scene* scene = runScene();
  Player* p = scene ? scene->FindObjectOfType<Player>() : nullptr;
  // A shield that still exists is kept, so activating twice does not stack a second one.
  if (!p || shield.get()) return;
  shield = InstantiateTurnedAsTemplate(shieldBallPrefab, p->gameObject().position(), nullptr, scene);
}

void OldBallMemoricall::OnMemoricallDeactivate() {
  if (GameObject* s = shield.get()) Destroy(s);
  shield = nullptr;
}

}  // namespace rf
