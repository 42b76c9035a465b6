#include "enemies/enemy_blast.h"

#include <algorithm>
#include <vector>

#include "common/damageable.h"
#include "common/tags.h"
#include "platform/collider.h"
#include "platform/copy_pools.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "player/player_link.h"
#include "weapons/run_links.h"

namespace rf {
namespace {
// One pair of lists per blast in progress: a blast can kill an enemy whose
// own blast runs inside it. The lists keep their room from blast to blast.
struct BlastLists {
  std::vector<Collider*> reached;
  std::vector<const IDamageable*> hurt;
};
std::vector<BlastLists>& ListStack() {
  static std::vector<BlastLists> stack;
  return stack;
}
size_t blastDepth = 0;
}  // namespace

void AreaBlast(Scene& scene, Vec2 center, const BlastFigures& figures, IDamageable* source) {
  links::CameraShake(scene, figures.shakeStrength, figures.shakeDuration);
  if (!figures.flash.empty() && Templates::Exists(figures.flash)) {
    GameObject* fx = CopyPoolsOf(scene).Take(figures.flash, center);
    Vec2 s = fx->localScale();  // as made: a copy taken again starts from its template's scale
    fx->SetLocalScale({s.x * figures.radius, s.y * figures.radius});
  }
  std::vector<BlastLists>& stack = ListStack();
  if (stack.size() <= blastDepth) stack.emplace_back();
  size_t depth = blastDepth++;
  Physics::OverlapCircle(scene, center, figures.radius, stack[depth].reached);
  stack[depth].hurt.clear();
  if (source) {
    stack[depth].hurt.push_back(source);
    source->GetDamage(figures.enemyDamage, DamageType::explosive);
    source->GetKnockBack(figures.knockback, {});
  }
  bool playerHurt = false;
  // Indexed: a nested blast may grow the stack and move the lists.
  for (size_t i = 0; i < stack[depth].reached.size(); ++i) {
    Collider* c = stack[depth].reached[i];
    GameObject* parent = c->gameObject().parent();
    if (c->CompareTag(tags::kPlayerHitbox)) {
      if (!playerHurt) playerHurt = PlayerLink::DamagePlayer(parent, figures.playerDamage);
      continue;
    }
    if (!c->CompareTag(tags::kEnemyHitbox)) continue;
    IDamageable* target = DamageableOn(parent);
    std::vector<const IDamageable*>& hurt = ListStack()[depth].hurt;
    if (!target || std::find(hurt.begin(), hurt.end(), target) != hurt.end()) continue;
    hurt.push_back(target);
    Vec2 away = (c->gameObject().position() - center).Normalized();
    target->GetDamage(figures.enemyDamage, DamageType::explosive);
    target->GetKnockBack(figures.knockback, away);
  }
  --blastDepth;
}

}  // namespace rf
