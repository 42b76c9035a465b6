/*
 * Makes an enemy split into children when it dies. InitializeHP keeps the multiplier for them, and
 * OnDeath creates each child where ChildPosition puts it and passes the multiplier on.
 */
#include "enemies/spliter_little_phantom.h"

#include <algorithm>

#include "common/camera_rig.h"
#include "enemies/enemy_run.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/tuning.h"

namespace rf {

void SpliterLittlePhantom::Tune(Tuner& t) {
  Enemy::Tune(t);
  // The circle is divided by the number of children: at least one.
  t("enemyChildPrefab", enemyChildPrefab)("numberOfChild", numberOfChild, Range{1, 64})(
      "spawnRadius", spawnRadius, Range{0, 100})("arenaMargin", arenaMargin, Range{0, 10})("splitSound", splitSound);
}

void SpliterLittlePhantom::InitializeHP(float HPMultyPlier) {
  Enemy::InitializeHP(HPMultyPlier);
  healthMultyplier = HPMultyPlier;
}

Vec2 SpliterLittlePhantom::ChildPosition(int i, int startAngle) const {
  // Whole-number division: 3 children stand 120 degrees apart, while 7 stand 51 apart with a last
  // gap of 54.
  int step = 360 / std::max(numberOfChild, 1);
  Vec2 local = Vec2::FromAngleDeg(static_cast<float>(startAngle + step * i)) * spawnRadius;
  // Mirrored before the phantom's rotation is applied; afterwards it would flip about the world's
  // axis instead of the phantom's own.
  if (facingLeft) local.x = -local.x;
  Vec2 at = gameObject().position() + local.Rotated(gameObject().rotation());
  return InsideArena(scene(), at, arenaMargin);
}

void SpliterLittlePhantom::OnDeath() {
  if (!enemyChildPrefab.empty() && Templates::Exists(enemyChildPrefab)) {
    // One turn for all the children: a draw for each would spoil their even spacing.
    int a = Random::Range(0, 90);
    GameObject* parent = gameManager ? gameManager->GetEnemyParent() : nullptr;
    for (int i = 0; i < numberOfChild; ++i) {
      GameObject* child = Templates::Instantiate(enemyChildPrefab, ChildPosition(i, a), 0, parent, &scene());
      if (auto* e = child->GetComponent<Enemy>()) e->InitializeHP(healthMultyplier);
    }
    PlaySFX(splitSound);
  }
  Enemy::OnDeath();
}

}  // namespace rf
