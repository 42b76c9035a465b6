#pragma once
// The memoricalls' summons in the real "GamePlay" scene: the loadout
// fixture's run, memoricalls of the real kinds under ids of the test's own,
// and targets beside the summons that note every hit they take.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/damageable.h"
#include "common/memoricall.h"
#include "loadout_fixture.h"
#include "platform/collider.h"
#include "platform/copy_pools.h"
#include "platform/physics.h"
#include "platform/render_data.h"

namespace rf::testing_loadout {

// Something a blast can hurt, noting each call it gets.
class SummonTarget : public DamageableBase {
  RF_COMPONENT(SummonTarget)
 public:
  struct Hit {
    float amount;
    DamageType type;
  };
  std::vector<Hit> hits;
  std::vector<std::pair<float, Vec2>> knocks;
  std::vector<std::pair<float, float>> burns;
  void GetDamage(float amount, DamageType type) override { hits.push_back({amount, type}); }
  void GetKnockBack(float force, Vec2 direction) override { knocks.emplace_back(force, direction); }
  void GetFireDamage(float dps, float duration) override { burns.emplace_back(dps, duration); }
};

class ThrownSummonsTest : public LoadoutTest {
 protected:
  // A memoricall of the kind `kind` under an id of this test's own, taken
  // from a holder into a free slot (so it is activated as in play).
  Memoricall* TakeKind(const std::string& kind) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string id = std::string(info->test_suite_name()) + "-" + info->name() + "-" + kind;
    Memoricall* m = Memoricalls::Make(id, kind);
    EXPECT_NE(m, nullptr) << kind << " is not a registered kind";
    Take(m);
    return m;
  }
  // A summon's template copied from the scene's pools, as its memoricall makes it.
  template <class T>
  T* Summon(const char* templateName, Vec2 at) {
    GameObject* o = CopyPoolsOf(scene()).Take(templateName, at);
    T* t = o->GetComponent<T>();
    EXPECT_NE(t, nullptr) << templateName;
    return t;
  }
  // A target at `at` with a child hitbox tagged "Enemy Hitbox".
  SummonTarget* MakeTarget(Vec2 at) {
    GameObject* root = scene().CreateObject("Target");
    root->SetPosition(at);
    auto* t = root->AddComponent<SummonTarget>();
    GameObject* hb = scene().CreateObject("Hitbox", root);
    hb->SetTag("Enemy Hitbox");
    auto* c = hb->AddComponent<CircleCollider>();
    c->isTrigger = true;
    c->radius = 0.3f;
    return t;
  }
  // Steps until `done` holds, at most `maxFrames`; false when it never did.
  template <class F>
  bool StepUntil(F done, int maxFrames = 600) {
    return testing_support::StepUntil(engine, done, maxFrames);
  }
  // The colour of the sprite on the child `path` of `o`.
  static Color SpriteColor(GameObject& o, const char* path) {
    GameObject* child = o.Find(path);
    auto* r = child ? child->GetComponent<SpriteRenderer>() : nullptr;
    EXPECT_NE(r, nullptr) << path;
    return r ? r->color : Color{};
  }
  Vec2 PlayerAt() { return player().gameObject().position(); }
};

}  // namespace rf::testing_loadout
