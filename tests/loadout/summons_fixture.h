#pragma once
// The real gameplay scene (loadout_fixture.h) with the memoricalls that
// summon companions: each test makes its own memoricall of a kind, takes it
// through the slot panel as a player does, and puts enemy stand-ins (a
// damageable with a hitbox tagged "Enemy Hitbox" on the enemies' hitbox
// layer) where it wants them.
#include <string>
#include <vector>

#include "common/damageable.h"
#include "loadout_fixture.h"
#include "platform/layers.h"
#include "platform/physics.h"

namespace rf::testing_loadout {

// An enemy stand-in that records what it is dealt.
class Dummy : public DamageableBase {
  RF_COMPONENT(Dummy)
 public:
  float damage = 0;
  int hits = 0;
  DamageType lastType = DamageType::normal;
  float lastForce = -1;
  Vec2 lastDirection{9, 9};
  float frostPercent = 0, frostDuration = 0;
  void GetDamage(float amount, DamageType type) override {
    damage += amount;
    ++hits;
    lastType = type;
  }
  void GetKnockBack(float force, Vec2 direction) override {
    lastForce = force;
    lastDirection = direction;
  }
  void GetFrostEffect(float percent, float duration) override {
    frostPercent = percent;
    frostDuration = duration;
  }
};

class SummonsTest : public LoadoutTest {
 protected:
  // A fresh memoricall of `kind` for this test alone.
  Memoricall* Kind(const std::string& kind) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return Memoricalls::Make(std::string(info->test_suite_name()) + "-" + info->name() + "-" + kind, kind);
  }
  // Takes `kind` into a free slot (it activates) and lets a frame pass.
  Memoricall* Summon(const std::string& kind) {
    Memoricall* memo = Kind(kind);
    Take(memo);
    Step();
    return memo;
  }
  Vec2 PlayerAt() { return player().gameObject().position(); }
  // An enemy stand-in whose hitbox sits `offset` from the player.
  Dummy* MakeDummy(Vec2 offset) {
    GameObject* root = scene().CreateObject("Dummy");
    root->SetPosition(PlayerAt() + offset);
    auto* d = root->AddComponent<Dummy>();
    GameObject* hitbox = scene().CreateObject("Hitbox", root);
    hitbox->SetTag("Enemy Hitbox");
    auto* c = hitbox->AddComponent<CircleCollider>();
    c->radius = 0.3f;
    c->isTrigger = true;
    c->layer = Layers::NameToLayer("Enemy Hitbox");
    return d;
  }

 public:
  // Objects of type T in the scene, not being destroyed (idle pooled copies included).
  template <class T>
  int Count() {
    int n = 0;
    for (T* t : scene().FindObjectsOfType<T>(true))
      if (!t->gameObject().destroying()) ++n;
    return n;
  }
  template <class T>
  T* Find() {
    return scene().FindObjectOfType<T>();
  }
};

}  // namespace rf::testing_loadout
