// The memoricall kinds and summons the loadout registers: their tuning
// values keep to their ranges, and content outside one is refused with the
// file and the field named.
#include "loadout/loadout_register.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/content_value.h"
#include "platform/templates.h"
#include "run/chapter_manager.h"
#include "thrown_summons_fixture.h"

namespace rf::testing_loadout {
namespace {

// Feeds bad values into content and expects a ContentError whose text leads back to the file and
// the field. The first test puts them in a memoricall record's tuning, where loading the chapter
// manager must throw. The second puts them in a component of a template, where registering goes
// through and making an object from it must throw. Both walk a table and report a row that is
// accepted by failing without stopping, so one run shows all such rows.
TEST_F(ThrownSummonsTest, AKindsTuningOutsideItsRangeIsRefusedNamingTheFileAndField) {
  struct Case {
    const char* kind;
    const char* tuning;
    const char* says;
  };
  // The bombPrefab row gives a string and not a number out of range, and must be refused with the
  // same kind of message.
  const Case cases[] = {
      {"PaintCanMemoricall", R"({"spawnChance": 101})", "MemoricallRecords[0].Tuning.spawnChance"},
      {"PaintCanMemoricall", R"({"spawnChance": -1})", "MemoricallRecords[0].Tuning.spawnChance"},
      {"PineFruitMemoricall", R"({"bombPrefab": "Pine Fruit"})", "MemoricallRecords[0].Tuning.bombPrefab"},
      {"ScarecrowMemoricall", R"({"spawnDelay": 0})", "MemoricallRecords[0].Tuning.spawnDelay"},
      {"ScarecrowMemoricall", R"({"spawnRadius": -2})", "MemoricallRecords[0].Tuning.spawnRadius"},
      {"VillageSoilMemoricall", R"({"distanceNeedToFlower": 0})", "MemoricallRecords[0].Tuning.distanceNeedToFlower"},
  };
  for (const Case& c : cases) {
    // The line breaks inside the raw string are plain JSON whitespace. Rows of one kind share an
    // id, such as range-PaintCanMemoricall, but each is parsed as a document of its own.
    std::string json = R"({"Chapters": [ {"name": "c", "Memoricalls": [], "stages": [ {"name": "s",
        "SpawnArrangments": [ {"name": "a", "Duration": 10, "ActiveEnemies": []} ]} ]} ],
        "MemoricallRecords": [ {"MemoricallId": "range-)" +
                       std::string(c.kind) + R"(", "Kind": ")" + c.kind + R"(", "Tuning": )" + c.tuning + "} ]}";
    try {
      ChapterManager::FromJson(Content::Value::Parse(json), "content/chapter_manager.json");
      ADD_FAILURE() << "accepted: " << c.kind << " " << c.tuning;
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("content/chapter_manager.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

TEST_F(ThrownSummonsTest, ASummonsFieldOutsideItsRangeIsRefusedNamingTheTemplateAndField) {
  struct Case {
    const char* type;
    const char* field;
    double value;
  };
  const Case cases[] = {
      {"PaintCan", "flyDuration", -1},
      {"PaintCan", "explosionRadius", 1000},
      {"PineFruit", "waitAfterLanding", -1},
      {"PineFruit", "explosionRange", -3},
      {"Scarecrow", "effectChargeTime", 0},
      {"Scarecrow", "weaknessDamageEffectPercent", -40},
      {"AttackerRose", "projectileCount", 1e4},
      {"AttackerRose", "growTime", 0},
      {"AttackerRoseProjectile", "projectileBlastRadius", -1},
  };
  // Needed before the loop, as Instantiate is handed the run's scene.
  StartRun();
  int n = 0;
  for (const Case& c : cases) {
    // The counter gives each row its own template name, so no row can pick up the template of an
    // earlier one.
    std::string name = "Out Of Range " + std::to_string(n++);
    // std::to_string writes a double with six decimals, so 1e4 becomes 10000.000000, which is
    // still valid JSON.
    std::string json = std::string(R"({"name": ")") + name + R"(", "components": [ {"type": ")" + c.type + R"(", ")" +
                       c.field + R"(": )" + std::to_string(c.value) + "} ]}";
    // Outside the try block on purpose of the check: an error thrown here would fail the test,
    // since the value is to be refused on instantiation.
    Templates::Register(name, Content::Value::Parse(json), "content/templates/out_of_range.json");
    try {
      Templates::Instantiate(name, {}, 0, nullptr, &scene());
      ADD_FAILURE() << "accepted: " << c.type << "." << c.field << " = " << c.value;
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("out_of_range.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace rf::testing_loadout
