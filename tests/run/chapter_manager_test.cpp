// The chapter catalogue: the unlock chain, the endless pools and their
// strict comparisons, the endless formulas, stored positions outside the
// catalogue, memoricall pools and content errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "common/texts.h"
#include "loadout/story_memoricall.h"
#include "platform/content.h"
#include "platform/log.h"
#include "run_test_world.h"

namespace rf::testing {
namespace {

// The cast through unsigned char matters: std::tolower has no defined result for a negative char.
// The last test uses this to turn an id such as "BURNT_DOLL" into its icon name "burnt_doll".
std::string ToLower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The tests lean on the counts here: three chapters, three stages in each chapter and in each
// endless pool, so 2 is the last valid index everywhere. Change a count or one of the section's
// numbers and the expected tables below must be worked out again.
Json ThreeChapters() {
  // One arrangement per stage, with a duration of 1, which the fallback test tells apart from the
  // 0 of an empty arrangement. The enemy's name has to be a known template, since the catalogue
  // refuses others.
  Json stage = StageJson("s", Json::array({Arrangement(1, Enemies({{"Test Enemy", 100}}), 0, 0)}));
  Json c = Json::array();
  for (const char* n : {"A", "B", "C"}) c.push_back(ChapterJson(n, Json::array({stage, stage, stage})));
  Json pools = Json::array({stage, stage, stage});
  return {{"Chapters", c},
          {"InfinityWarSection",
           {{"EnemyNormalHelathPerStage", 10},
            {"ExponentialEnemyHpAfterStageNumber", 5},
            {"ExponentialEnemyHpIncreasePercent", 5},
            {"PricePerStage", 10},
            {"CntFlowerBounsIncPerStage", 2},
            {"MaxFlowerBounsStage", 7},
            {"StartNormalStage", 2},
            {"StartHardStage", 4},
            {"StartNightmareStage", 6},
            {"EasyStages", pools},
            {"NormalStages", pools},
            {"HardStages", pools},
            {"NightmareStages", pools}}}};
}

// Each test starts with its own world and a new three-chapter catalogue. cm() asks the world on
// every call instead of keeping a reference, so a test may install a second catalogue halfway and
// carry on.
class ChapterManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { world.SetCatalogue(ThreeChapters()); }
  RunWorld world;
  ChapterManager& cm() { return world.catalogue(); }
};

TEST_F(ChapterManagerTest, FinishingAChapterUnlocksTheNextAndNothingElse) {
  // One digit per chapter in catalogue order: "110" means that the first two are open and the
  // third is locked.
  auto unlocked = [&] {
    std::string s;
    for (auto& c : cm().Chapters) s += cm().IsChapterUnlocked(c) ? "1" : "0";
    return s;
  };
  EXPECT_EQ(unlocked(), "100");
  cm().SetCurrentChapter(0);
  cm().CurrentChapterFinished();
  EXPECT_TRUE(cm().IsChapterFinished(cm().Chapters[0]));
  // The key is the chapter's name followed by "CHAPTER_FINISHED", so progress hangs on the name
  // and not on the position. The bare "CHAPTER_FINISHED", without a name, holds the chosen endless
  // index in the tests below.
  EXPECT_EQ(PlayerPrefs::GetInt("ACHAPTER_FINISHED"), 1);
  EXPECT_EQ(unlocked(), "110");
  cm().SetCurrentChapter(1);
  cm().CurrentChapterFinished();
  EXPECT_EQ(unlocked(), "111");

  // An unknown chapter gets index 0, the same answer as the first chapter, so the index alone
  // can't show that a chapter is in the catalogue. It still has to count as locked, although the
  // chapter at index 0 is open.
  Chapter stranger;
  stranger.name = "Nowhere";
  EXPECT_FALSE(cm().IsChapterUnlocked(stranger));
  EXPECT_EQ(cm().GetChapterIndex(stranger), 0);
  EXPECT_EQ(cm().GetChapterIndex(cm().Chapters[2]), 2);
}

TEST_F(ChapterManagerTest, EndlessPoolsAreChosenWithStrictComparisons) {
  cm().SetInfinityGame(true);
  struct Case {
    int normal, hard, nightmare, stage, difficulty;
  };
  // The stage that equals a start number already belongs to the harder pool. With starts 2, 4 and
  // 6, stages 0 and 1 give difficulty 1, stages 2 and 3 give 2, stages 4 and 5 give 3, and 6
  // onwards gives 4. When several starts are reached at once the hardest wins, as in the last row.
  const Case cases[] = {
      {2, 4, 6, 0, 1},
      {2, 4, 6, 1, 1},
      {2, 4, 6, 2, 2},
      {2, 4, 6, 3, 2},
      {2, 4, 6, 4, 3},
      {2, 4, 6, 5, 3},
      {2, 4, 6, 6, 4},
      {2, 4, 6, 40, 4},
      // Stage 0 with StartNormalStage 0 is already a normal stage.
      {0, 4, 6, 0, 2},
      {0, 0, 0, 0, 4},
  };
  for (const Case& c : cases) {
    cm().InfinityWarSection.StartNormalStage = c.normal;
    cm().InfinityWarSection.StartHardStage = c.hard;
    cm().InfinityWarSection.StartNightmareStage = c.nightmare;
    cm().SetCurrentStage(c.stage);
    const Stage* chosen = cm().SelectOneInfinityStage();
    ASSERT_NE(chosen, nullptr);
    // The choice lives in two prefs, the index within the pool and the difficulty that names the
    // pool. GetCurrentStage finds the stage again from both, so they have to be written together.
    int index = PlayerPrefs::GetInt("CHAPTER_FINISHED");
    EXPECT_EQ(PlayerPrefs::GetInt("INFINITY_STAGE_DIFFICULTY"), c.difficulty) << "stage " << c.stage;
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 3);
    EXPECT_EQ(cm().GetCurrentStage(), chosen) << "the choice is the current stage until the next one";
    // Addresses are compared because all the stages of this catalogue have the same content; only
    // the address shows that the stored pool and index lead to the chosen stage.
    EXPECT_EQ(chosen, &(*cm().InfinityPool(c.difficulty))[index]);
  }
  // Pools are numbered 1 to 4. Just outside that range there is no stage, and the calls that build
  // on it answer with a length of 0 and an empty arrangement instead of failing.
  for (int bad : {0, 5, -1}) {
    PlayerPrefs::SetInt("INFINITY_STAGE_DIFFICULTY", bad);
    EXPECT_EQ(cm().GetCurrentStage(), nullptr) << bad;
    EXPECT_EQ(cm().GetCurrentStageArrangeLength(), 0);
    EXPECT_EQ(cm().GetCurrentArrange().Duration, 0);
  }
}

