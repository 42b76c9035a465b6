#pragma once
// A small world for the combat tests: a real engine and scene, the game's
// component types and content, an in-memory preference store, and targets
// that record what hits them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/game.h"
#include "common/damageable.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/templates.h"
#include "player/player.h"
#include "weapons/weapon.h"

namespace rf::testing {

// Something a gun can hurt, writing down every call it gets.
class Target : public DamageableBase {
  RF_COMPONENT(Target)
 public:
  struct Hit {
    float amount;
    DamageType type;
  };
  std::vector<Hit> hits;
  std::vector<std::pair<float, Vec2>> knocks;
  std::vector<std::pair<float, float>> burns;
  std::vector<std::string> order;  // "knock", "damage", "fire"
  void GetDamage(float amount, DamageType type) override {
    hits.push_back({amount, type});
    order.push_back("damage");
  }
  void GetKnockBack(float force, Vec2 direction) override {
    knocks.emplace_back(force, direction);
    order.push_back("knock");
  }
  void GetFireDamage(float dps, float duration) override {
    burns.emplace_back(dps, duration);
    order.push_back("fire");
  }
};

class CombatWorld : public ::testing::Test {
 protected:
  CombatWorld() {
    PlayerPrefs::SetStore(prefs_.get());
    app::RegisterGame(engine);  // every component type of the game, for its templates
  }
  ~CombatWorld() override { PlayerPrefs::SetStore(nullptr); }

  Scene& scene() { return engine.activeScene(); }
  void Frames(int n, double dt = 1.0 / 60.0) { engine.RunFrames(n, dt); }

  // A target at `at` with a child hitbox tagged "Enemy Hitbox".
  Target* MakeTarget(Vec2 at, Collider** hitbox = nullptr) {
    GameObject* root = scene().CreateObject("Target");
    root->SetPosition(at);
    root->AddComponent<Rigidbody>()->SetBodyType(BodyType::Kinematic);
    auto* t = root->AddComponent<Target>();
    GameObject* hb = scene().CreateObject("Hitbox", root);
    hb->SetTag("Enemy Hitbox");
    auto* c = hb->AddComponent<CircleCollider>();
    c->isTrigger = true;
    c->radius = 0.3f;
    if (hitbox) *hitbox = c;
    return t;
  }

  // A gun made in code (no player), tuned before it wakes.
  Weapon* MakeGun(const std::function<void(Weapon&)>& tune = {}, GameObject* parent = nullptr) {
    scene().SuspendAwake();
    GameObject* g = scene().CreateObject("Gun", parent);
    scene().CreateObject("FirePos", g);
    scene().CreateObject("Sprite", g);
    auto* w = g->AddComponent<Weapon>();
    w->WeaponID = "TestGun";
    w->projectile = "Bullet";
    if (tune) tune(*w);
    scene().ResumeAwake();
    return w;
  }

  Player* MakePlayer(Vec2 at = {}) {
    GameObject* o = Templates::Instantiate("Player", at, 0, nullptr, &scene());
    return o->GetComponent<Player>();
  }

  Engine engine{7};

 private:
  std::unique_ptr<PrefStore> prefs_ = PrefStore::InMemory();
};

}  // namespace rf::testing
