// The memoricall kinds that change the player's or the guns' numbers, all
// together: each one taken and put away again leaves every stat bit for bit
// as it was, and each one starts the next run afresh whatever it was doing
// when the last run ended.
#include "loadout/loadout_register.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <utility>

#include "loadout/aid_kit_memoricall.h"
#include "loadout/dried_flower_memoricall.h"
#include "loadout/friends_pencil_memoricall.h"
#include "loadout/mud_coin_memoricall.h"
#include "loadout/pumice_necklace_memoricall.h"
#include "loadout/shovel_memoricall.h"
#include "memoricall_kind_fixture.h"
#include "platform/content_value.h"

namespace rf::testing_loadout {
namespace {

// Holds registered memoricall kinds against two promises: putting one away undoes all it did to
// the stats, and a new run finds it reset. Cases() and ResetCases() each hold a table with one row
// per kind, and the two KindStatsTest tests walk them in step with a list of memoricalls fetched
// before the run starts. Each check takes a stat snapshot, activates, lets frames pass,
// deactivates and compares with the snapshot. The last two tests work on the catalogue instead,
// reading the shipped records and small JSON texts made by CatalogueWith().
class KindStatsTest : public KindTest {
 public:
  using KindTest::run;
  using LoadoutTest::player;
  // This call alone must bring AidKitMemoricall into its working state, even with an argument of
  // 0.
  void Heal() { player().GetHealingItem(0); }
  // The shots go off back to back with no step between them; the callers step the engine
  // afterwards.
  void FireCurrentGun(int shots) {
    for (int s = 0; s < shots; ++s) player().weapon->Fire();
  }
};

// The order of the rows in Cases() is also the order in which the kinds are taken.
struct KindCase {
  // Used both to look the memoricall up and to label failures.
  const char* kind;
  // What happens while it is held, to bring it into its working state.
  std::function<void(KindStatsTest&)> stir;
  bool changesStats;  // whether some stat differs while it is held
};

// The test calls stir without checking it, and calling an empty std::function throws, so kinds
// that need no push get this instead.
void NoStir(KindStatsTest&) {}

// The flags hold only under the conditions the test sets up: 60 crystals in the run, a player that
// does not move, and stir called right after activation.
std::vector<KindCase> Cases() {
  return {
      {"AidKitMemoricall", [](KindStatsTest& t) { t.Heal(); }, true},
      {"DriedFlowerMemoricall", NoStir, false},
      {"EraserMemoricall", NoStir, false},
      {"FlowerCrownMemoricall", NoStir, true},
      {"FriendsPencilMemoricall", NoStir, false},
      {"MudCoinMemoricall", NoStir, true},  // the run carries 60 crystals
      {"PaperBoatMemoricall", NoStir, true},
      {"PumiceNecklaceMemoricall", [](KindStatsTest& t) { t.FireCurrentGun(4); }, true},
      {"ShovelMemoricall", NoStir, true},  // the player stands still
      {"WaterBucketMemoricall", NoStir, true},
      {"WoodenGun", NoStir, true},
  };
}

// Kinds are held one at a time, so a changed stat can be laid at the door of the kind named in the
// trace.
TEST_F(KindStatsTest, TakingAndPuttingAwayLeavesEveryStatBitForBit) {
  const std::vector<KindCase> cases = Cases();
  std::vector<Memoricall*> memos;
  // Pushed in table order, so memos[k] belongs to cases[k] in the loop below.
  for (const KindCase& c : cases) memos.push_back(Kind(c.kind));
  StartRun();
  // With only a few guns the comparison would prove little, so the test stops here if there are
  // fewer than ten.
  ASSERT_GE(guns().size(), 10u);
  run().ChangeCrystalCount(60);
  // Done before the first snapshot, so its changes count as the starting state and not as the
  // effect of a kind.
  RoughenStats();
  for (size_t k = 0; k < memos.size(); ++k) {
    const KindCase& c = cases[k];
    SCOPED_TRACE(c.kind);
    // Taken anew for each kind; a difference left by one kind does not fail the rows after it.
    const std::vector<StatBits> before = Stats();
    Activate(memos[k]);
    c.stir(*this);
    Step(2);
    // Compared both ways: a kind marked false fails if it moves a stat, just as one marked true
    // fails if it moves none.
    EXPECT_EQ(!Changed(before, Stats()).empty(), c.changesStats);
    memos[k]->OnMemoricallDeactivate();
    // Comparing with an empty list, not just asking for emptiness, makes a failure print the
    // entries that differ.
    EXPECT_EQ(Changed(before, Stats()), std::vector<std::string>{});
  }
}

// Each kind is left mid-work when its run ends (abandoned, not put away);
// the next run finds it as if it had never been taken.
struct ResetCase {
  const char* kind;
  // Called for each row without a check, so kinds with nothing to do carry an empty lambda.
  std::function<void(KindStatsTest&, Memoricall*)> midWork;  // in the first run
  // Reads the object's own fields, which a stat comparison would not show.
  std::function<void(Memoricall*)> expectFresh;              // at the start of the next
};

// The static_casts are unchecked: each is valid only while the kind name in its row makes that
// very class. Rows with an empty expectFresh rely on the stat comparison that follows in the test.
std::vector<ResetCase> ResetCases() {
  return {
      {"AidKitMemoricall", [](KindStatsTest& t, Memoricall*) { t.Heal(); },
       [](Memoricall* m) { EXPECT_FALSE(static_cast<AidKitMemoricall*>(m)->running); }},
      {"DriedFlowerMemoricall", [](KindStatsTest& t, Memoricall*) { t.run().AddCrystalFlower(14); },
       [](Memoricall* m) { EXPECT_EQ(static_cast<DriedFlowerMemoricall*>(m)->flowerCount, 0); }},
      {"FriendsPencilMemoricall", [](KindStatsTest& t, Memoricall*) { t.player().GetDamage(2); },
       [](Memoricall* m) { EXPECT_FALSE(static_cast<FriendsPencilMemoricall*>(m)->boosted); }},
      {"MudCoinMemoricall", [](KindStatsTest& t, Memoricall*) { t.run().ChangeCrystalCount(100); },
       [](Memoricall* m) {
         // All three are read before the coin is activated again, so they show what the start of
         // the run cleared and not what activation sets up.
         auto* coin = static_cast<MudCoinMemoricall*>(m);
         EXPECT_FALSE(coin->active);
         EXPECT_EQ(coin->appliedSteps, 0);
         EXPECT_EQ(coin->appliedPercent, 0);
       }},
      {"PumiceNecklaceMemoricall", [](KindStatsTest& t, Memoricall*) { t.FireCurrentGun(4); },
       [](Memoricall* m) {
         // Four shots were fired in the first run; none of them may count towards the next buff.
         auto* necklace = static_cast<PumiceNecklaceMemoricall*>(m);
         EXPECT_EQ(necklace->counter, 0);
         EXPECT_FALSE(necklace->pending);
       }},
      {"ShovelMemoricall", [](KindStatsTest&, Memoricall*) {},
       [](Memoricall* m) { EXPECT_FALSE(static_cast<ShovelMemoricall*>(m)->boosted); }},
      {"EraserMemoricall", [](KindStatsTest&, Memoricall*) {}, [](Memoricall*) {}},
      {"FlowerCrownMemoricall", [](KindStatsTest&, Memoricall*) {}, [](Memoricall*) {}},
      {"PaperBoatMemoricall", [](KindStatsTest&, Memoricall*) {}, [](Memoricall*) {}},
      {"WaterBucketMemoricall", [](KindStatsTest&, Memoricall*) {}, [](Memoricall*) {}},
      {"WoodenGun", [](KindStatsTest&, Memoricall*) {}, [](Memoricall*) {}},
  };
}

// Here all kinds are held at once, and the same Memoricall objects are used in both runs, which is
// why state left in them could leak.
TEST_F(KindStatsTest, ANewRunFindsEveryKindAfresh) {
  const std::vector<ResetCase> cases = ResetCases();
  std::vector<Memoricall*> memos;
  for (const ResetCase& c : cases) memos.push_back(Kind(c.kind));
  StartRun();
  // Activation and work alternate, so kinds early in the table are already held when later rows
  // act: the coin's 100 crystals arrive while the aid kit, dried flower and pencil are in force.
  for (size_t k = 0; k < memos.size(); ++k) {
    Activate(memos[k]);
    cases[k].midWork(*this, memos[k]);
  }
  // Lets the effects run for some frames before the run is cut off.
  Step(2);
  StartRun();  // the first run is given up with everything held
  // Set up again because the stat checks below are about the second run, and before any snapshot
  // so that it is not counted as an effect.
  run().ChangeCrystalCount(60);
  RoughenStats();
  for (size_t k = 0; k < memos.size(); ++k) {
    const ResetCase& c = cases[k];
    SCOPED_TRACE(c.kind);
    // Has to come before Activate, which could itself put the fields in order and hide a missed
    // reset.
    c.expectFresh(memos[k]);
    // Taken again in the new run, it works on the new run's player and guns
    // alone and gives back exactly what it took.
    const std::vector<StatBits> before = Stats();
    Activate(memos[k]);
    Step(2);
    memos[k]->OnMemoricallDeactivate();
    EXPECT_EQ(Changed(before, Stats()), std::vector<std::string>{});
  }
}

// A catalogue of one quiet chapter and these memoricall records.
std::unique_ptr<ChapterManager> CatalogueWith(const testing::ContentCopy& content, const std::string& records) {
  // One stage with a single 60-long arrangement and no enemies; the same text serves the chapter
  // and all four InfinityWarSection lists.
  std::string stages =
      R"([ {"name": "s", "SpawnArrangments": [ {"name": "a", "Duration": 60, "ActiveEnemies": []} ]} ])";
  // The records go between the brackets as they are, so several need commas between them, and a
  // lone one is MemoricallRecords[0] in error texts.
  std::string json = R"({"Chapters": [ {"name": "Chapter 1", "PersianName": "x", "Memoricalls": [], "stages": )" +
                     stages + R"(} ], "InfinityWarSection": {"EasyStages": )" + stages + R"(, "NormalStages": )" +
                     stages + R"(, "HardStages": )" + stages + R"(, "NightmareStages": )" + stages +
                     R"(}, "MemoricallRecords": [)" + records + "]}";
  // The data comes from the string above; the path is passed along so that errors can name a file.
  return ChapterManager::FromJson(Content::Value::Parse(content.TakeTexts(json)), "content/chapter_manager.json");
}

TEST_F(KindTest, TheShippedRecordsMakeEachKindWithItsIconAndTexts) {
  // The kind is not always the id in another spelling plus a suffix: WOODEN_GUN maps to plain
  // WoodenGun.
  const std::pair<const char*, const char*> records[] = {
      {"AID_KIT", "AidKitMemoricall"},
      {"DRIED_FLOWER", "DriedFlowerMemoricall"},
      {"ERASER", "EraserMemoricall"},
      {"FLOWER_CROWN", "FlowerCrownMemoricall"},
      {"FRIENDS_PENCIL", "FriendsPencilMemoricall"},
      {"MUD_COIN", "MudCoinMemoricall"},
      {"PAPER_BOAT", "PaperBoatMemoricall"},
      {"PUMICE_NECKLACE", "PumiceNecklaceMemoricall"},
      {"SHOVEL", "ShovelMemoricall"},
      {"WATER_BUCKET", "WaterBucketMemoricall"},
      {"WOODEN_GUN", "WoodenGun"},
  };
  // Drops the current manager first. Instance() is then called for its effect alone, as the
  // lookups below go through Memoricalls::Get.
  ChapterManager::SetInstance(nullptr);
  ChapterManager::Instance();
  for (const auto& [id, kind] : records) {
    SCOPED_TRACE(id);
    Memoricall* m = Memoricalls::Get(id);
    EXPECT_EQ(m->kind, kind);
    std::string icon = id;
    // The icon name is the id in lower case, AID_KIT giving aid_kit. The cast to unsigned char is
    // needed because std::tolower is undefined for negative values.
    for (char& c : icon) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(m->memoricallIcon, icon);
    EXPECT_NE(m->memoricallName, m->MemoricallId);
    EXPECT_FALSE(m->memoricallBackStory.empty());
    EXPECT_FALSE(m->memoricallEffects.empty());
    EXPECT_FALSE(m->FinalChpterMemoricall);
  }
  // The kind string sits on the base class and could be right on a plain Memoricall, so the cast
  // checks the real type.
  EXPECT_NE(dynamic_cast<AidKitMemoricall*>(Memoricalls::Get("AID_KIT")), nullptr) << "made by its kind";
}

TEST_F(KindTest, ATuningValueIsReadAndOneOutsideItsRangeIsRefusedByName) {
  // Kept in a variable so the catalogue lives on while the memoricall is read. Two fields are
  // given and speedBuffPercent is left out, to see its default of 5.
  auto coin = CatalogueWith(content_, R"({"MemoricallId": "TUNED_COIN", "Kind": "MudCoinMemoricall",
                                "Tuning": {"crystalRequirement": 10, "maxBuffNumber": 3}})");
  auto* tuned = dynamic_cast<MudCoinMemoricall*>(Memoricalls::Get("TUNED_COIN"));
  ASSERT_NE(tuned, nullptr);
  EXPECT_EQ(tuned->crystalRequirement, 10);
  EXPECT_EQ(tuned->maxBuffNumber, 3);
  EXPECT_EQ(tuned->speedBuffPercent, 5) << "the default where content says nothing";

