#pragma once
// A real engine with the game's registrations, a fresh in-memory preference
// store and a chapter catalogue made from JSON, for the run's tests.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game.h"
#include "app/gameplay_scene.h"
#include "enemies/enemy.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/templates.h"
#include "run/chapter_manager.h"
#include "run/enemy_spawner.h"
#include "run/game_manager.h"
#include "run/pool_manager.h"
#include "support/content_copy.h"
#include "support/stand_in_player.h"

namespace rf::testing {

using Json = nlohmann::json;

// Catalogues are written here with the JSON library's literals and handed over as content.
inline Content::Value ToValue(const Json& j) { return Content::Value::Parse(j.dump()); }

inline Json Enemies(std::initializer_list<std::pair<const char*, float>> entries, float hp = 1) {
  Json list = Json::array();
  for (auto& [name, chance] : entries)
    list.push_back({{"EnemyObject", name}, {"SpawnChance", chance}, {"HpMultiplier", hp}});
  return list;
}
inline Json Arrangement(float duration, Json enemies, float initDelay, float targetDelay) {
  return {{"name", "a"},
          {"Duration", duration},
          {"ActiveEnemies", std::move(enemies)},
          {"InitSpawnDelay", initDelay},
          {"targetDelayEndOfArrange", targetDelay}};
}
inline Json StageJson(std::string name, Json arrangements, int finishBonus = 0, int perEnemy = 0) {
  return {{"name", std::move(name)},
          {"SpawnArrangments", std::move(arrangements)},
          {"FinishStageBonusCrystal", finishBonus},
          {"BonusCrystalPerEnemy", perEnemy}};
}
inline Json ChapterJson(std::string name, Json stages) {
  return {{"name", std::move(name)}, {"PersianName", "x"}, {"stages", std::move(stages)}};
}
// One chapter with one short stage of the plain test enemy, and small endless pools.
inline Json SmallCatalogue() {
  Json stage = StageJson("s", Json::array({Arrangement(2, Enemies({{"Test Enemy", 100}}), 0.5f, 0.5f)}));
  Json pool = Json::array({stage});
  return {{"Chapters", Json::array({ChapterJson("One", Json::array({stage, stage}))})},
          {"InfinityWarSection",
           {{"EasyStages", pool}, {"NormalStages", pool}, {"HardStages", pool}, {"NightmareStages", pool}}}};
}

class RunWorld {
 public:
  explicit RunWorld(uint64_t seed = 1)
      : content_(testing_support::TestFolder("run-world-" + std::to_string(Made()++) + "-")),
        prefs_(PrefStore::InMemory()),
        engine_(seed) {
    PlayerPrefs::SetStore(prefs_.get());
    app::RegisterGame(engine_);
    RegisterStandInPlayer();
    // A plain enemy: body, agent, crowd circle and a child hitbox, no drops unless asked.
    Templates::Register("Test Enemy", Content::Value::Parse(R"({
      "name": "Test Enemy",
      "components": [
        { "type": "Enemy", "initHP": 10, "moveSpeed": 2, "initCrystalDropChance": 0, "initWeaponDropChance": 0,
          "initHealingItemDropChance": 0, "initMemoricallDropChance": 0, "xpSpawnRate": -1 },
        { "type": "Rigidbody", "linearDamping": 5 },
        { "type": "NavAgent", "speed": 2 },
        { "type": "CircleCollider", "radius": 0.3 } ],
      "children": [ { "name": "Hitbox", "tag": "Enemy Hitbox",
                      "components": [ { "type": "CircleCollider", "isTrigger": true, "radius": 0.35 } ] } ] })"));
    SetCatalogue(SmallCatalogue());
    // The gameplay scene with the stand-in player, whose figures the tests read.
    engine_.RegisterScene("GamePlay With Stand-In",
                          [](Scene& s) { app::BuildGamePlayScene(s, app::GamePlayOptions{BuildStandInPlayer}); });
  }
  ~RunWorld() {
    engine_.LoadScene("Demo");  // the run's objects go while the store is still there
    ChapterManager::SetInstance(nullptr);
    PlayerPrefs::SetStore(nullptr);
  }

  Engine& engine() { return engine_; }
  Scene& scene() { return engine_.activeScene(); }
  ChapterManager& catalogue() { return ChapterManager::Instance(); }
  // The catalogue `j`, its texts given inline (ContentCopy::TakeTexts).
  void SetCatalogue(const Json& j) {
    ChapterManager::SetInstance(ChapterManager::FromJson(ToValue(content_.TakeTexts(j)), "test catalogue"));
  }
  const ContentCopy& content() const { return content_; }

  // The real gameplay scene with the stand-in player, loaded at once.
  void LoadGamePlay() { engine_.LoadScene("GamePlay With Stand-In"); }
  // The same with one long stage whose first enemy is `firstSpawnSeconds`
  // off (none comes in a test) and the stand-in standing still, hurting
  // nobody; one frame played. For tests that place their own enemies.
  void LoadQuietGamePlay(float stageSeconds, float firstSpawnSeconds) {
    Json quiet = SmallCatalogue();
    quiet["Chapters"][0]["stages"] =
        Json::array({StageJson("s", Json::array({Arrangement(stageSeconds, Enemies({{"Test Enemy", 100}}),
                                                             firstSpawnSeconds, firstSpawnSeconds)}))});
    SetCatalogue(quiet);
    LoadGamePlay();
    player().pulseDamage = 0;
    player().driftRadius = 0;
    Frames(1);
  }
  GameManager& gm() { return *scene().FindObjectOfType<GameManager>(true); }
  EnemySpawner& spawner() { return *scene().FindObjectOfType<EnemySpawner>(true); }
  PoolManager& pools() { return *scene().FindObjectOfType<PoolManager>(true); }
  StandInPlayer& player() { return *scene().FindObjectOfType<StandInPlayer>(true); }

  void Frames(int n) { engine_.RunFrames(n); }
  void Seconds(double s) { engine_.RunFrames(static_cast<long long>(s * 60 + 0.5)); }
  // Runs frames until `pred` holds or `maxSeconds` of frames ran; whether it held.
  template <class P>
  bool RunUntil(P pred, double maxSeconds) {
    for (long long i = 0, n = static_cast<long long>(maxSeconds * 60); i < n; ++i) {
      if (pred()) return true;
      engine_.Frame(1.0 / 60);
    }
    return pred();
  }

  // A plain test enemy made at `at` (hp 10 x factor), as the spawner makes one.
  Enemy& SpawnEnemy(Vec2 at, float hpFactor = 1) {
    GameObject* o = Templates::Instantiate("Test Enemy", at, 0, nullptr, &scene());
    Enemy* e = o->GetComponent<Enemy>();
    e->InitializeHP(hpFactor);
    return *e;
  }

 private:
  // Worlds made in this test so far: each has a content copy of its own.
  static int& Made() {
    static int made = 0;
    return made;
  }
  ContentCopy content_;
  std::unique_ptr<PrefStore> prefs_;
  Engine engine_;
};

}  // namespace rf::testing
