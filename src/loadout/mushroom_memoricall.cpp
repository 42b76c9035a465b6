/*
 * Counts shots from the player's guns and, at each full count, places a pooled lightning copy on
 * an enemy near the player. Activation finds the player, hooks OnFire to the guns and warms the
 * pool; each shot then runs OnFire, which calls Strike when the count is reached. Activation has
 * to come first, because Strike relies on the player, enemy parent and rotation it stores.
 */
#include "loadout/mushroom_memoricall.h"

#include "common/run_controller.h"
#include "loadout/lightning.h"
#include "loadout/summon_strikes.h"
#include "platform/copy_pools.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/tuning.h"
#include "player/player.h"
#include "weapons/weapon.h"

namespace rf {

void MushroomMemoricall::Tune(Tuner& t) {
  summons::TuneTemplateName(t, "lightningPrefab", lightningPrefab);
  t("bulletCountToLightning", bulletCountToLightning, Range{1, 100000})("enemySearchRadius", enemySearchRadius,
                                                                        Range{0, 1000});
}

// The guns, the player and the pool's copies all went with the old scene.
void MushroomMemoricall::Initialize() {
  Memoricall::Initialize();
  player = nullptr;
  enemyParent = nullptr;
  guns.clear();
  active = false;
  shotCounter = 0;
}

void MushroomMemoricall::OnMemoricallActivate() {
  Memoricall::OnMemoricallActivate();
  Scene* scene = runScene();
  // Drops listeners left by an earlier activation first; a gun hooked twice would count each shot
  // twice.
  Unsubscribe();
  player = scene ? scene->FindObjectOfType<Player>() : nullptr;
  Player* p = player.get();
  if (!p) return;
  auto* run = scene->FindObjectOfType<IRunController>();
  enemyParent = run ? run->GetEnemyParent() : nullptr;
  active = true;
  shotCounter = 0;
  for (Weapon* gun : p->GetAllWeapons()) {
    guns.emplace_back(gun);
    gun->OnFireEvent.Add(this, [this] { OnFire(); });
  }
  // Kept from activation, so Strike need not look the template up for each strike.
  templateRotation_ = Templates::RootRotation(Templates::Get(lightningPrefab));
  CopyPoolsOf(*scene).Prewarm(lightningPrefab, kPoolCapacity);
}

void MushroomMemoricall::OnMemoricallDeactivate() {
  active = false;
  Unsubscribe();
}

void MushroomMemoricall::Unsubscribe() {
  // A gun destroyed since activation gives null here and is passed over.
  for (Ref<Weapon>& gun : guns)
    if (Weapon* g = gun.get()) g->OnFireEvent.RemoveAll(this);
  guns.clear();
}

void MushroomMemoricall::OnFire() {
  if (!active) return;
  // With the default 10, shots 1 to 9 return here; the tenth sets the counter back to 0 and
  // strikes.
  if (++shotCounter < bulletCountToLightning) return;
  shotCounter = 0;
  Strike();
}

void MushroomMemoricall::Strike() {
  Scene* scene = runScene();
  Player* p = player.get();
  Vec2 at;
  // OnFire has already reset the counter, so with no enemy in range this strike is lost and a full
  // count must build up again.
  if (!scene || !p || !summons::RandomEnemyWithin(*scene, p->gameObject().position(), enemySearchRadius, found_, at))
    return;
  GameObject* o = CopyPoolsOf(*scene).Take(lightningPrefab, at, templateRotation_, enemyParent.get());
  if (auto* strike = o ? o->GetComponent<Lightning>() : nullptr) strike->Setup();
}

}  // namespace rf