  struct Case {
    const char* kind;
    const char* tuning;
    const char* says;
  };
  // Not only numbers out of range: the shovel row gives a word where a number belongs, and must be
  // refused in the same way.
  const Case cases[] = {
      {"AidKitMemoricall", R"({"buffsDuration": -1})", "Tuning.buffsDuration"},
      {"DriedFlowerMemoricall", R"({"maxCountOfBuffs": -1})", "Tuning.maxCountOfBuffs"},
      {"EraserMemoricall", R"({"frostExplosionRadius": -2})", "Tuning.frostExplosionRadius"},
      {"FlowerCrownMemoricall", R"({"itemsDropRateChangePercent": -150})", "Tuning.itemsDropRateChangePercent"},
      {"FriendsPencilMemoricall", R"({"boost": 1})", "Tuning.boost"},
      {"MudCoinMemoricall", R"({"crystalRequirement": 0})", "Tuning.crystalRequirement"},
      {"PaperBoatMemoricall", R"({"changePlayerSizePercent": -100})", "Tuning.changePlayerSizePercent"},
      {"PumiceNecklaceMemoricall", R"({"everyCountOfBulletToBuff": 0})", "Tuning.everyCountOfBulletToBuff"},
      {"ShovelMemoricall", R"({"dashChargeSpeedPercent": "fast"})", "Tuning.dashChargeSpeedPercent"},
      {"WaterBucketMemoricall", R"({"changeXpGetPercent": -101})", "Tuning.changeXpGetPercent"},
      {"WoodenGun", R"({"changeRangePercent": 1e9})", "Tuning.changeRangePercent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Starts from a std::string because literals and char pointers cannot be added to each other.
    // The first row gives {"MemoricallId": "BAD_TUNING", "Kind": "AidKitMemoricall", "Tuning":
    // {"buffsDuration": -1}}.
    std::string record =
        std::string(R"({"MemoricallId": "BAD_TUNING", "Kind": ")") + c.kind + R"(", "Tuning": )" + c.tuning + "}";
    try {
      // The refusal must come while loading; nothing looks the record up afterwards.
      CatalogueWith(content_, record);
      ADD_FAILURE() << "accepted: " << record;
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("content/chapter_manager.json"), std::string::npos) << what;
      // The index is 0 because each catalogue here holds a single record.
      EXPECT_NE(what.find(std::string("MemoricallRecords[0].") + c.says), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace rf::testing_loadout
