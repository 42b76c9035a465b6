// The story memoricalls of the chapters (the burnt doll, the friend's
// diary): a moment after one is taken its lines play with the game stopped
// and the music's pitch lowered, and the game goes on once they end; once
// its chapter is finished it plays nothing.
#include "loadout/story_memoricall.h"

#include <gtest/gtest.h>

#include "loadout_fixture.h"
#include "run/run_opening.h"

namespace rf::testing_loadout {
namespace {

// A dialogue player that keeps the lines (and whether the pitch was to
// change) until the test ends them.
class StoryDialogue : public Component, public IDialogueManager {
  RF_COMPONENT(StoryDialogue)
 public:
  std::vector<std::vector<std::string>> played;
  std::vector<bool> pitchChanged;
  int shadows = 0;
  Then pending;
  void SetDialogs(const std::vector<std::string>& dialogs, bool changePitch, Then then) override {
    played.push_back(dialogs);
    pitchChanged.push_back(changePitch);
    pending = std::move(then);
  }
  void PlayChapterOpeningDialogs(int, Then then) override { then(); }
  void ShowShadowCharacter() override { ++shadows; }
  void Finish() {
    Then then = std::move(pending);
    pending = nullptr;
    if (then) then();
  }
};

// Two quiet chapters; `finished` of them (from the first) already finished.
void UseTwoChapters(const testing::ContentCopy& content, int finished) {
  std::string stage = R"([ {"name": "s", "SpawnArrangments": [ {"name": "a", "Duration": 600, "ActiveEnemies": [],
                           "InitSpawnDelay": 600, "targetDelayEndOfArrange": 1} ]} ])";
  std::string pool =
      R"([ {"name": "e", "SpawnArrangments": [ {"name": "a", "Duration": 600, "ActiveEnemies": []} ]} ])";
  std::string json = R"({"Chapters": [ {"name": "Story 1", "PersianName": "x", "stages": )" + stage +
                     R"(}, {"name": "Story 2", "PersianName": "y", "stages": )" + stage +
                     R"(} ], "InfinityWarSection": {"EasyStages": )" + pool + R"(, "NormalStages": )" + pool +
                     R"(, "HardStages": )" + pool + R"(, "NightmareStages": )" + pool + "}}";
  ChapterManager::SetInstance(
      ChapterManager::FromJson(Content::Value::Parse(content.TakeTexts(json)), "story test chapters"));
  for (int c = 0; c < finished; ++c) {
    ChapterManager::Instance().SetCurrentChapter(c);
    ChapterManager::Instance().CurrentChapterFinished();
  }
  ChapterManager::Instance().SetCurrentChapter(0);
}

struct Case {
  const char* kind;
  int chapter;
};
const Case kCases[] = {{"BurntDollMemoricall", 1}, {"FriendsDiaryMemoricall", 2}};

StoryMemoricall* MakeStory(const Case& c, const std::vector<std::string>& lines) {
  auto* m = dynamic_cast<StoryMemoricall*>(Memoricalls::Make(std::string("STORY_") + c.kind, c.kind));
  EXPECT_NE(m, nullptr) << c.kind;
  if (!m) return nullptr;
  EXPECT_EQ(m->chapterNumer, c.chapter) << "its chapter by default";
  m->dialogs = lines;
  return m;
}

TEST_F(LoadoutTest, AChapterStoryPlaysAMomentAfterItIsTakenWithTheGameStopped) {
  UseTwoChapters(content_, 0);
  StartRun();
  WithoutTheGamesDialogueBox();
  auto* dialogue = scene().CreateObject("Dialogue")->AddComponent<StoryDialogue>();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.kind);
    StoryMemoricall* m = MakeStory(c, {"one", c.kind});
    ASSERT_NE(m, nullptr);
    size_t before = dialogue->played.size();
    Take(m);
    EXPECT_TRUE(m->HaveMemoricallCollected());
    Seconds(0.25);
    EXPECT_EQ(dialogue->played.size(), before) << "not yet: the panel closes first";
    Seconds(0.1);
    ASSERT_EQ(dialogue->played.size(), before + 1);
    EXPECT_EQ(dialogue->played.back(), (std::vector<std::string>{"one", c.kind}));
    EXPECT_TRUE(dialogue->pitchChanged.back()) << "the music's pitch goes down while it plays";
    EXPECT_EQ(Time::timeScale(), 0);
    Seconds(1);
    EXPECT_EQ(Time::timeScale(), 0) << "the game waits for the lines";
    dialogue->Finish();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(dialogue->shadows, 0);
  }
}

TEST_F(LoadoutTest, AChapterStoryPlaysNothingOnceItsChapterIsFinished) {
  UseTwoChapters(content_, 2);
  StartRun();
  WithoutTheGamesDialogueBox();
  auto* dialogue = scene().CreateObject("Dialogue")->AddComponent<StoryDialogue>();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.kind);
    StoryMemoricall* m = MakeStory(c, {"one"});
    ASSERT_NE(m, nullptr);
    Take(m);
    Seconds(1);
    EXPECT_TRUE(dialogue->played.empty());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(m->HaveMemoricallCollected()) << "it is collected all the same";
  }
}

// Only the chapter it belongs to counts: the diary plays while the second chapter is open.
TEST_F(LoadoutTest, AChapterStoryAsksOnlyItsOwnChapter) {
  UseTwoChapters(content_, 1);
  StartRun();
  WithoutTheGamesDialogueBox();
  auto* dialogue = scene().CreateObject("Dialogue")->AddComponent<StoryDialogue>();
  for (const Case& c : kCases) Take(MakeStory(c, {c.kind}));
  Seconds(1);
  ASSERT_EQ(dialogue->played.size(), 1u);
  EXPECT_EQ(dialogue->played[0], (std::vector<std::string>{"FriendsDiaryMemoricall"}));
  dialogue->Finish();
}

}  // namespace
}  // namespace rf::testing_loadout