TEST_F(ChapterManagerTest, EndlessFormulas) {
  cm().SetInfinityGame(true);
  // Ten percent per stage, plus a growing extra from stage 5 on: stage 5 is 50 + 5 = 55, stage 6
  // is 60 + 5 + 10 = 75, stage 7 is 70 + 5 + 10 + 15 = 100.
  const float health[] = {0, 10, 20, 30, 40, 55, 75, 100};
  // Two per stage, counting the first stage as one: 2, 4, 6. Stage 3 would give 8 but is held at
  // 7, so MaxFlowerBounsStage limits the bonus itself and not the stage number.
  const int flowers[] = {2, 4, 6, 7, 7, 7, 7, 7};
  for (int s = 0; s < 8; ++s) {
    cm().SetCurrentStage(s);
    EXPECT_FLOAT_EQ(cm().GetInfinityWarStageEnemyHealthMultyplier(), health[s]) << "stage " << s;
    EXPECT_EQ(cm().GetCurrentInifinityStageBonus(), flowers[s]) << "stage " << s;
    EXPECT_FLOAT_EQ(cm().GetStagePriceMultyplier(), 1 + 0.1f * s);
  }
  // Outside the endless game the price comes from the stage's own field. 1.7 differs from the 1.2
  // that the endless formula gives for stage 2, so a mix-up of the two would show.
  cm().SetInfinityGame(false);
  cm().Chapters[0].stages[2].RestShopPriceMultiplier = 1.7f;
  cm().SetCurrentChapter(0);
  cm().SetCurrentStage(2);
  EXPECT_FLOAT_EQ(cm().GetStagePriceMultyplier(), 1.7f);
}

