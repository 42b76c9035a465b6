/*
 * Makes an enemy leave a mine behind when it dies. The mine's damage to enemies is scaled along
 * with the hit points, kept in currentMineDamage and handed over in OnDeath.
 */
#include "enemies/mine_phantom.h"

#include "enemies/enemy_explosive_mine.h"
#include "enemies/enemy_run.h"
#include "platform/copy_pools.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/tuning.h"

namespace rf {

void MinePhantom::Tune(Tuner& t) {
  Enemy::Tune(t);
  t("minePrefab", minePrefab)("minePlayerDamage", minePlayerDamage, Range{0, 1e6})(
      "initMineEnemiesDamage", initMineEnemiesDamage, Range{0, 1e6});
}

void MinePhantom::Awake() {
  Enemy::Awake();
  currentMineDamage = initMineEnemiesDamage;
}

void MinePhantom::InitializeHP(float HPMultyPlier) {
  Enemy::InitializeHP(HPMultyPlier);
  // Scaled from the initial value, so a repeated call does not compound: 20 at a multiplier of 1.5
  // gives 30 each time.
  currentMineDamage = initMineEnemiesDamage * HPMultyPlier;
}

// The mine first (from the scene's pool), where the phantom stands, among the run's enemies; then the death.
void MinePhantom::OnDeath() {
  if (!minePrefab.empty()) {
    GameObject* parent = gameManager ? gameManager->GetEnemyParent() : nullptr;
    GameObject* o = CopyPoolsOf(scene()).Take(minePrefab, gameObject().position(), 0, parent);
    // Only the damage to enemies carries the multiplier; the damage to the player goes over as
    // tuned.
    if (auto* mine = o->GetComponent<EnemyExplosiveMine>()) mine->Setup(currentMineDamage, minePlayerDamage);
  }
  Enemy::OnDeath();
}

}  // namespace rf
