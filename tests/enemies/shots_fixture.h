#pragma once
// A quiet gameplay scene (one long stage of a plain enemy that never comes:
// its first spawn is far off) with the stand-in player standing still at
// the origin, for the tests of what enemies throw and leave behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../run/run_test_world.h"
#include "platform/collider.h"
#include "platform/content.h"
#include "platform/templates.h"

namespace rf::testing {

class ShotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.LoadQuietGamePlay(60, 100);
    world.player().invulnerableTime = 0;  // every hit counts
  }

  StandInPlayer& player() { return world.player(); }
  Vec2 home() { return player().gameObject().position(); }
  float damageTaken() { return player().maxHp - player().hp; }
  // The player's hitbox, to touch things with as the physics would.
  Collider& playerHitbox() { return *player().gameObject().Find("Hitbox")->GetComponent<Collider>(); }
  PoolManager& pools() { return world.pools(); }
  void MovePlayer(Vec2 to) { player().gameObject().SetPosition(to); }
  template <class T>
  int Count() {
    return static_cast<int>(world.scene().FindObjectsOfType<T>().size());
  }

  template <class T>
  T& Make(const char* templateName, Vec2 at) {
    GameObject* o = Templates::Instantiate(templateName, at, 0, nullptr, &world.scene());
    T* c = o->GetComponent<T>();
    EXPECT_NE(c, nullptr) << templateName;
    return *c;
  }

  // Instantiates a copy of a shipped template with one field of `type` changed; the ContentError's text.
  std::string ErrorOfChangedTemplate(const char* shipped, const char* type, const char* field, const Json& value) {
    Json j = Json::parse(Content::Load(shipped, "templates").Dump());
    std::string name = std::string("Changed ") + shipped;
    j["name"] = name;
    for (auto& c : j["components"])
      if (c["type"] == type) c[field] = value;
    Templates::Register(name, Content::Value::Parse(j.dump()), "content/templates/changed.json");
    try {
      Templates::Instantiate(name, {50, 50}, 0, nullptr, &world.scene());
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }

  RunWorld world;
};

}  // namespace rf::testing