TEST_F(ChapterManagerTest, StoredPositionsOutsideTheCatalogueFallBackToValidOnes) {
  log::SetCapture(true);
  // Lines captured earlier could otherwise satisfy the search for the warning at the end.
  log::ClearCaptured();
  // A bad chapter goes back to the first one from either side, whereas a bad stage goes to the
  // nearest end: 12 becomes 2 and -1 becomes 0.
  cm().SetCurrentChapter(9);
  EXPECT_EQ(&cm().GetCurrentChapter(), &cm().Chapters[0]);
  cm().SetCurrentChapter(-3);
  EXPECT_EQ(&cm().GetCurrentChapter(), &cm().Chapters[0]);
  cm().SetCurrentChapter(1);
  cm().SetCurrentStage(12);
  EXPECT_EQ(cm().GetCurrentStage(), &cm().Chapters[1].stages[2]) << "past the end: the last stage";
  cm().SetCurrentStage(-1);
  EXPECT_EQ(cm().GetCurrentStage(), &cm().Chapters[1].stages[0]);
  cm().SetCurrentArrange(7);
  EXPECT_EQ(cm().GetCurrentArrange().Duration, 1);
  cm().SetInfinityGame(true);
  // The prefs are written directly, as a stored game would hold them, because
  // SelectOneInfinityStage only picks indices inside the pool. Index 99 in a pool of three becomes
  // 2.
  PlayerPrefs::SetInt("INFINITY_STAGE_DIFFICULTY", 3);
  PlayerPrefs::SetInt("CHAPTER_FINISHED", 99);
  EXPECT_EQ(cm().GetCurrentStage(), &cm().InfinityWarSection.HardStages[2]);
  bool warned = false;
  for (auto& line : log::Captured()) warned |= line.find("outside the catalogue") != std::string::npos;
  EXPECT_TRUE(warned) << "the repair is logged";
  log::SetCapture(false);
}

TEST_F(ChapterManagerTest, ScrollsAndMemoricallPools) {
  Stage& stage = cm().Chapters[0].stages[0];
  stage.Scrolls = {Scroll{"s1", "", ""}, Scroll{"s2", "", ""}};
  cm().SetCurrentChapter(0);
  cm().SetCurrentStage(0);
  // The current scroll is the first one in the list not yet collected, so collecting moves it from
  // s1 to s2 and then to null.
  ASSERT_NE(cm().GetCurrentStageScroll(), nullptr);
  EXPECT_EQ(cm().GetCurrentStageScroll()->Id, "s1");
  stage.Scrolls[0].OnCollectScroll();
  EXPECT_EQ(cm().GetCurrentStageScroll()->Id, "s2");
  stage.Scrolls[1].OnCollectScroll();
  EXPECT_EQ(cm().GetCurrentStageScroll(), nullptr);

  Json j = ThreeChapters();
  j["Chapters"][0]["Memoricalls"] = {"ma", "mb"};
  j["Chapters"][1]["Memoricalls"] = {"mc"};
  j["Chapters"][2]["Memoricalls"] = {"md"};
  j["Chapters"][2]["UsePreviousChaptersMemoricallToo"] = true;
  j["Chapters"][2]["EndChapterMemoricall"] = "mfinal";
  world.SetCatalogue(j);
  // Each id is followed by a space, the last one too, so the expected strings end in a space.
  auto ids = [](const std::vector<Memoricall*>& list) {
    std::string s;
    for (auto* m : list) s += m->MemoricallId + " ";
    return s;
  };
  cm().SetCurrentChapter(2);
  // The chapter's own pool comes first, then those of the earlier chapters in catalogue order.
  // Chapter C is still locked here, so a story chapter's pool doesn't depend on being unlocked.
  EXPECT_EQ(ids(cm().GetAllAvailableMemoricall()), "md ma mb mc ");
  EXPECT_EQ(cm().GetEndChapterMemoricall()->MemoricallId, "mfinal");
  EXPECT_EQ(cm().GetEndChapterMemoricall(), Memoricalls::Get("mfinal")) << "one object per memoricall";
  cm().SetCurrentChapter(1);
  EXPECT_EQ(ids(cm().GetAllAvailableMemoricall()), "mc ");
  std::vector<Memoricall*> held = {Memoricalls::Get("mc")};
  // With true, memoricalls already held are left out, and an emptied pool gives null, which
  // callers have to expect. With false the held list doesn't matter.
  EXPECT_EQ(cm().GetRandomChapterMemoricall(true, held), nullptr) << "nothing new left";
  EXPECT_EQ(cm().GetRandomChapterMemoricall(false, held), Memoricalls::Get("mc"));

  cm().SetInfinityGame(true);
  EXPECT_EQ(cm().GetEndChapterMemoricall(), nullptr);
  // The current chapter is still B, yet its "mc" is missing: the endless game gathers the pools of
  // the unlocked chapters and ignores the current one. Finishing A opens B and so adds "mc".
  EXPECT_EQ(ids(cm().GetAllAvailableMemoricall()), "ma mb ") << "only unlocked chapters";
  cm().SetCurrentChapter(0);
  cm().CurrentChapterFinished();
  EXPECT_EQ(ids(cm().GetAllAvailableMemoricall()), "ma mb mc ");
  held = {Memoricalls::Get("ma"), Memoricalls::Get("mc")};
  // Only "mb" is left, so every draw has to return it; a single draw could do so by luck.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(cm().GetRandomChapterMemoricall(true, held), Memoricalls::Get("mb"));
}

