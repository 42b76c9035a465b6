/*
 * Adds a possible scroll and extra flowers to the crystal phantom's drops. SetUp takes the flower
 * count from the run controller, or 0 without one. OnDeath runs the inherited death first, then
 * places its own drops under xpParent.
 */
#include "enemies/golden_phantom.h"

#include "enemies/enemy_run.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/tuning.h"
#include "weapons/crystal_flower.h"
#include "weapons/drop_pools.h"
#include "weapons/scroll_holder.h"

namespace rf {

void GoldenPhantom::Tune(Tuner& t) {
  CrystalPhantom::Tune(t);
  t("scrollPrefab", scrollPrefab)("scrollDropChance", scrollDropChance, Range{0, 100});
}

void GoldenPhantom::SetUp() {
  CrystalPhantom::SetUp();
  specialFlowerDropCount = gameManager ? gameManager->GoldenEnemyFlowerDrop() : 0;
}

void GoldenPhantom::OnDeath() {
  CrystalPhantom::OnDeath();
  const Scroll* scroll = gameManager ? gameManager->CurrentStageScroll() : nullptr;
  // The roll comes first in the test, so a random number is drawn even when there is no scroll to
  // drop. A chance of 0 never passes, as no roll is below 0.
  if (scrollDropChance > static_cast<float>(Random::Range(0, 100)) && scroll && !scrollPrefab.empty()) {
    GameObject* o = Templates::Instantiate(scrollPrefab, gameObject().position(), 0, xpParent.get(), &scene());
    if (auto* holder = o->GetComponent<ScrollHolder>()) holder->SetScroll(*scroll);
  }
  DropPools* pools = poolManager.get();
  for (int i = 0; i < specialFlowerDropCount && pools; ++i)
    if (CrystalFlower* flower = pools->CrystalFlowerPool.Get()) {
      flower->gameObject().SetPosition(DropPosChoose());
      flower->gameObject().SetParent(xpParent.get(), true);
    }
}

}  // namespace rf
