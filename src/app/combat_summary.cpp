#include "app/combat_summary.h"

#include "app/game.h"
#include "player/player.h"
#include "weapons/experience_counter.h"
#include "weapons/weapon.h"

namespace rf::app {

void RegisterCombatSummary() {
  static bool fieldsAdded = false;
  if (fieldsAdded) return;
  fieldsAdded = true;
  AddSummaryField([](Engine& e, Content::Value& j) {
    Scene& s = e.activeScene();
    if (Player* p = s.FindObjectOfType<Player>(true)) {
      j["player_hp"] = p->hp;
      j["player_max_hp"] = p->currentMaxHP;
      j["player_dead"] = p->dead;
      Vec2 at = p->gameObject().position();
      j["player_pos"] = Content::Value::MakeList({at.x, at.y});
      if (p->weapon) j["gun"] = p->weapon->WeaponID;
    }
    if (auto* xp = s.FindSystem<ExperienceCounter>()) {
      j["level_xp"] = xp->total;
      j["xp_orbs"] = xp->orbs;
    } else {
      j["level_xp"] = 0;
      j["xp_orbs"] = 0;
    }
  });
}

}  // namespace rf::app