TEST_F(ChapterManagerTest, BadCatalogueNamesTheFileAndTheField) {
  // `change` is a JSON Patch applied to a fresh ThreeChapters(), and `says` is a part of the
  // expected message. "replace" needs a field that is already there; fields the base lacks, such
  // as HaveBoss, take "add".
  struct Case {
    const char* change;
    const char* says;
  };
  const Case cases[] = {
      {R"([{"op":"replace","path":"/Chapters/1/name","value":""}])", "Chapters[1].name: a chapter needs a name"},
      {R"([{"op":"replace","path":"/Chapters/1/name","value":"A"}])", "another chapter is already named \"A\""},
      {R"([{"op":"replace","path":"/Chapters/0/stages/1/SpawnArrangments/0/ActiveEnemies/0/EnemyObject","value":"Ghost"}])",
       "Chapters[0].stages[1].SpawnArrangments[0].ActiveEnemies[0].EnemyObject: no template named \"Ghost\""},
      {R"([{"op":"replace","path":"/Chapters/0/stages/0/SpawnArrangments/0/ActiveEnemies/0/SpawnChance","value":-5}])",
       "SpawnChance: expected a percentage >= 0"},
      {R"([{"op":"replace","path":"/Chapters/0/stages/0/SpawnArrangments/0/Duration","value":"long"}])", "Duration"},
      {R"([{"op":"replace","path":"/Chapters","value":[]}])", "Chapters: the catalogue needs at least one chapter"},
      {R"([{"op":"add","path":"/Chapters/0/stages/0/HaveBoss","value":true}])",
       "BossPrefab: a boss stage needs a boss template"},
      {R"([{"op":"add","path":"/Chapters/0/colour","value":1}])", "colour"},
      {R"([{"op":"add","path":"/MemoricallRecords","value":[{"memoricallIcon":"x"}]}])",
       "MemoricallRecords[0].MemoricallId: a memoricall needs an id"},
      {R"([{"op":"add","path":"/MemoricallRecords","value":[{"MemoricallId":"r"},{"MemoricallId":"r"}]}])",
       "MemoricallRecords[1].MemoricallId: another record already has the id \"r\""},
      {R"([{"op":"add","path":"/Chapters/0/EndChapterMemoricall","value":"r"},
           {"op":"add","path":"/MemoricallRecords","value":[{"MemoricallId":"r"}]}])",
       "MemoricallRecords[0].FinalChpterMemoricall: \"r\" ends chapter 0 and must be a final chapter memoricall"},
      // A record's kind and its tuning values.
      {R"([{"op":"add","path":"/MemoricallRecords","value":[{"MemoricallId":"r","Kind":"ClockMemoricall"}]}])",
       "MemoricallRecords[0].Kind: no memoricall kind \"ClockMemoricall\" (known: "},
      {R"([{"op":"add","path":"/MemoricallRecords","value":[{"MemoricallId":"p"},
           {"MemoricallId":"r","Kind":"BurntDollMemoricall","Tuning":{"chapterNumer":0}}]}])",
       "MemoricallRecords[1].Tuning.chapterNumer"},
      {R"([{"op":"add","path":"/MemoricallRecords","value":[{"MemoricallId":"r","Kind":"WaterBottleMemoricall",
           "Tuning":{"dialogs":"one line"}}]}])",
       "MemoricallRecords[0].Tuning.dialogs"},
      {R"([{"op":"add","path":"/MemoricallRecords","value":[{"MemoricallId":"r","Kind":"FriendsDiaryMemoricall",
           "Tuning":{"chapterNumber":2}}]}])",
       "MemoricallRecords[0].Tuning.chapterNumber"},
      {R"([{"op":"add","path":"/MemoricallRecords","value":[{"MemoricallId":"r","Tuning":{"dialogs":["x"]}}]}])",
       "MemoricallRecords[0].Tuning.dialogs"},
  };
  for (const Case& c : cases) {
    // This stays outside the try block: a patch that doesn't fit the base throws an error of the
    // JSON library, which must not pass for a refused catalogue.
    Json j = ThreeChapters().patch(Json::parse(c.change));
    try {
      ChapterManager::FromJson(ToValue(world.content().TakeTexts(j)), "content/chapter_manager.json");
      // Reached only when nothing was thrown; without it an accepted bad catalogue would pass
      // unnoticed.
      ADD_FAILURE() << "accepted: " << c.change;
    } catch (const ContentError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("content/chapter_manager.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

TEST(ChapterManagerContent, TheShippedCatalogueLoadsWithAFirstChapterOfFourStagesOrMore) {
  RunWorld world;
  // Clearing the instance makes the next Instance() call load the shipped catalogue.
  ChapterManager::SetInstance(nullptr);
  ChapterManager& cm = ChapterManager::Instance();
  ASSERT_FALSE(cm.Chapters.empty());
  // Every chapter ends in a final memoricall of its own, with its texts.
  for (const Chapter& ch : cm.Chapters) {
    const Memoricall* last = ch.EndChapterMemoricall;
    ASSERT_NE(last, nullptr) << ch.name;
    EXPECT_TRUE(last->FinalChpterMemoricall) << ch.name;
    // A name equal to the id counts as having no name text.
    EXPECT_NE(last->memoricallName, last->MemoricallId) << ch.name << " has a name of its own";
    EXPECT_FALSE(last->memoricallBackStory.empty()) << ch.name;
    EXPECT_FALSE(last->memoricallEffects.empty()) << ch.name;
  }
  // The chapters end in their bosses, in this order, and only the last stage is a boss stage.
  const char* bosses[] = {"Fire Phantom Boss", "Tree Boss", "Shadow Boss"};
  // An assertion that stops the test, because the loop below indexes the first three chapters.
  ASSERT_GE(cm.Chapters.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const auto& stages = cm.Chapters[i].stages;
    ASSERT_FALSE(stages.empty());
    EXPECT_TRUE(stages.back().HaveBoss) << cm.Chapters[i].name;
    EXPECT_EQ(stages.back().BossPrefab, bosses[i]) << cm.Chapters[i].name;
    for (size_t k = 0; k + 1 < stages.size(); ++k) EXPECT_FALSE(stages[k].HaveBoss) << stages[k].name;
  }
  const Chapter& first = cm.Chapters[0];
  EXPECT_GE(first.stages.size(), 4u);
  // Equal totals are allowed; only a stage shorter than the one before it fails.
  float previousTotal = 0;
  for (auto& stage : first.stages) {
    EXPECT_GE(stage.SpawnArrangments.size(), 2u) << stage.name;
    EXPECT_GE(stage.TotalDuration(), previousTotal) << "stages do not get shorter: " << stage.name;
    previousTotal = stage.TotalDuration();
    for (auto& a : stage.SpawnArrangments) {
      float sum = 0;
      for (auto& e : a.ActiveEnemies) sum += e.SpawnChance;
      // The tolerance leaves room for shares that don't divide evenly: three times 33.3333 is
      // 99.9999 and passes.
      EXPECT_NEAR(sum, 100, 1e-3) << stage.name << " / " << a.name;
    }
  }
  for (int d = 1; d <= 4; ++d) EXPECT_FALSE(cm.InfinityPool(d)->empty()) << "endless pool " << d;
}

// Every memoricall lies in exactly one chapter's pool, each story memoricall
// in the chapter it tells of, made by its kind with lines of its own.
TEST(ChapterManagerContent, TheShippedPoolsHoldEveryMemoricallOnceAndTheStoriesInTheirChapters) {
  RunWorld world;
  ChapterManager::SetInstance(nullptr);
  ChapterManager& cm = ChapterManager::Instance();
  // A memoricall added to or removed from a chapter's pool has to be added or removed here too.
  const char* all[] = {"AID_KIT",    "DRIED_FLOWER",  "ERASER",          "FLOWER_CROWN", "FRIENDS_PENCIL",
                       "MUD_COIN",   "PAPER_BOAT",    "PUMICE_NECKLACE", "SHOVEL",       "WATER_BUCKET",
                       "WOODEN_GUN", "BURNT_DOLL",    "FRIENDS_DIARY",   "WATER_BOTTLE", "BROKEN_CAMERA",
                       "BROKEN_EGG", "BROKEN_MIRROR", "MUSHROOM",        "OLD_BALL",     "PAINT_CAN",
                       "PINE_FRUIT", "SCARECROW",     "VILLAGE_SOIL"};
  // Every occurrence is recorded, so an id listed twice within one chapter fails the count of one
  // just like an id in two chapters.
  std::map<std::string, std::vector<size_t>> chaptersOf;
  for (size_t c = 0; c < cm.Chapters.size(); ++c)
    for (const Memoricall* m : cm.Chapters[c].Memoricalls) chaptersOf[m->MemoricallId].push_back(c);
  // This has to come before the lookups below, since operator[] adds an empty entry for a missing
  // id and would change the size.
  EXPECT_EQ(chaptersOf.size(), std::size(all)) << "no other ids in the pools";
  for (const char* id : all) EXPECT_EQ(chaptersOf[id].size(), 1u) << id;
  struct Story {
    const char* id;
    const char* kind;
    size_t chapter;
  };
  for (const Story& s :
       {Story{"BURNT_DOLL", "BurntDollMemoricall", 0}, Story{"FRIENDS_DIARY", "FriendsDiaryMemoricall", 1},
        Story{"WATER_BOTTLE", "WaterBottleMemoricall", 2}}) {
    // Guards the [0] on the next line, which would read past the end of an empty list.
    ASSERT_EQ(chaptersOf[s.id].size(), 1u) << s.id;
    EXPECT_EQ(chaptersOf[s.id][0], s.chapter) << s.id;
    auto* m = dynamic_cast<StoryMemoricall*>(Memoricalls::Get(s.id));
    ASSERT_NE(m, nullptr) << s.id;
    EXPECT_EQ(m->kind, s.kind);
    // The chapter is an index from 0, while chapterNumer counts from 1: FRIENDS_DIARY at index 1
    // holds 2.
    EXPECT_EQ(m->chapterNumer, static_cast<int>(s.chapter) + 1) << s.id;
    EXPECT_GE(m->dialogs.size(), 4u) << s.id;
    EXPECT_LE(m->dialogs.size(), 8u) << s.id;
    // The lines are keys of the language files, so each language tells the story in its own words.
    for (const std::string& key : m->dialogs) EXPECT_TRUE(texts::Has(key)) << s.id << ": " << key;
    EXPECT_EQ(m->memoricallIcon, ToLower(s.id));
    EXPECT_FALSE(m->FinalChpterMemoricall) << s.id;
  }
}

}  // namespace
}  // namespace rf::testing
