#pragma once
// A small run for the level-up tests: the real player (template "Player")
// with its guns and a level manager, the HUD, and helpers to step frames and
// to put a dummy enemy into the world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "common/damageable.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "player/player.h"
#include "player/player_level_manager.h"
#include "player/upgrade_manager.h"
#include "support/content_copy.h"
#include "support/frame_steps.h"
#include "ui/hud.h"
#include "ui/presentor.h"
#include "weapons/weapon.h"

namespace rf::testing_run {

// An enemy stand-in that records what is done to it.
class Target : public DamageableBase {
  RF_COMPONENT(Target)
 public:
  float damage = 0;
  int hits = 0;
  float lastForce = -1;
  Vec2 lastDirection;
  float frostPercent = 0, frostDuration = 0;
  void GetDamage(float amount, DamageType) override {
    damage += amount;
    ++hits;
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

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs_ = PrefStore::InMemory();
    PlayerPrefs::SetStore(prefs_.get());
    app::RegisterGame(engine);
    UpgradeManager::SetInstance(nullptr);  // the content's catalogue, fresh
    Time::SetTimeScale(1);
  }
  void TearDown() override {
    UpgradeManager::SetInstance(nullptr);
    PlayerPrefs::SetStore(nullptr);
  }

  Scene& scene() { return engine.activeScene(); }

  // The HUD (optional), the player with a level manager; runs their Start.
  void MakeRun(bool withHud = true) {
    if (withHud) hud = BuildHud(scene());
    GameObject* p = Templates::Instantiate("Player", {0, 0});
    player = p->GetComponent<Player>();
    levels = AttachLevelManager(*p);
    Step();
  }

  // Gives every carried gun these tuning values and starts it afresh.
  void SetGuns(float damage, int magazine, float reload = 2, float minWindow = 0.5f, float maxWindow = 1.0f) {
    for (Weapon* w : player->GetAllWeapons()) {
      w->initDamage = damage;
      w->initMagazineSize = magazine;
      w->initReloadTime = reload;
      w->initMinOverLoadTime = minWindow;
      w->initMaxOverLoadTime = maxWindow;
      w->InitializeVariables();
    }
  }

  // An enemy stand-in whose hitbox (tagged "Enemy Hitbox") sits at `at`.
  Target* MakeTarget(Vec2 at) {
    GameObject* root = scene().CreateObject("Target");
    root->SetPosition(at);
    auto* t = root->AddComponent<Target>();
    GameObject* hitbox = scene().CreateObject("Hitbox", root);
    hitbox->SetTag("Enemy Hitbox");
    auto* c = hitbox->AddComponent<CircleCollider>();
    c->radius = 0.3f;
    c->isTrigger = true;
    return t;
  }

  void Step(int frames = 1) { testing_support::Step(engine, frames); }
  // Steps until `done` holds, at most `maxFrames`; false when it never did.
  template <class F>
  bool StepUntil(F done, int maxFrames = 600) {
    return testing_support::StepUntil(engine, done, maxFrames);
  }

  testing::ContentCopy content_{testing_support::TestFolder("run-content-")};
  std::unique_ptr<PrefStore> prefs_;
  Engine engine{21};
  Presentor* hud = nullptr;
  Player* player = nullptr;
  PlayerLevelManager* levels = nullptr;
};

}  // namespace rf::testing_run
