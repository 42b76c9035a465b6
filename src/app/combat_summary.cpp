/*
 * Adds the fighting state of the active scene to the summary that Summary in game.cpp builds.
 * RegisterCombatSummary hands two callbacks to AddSummaryField; they run later, when a summary is
 * made, and look their objects up afresh in the scene active at that moment. A scene without a
 * player or an item manager leaves those keys out, while the experience and drone keys are written
 * either way.
 */
#include "app/combat_summary.h"

#include "app/game.h"
#include "common/memoricall.h"
#include "loadout/attacker_drone.h"
#include "loadout/defender_drone.h"
#include "loadout/healer_drone.h"
#include "loadout/mini_drone.h"
#include "loadout/player_item_manager.h"
#include "player/player.h"
#include "weapons/experience_counter.h"
#include "weapons/weapon.h"

namespace rf::app {

void RegisterCombatSummary() {
  static bool fieldsAdded = false;
  // The field list in game.cpp is static and only grows, so a second registration would run both
  // callbacks twice for each summary.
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
      // With no weapon in hand the key is left out, but "guns" below is still written, as an empty
      // list if nothing is carried.
      if (p->weapon) j["gun"] = p->weapon->WeaponID;
      // Every carried gun with its level, the one in hand marked.
      Content::Value guns = Content::Value::MakeList();
      for (const Weapon* w : p->weapons) {
        Content::Value gun = Content::Value::MakeObject();
        gun["id"] = w->WeaponID;
        gun["level"] = w->gunLevel;
        gun["active"] = w == p->weapon;
        guns.Append(std::move(gun));
      }
      j["guns"] = std::move(guns);
    }
    if (auto* items = s.FindObjectOfType<PlayerItemManager>(true)) {
      Content::Value slots = Content::Value::MakeObject();
      slots["unlocked"] = items->currentNumberUnlockedMemorical;
      slots["cells"] = items->maxNumberMemorical;
      Content::Value filled = Content::Value::MakeList();
      for (const Memoricall* m : items->memoricalls) filled.Append(Content::Value(m->MemoricallId));
      slots["filled"] = std::move(filled);
      j["slots"] = std::move(slots);
      j["memoricalls"] = static_cast<int>(items->memoricalls.size());
    }
    if (auto* xp = s.FindSystem<ExperienceCounter>()) {
      j["level_xp"] = xp->total;
      j["xp_orbs"] = xp->orbs;
    } else {
      // Zeros keep both keys present in a scene that has no counter.
      j["level_xp"] = 0;
      j["xp_orbs"] = 0;
    }
  });
  // The drones alive in the scene: bought ones still in service or flying
  // off, and the mini drones.
  AddSummaryField([](Engine& e, Content::Value& j) {
    Scene& s = e.activeScene();
    size_t alive = s.CountObjectsOfType<AttackerDrone>() + s.CountObjectsOfType<DefenderDrone>() +
                   s.CountObjectsOfType<HealerDrone>() + s.CountObjectsOfType<MiniDrone>();
    j["drones"] = static_cast<int>(alive);
  });
}

}  // namespace rf::app
