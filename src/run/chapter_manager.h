#pragma once
// The catalogue of chapters, stages and spawn arrangements, plus the endless
// mode's section, and the one place that reads and writes the run position
// in the preference store. A content asset, "Chapter Manager"
// (content/chapter_manager.json), loaded on first use and held for the
// whole program (Instance()).
//
// Template objects are template names (platform/templates.h); memoricalls
// are memoricall ids (common/memoricall.h). What a player reads (chapter
// names, scrolls, memoricalls' texts) comes from the language file in use
// (common/texts.h) under keys made from the ids; reading the catalogue
// fails, naming the file and the keys, when the language lacks any.
//
// A stored run position outside the catalogue (a chapter, stage, arrangement
// or endless pool index that does not exist) never crashes: the nearest
// valid position is used instead (index 0 for a chapter or a negative index,
// the last entry for an index past the end) and the log says so once.
#include <memory>
#include <string>
#include <vector>

#include "common/memoricall.h"
#include "common/scroll.h"
#include "platform/tuning.h"

namespace rf {

struct EnemyProperties {
  std::string EnemyObject;  // template
  float SpawnChance = 0;    // percent weight
  float HpMultiplier = 1;
  void Tune(Tuner& t);
};

struct SpawnArrang {
  std::string name;
  float Duration = 0;
  std::vector<EnemyProperties> ActiveEnemies;
  float InitSpawnDelay = 1;
  float targetDelayEndOfArrange = 1;
  void Tune(Tuner& t);
};

struct Stage {
  std::string name;
  std::vector<SpawnArrang> SpawnArrangments;
  float RestShopPriceMultiplier = 1;
  std::vector<Scroll> Scrolls;
  int GoldenEnemyFlowerDrop = 0;
  int FinishStageBonusCrystal = 0;
  int BonusCrystalPerEnemy = 0;
  bool HaveBoss = false;
  std::string BossPrefab;  // template
  void Tune(Tuner& t);
  // Sum of the arrangements' durations.
  float TotalDuration() const;
};

struct Chapter {
  std::string name;          // the chapter's identity: its finished key, and how chapters are matched
  std::string PersianName;   // the name shown: the text "chapter.<name>.name"
  std::string ChapterTheme;  // template
  bool TestChapter = false;
  std::vector<Stage> stages;
  std::vector<std::string> MemoricallIds;  // content field "Memoricalls"
  std::string EndChapterMemoricallId;      // content field "EndChapterMemoricall" ("" = none)
  bool UsePreviousChaptersMemoricallToo = false;
  float XpMultyplierChangePercent = 0;
  // Resolved from the ids when the catalogue loads.
  std::vector<Memoricall*> Memoricalls;
  Memoricall* EndChapterMemoricall = nullptr;
  void Tune(Tuner& t);
};

// A memoricall of the catalogue (a chapter's final memoricall among them):
// its icon, its kind and, from the language in use, its texts, copied onto
// the one object of that id when the catalogue loads. The texts are
// "memoricall.<MemoricallId>.name", ".story" and the effect lines ".effect.1"
// up to ".effect.<memoricallEffectLines>".
struct MemoricallRecord {
  std::string MemoricallId;
  int memoricallEffectLines = 0;
  std::string memoricallName;
  std::string memoricallBackStory;
  std::vector<std::string> memoricallEffects;
  std::string memoricallIcon;  // "" = drawn from the id
  bool FinalChpterMemoricall = false;
  // The memoricall kind ("" = a plain record with no effect) and, under
  // "Tuning", its tuning values; reading makes the memoricall object.
  std::string Kind;
  void Tune(Tuner& t);

 private:
  void ReadTexts(Tuner& t);
};

struct InfinityWar {
  float EnemyNormalHelathPerStage = 0;
  int ExponentialEnemyHpAfterStageNumber = 0;
  float ExponentialEnemyHpIncreasePercent = 0;
  float PricePerStage = 0;
  int CntFlowerBounsIncPerStage = 0;
  int MaxFlowerBounsStage = 0;
  float XpMultyplierChangePercent = 0;
  float ProjectileSpeedPerStage = 0;
  float maxProjectileSpeed = 0;
  int StartNormalStage = 0;
  int StartHardStage = 0;
  int StartNightmareStage = 0;
  std::vector<Stage> EasyStages, NormalStages, HardStages, NightmareStages;
  void Tune(Tuner& t);
};

class ChapterManager {
 public:
  std::vector<Chapter> Chapters;
  InfinityWar InfinityWarSection;
  // Content field "MemoricallRecords" (optional): the memoricalls' records.
  // A chapter's EndChapterMemoricall is always a final chapter memoricall.
  std::vector<MemoricallRecord> MemoricallRecords;

  void Tune(Tuner& t);

  // The catalogue, loading "Chapter Manager" on first use. Throws
  // ContentError for a bad file (the executables report it at start-up).
  static ChapterManager& Instance();
  // Replaces the held catalogue (tests); null drops it, so the next
  // Instance() loads the asset again.
  static void SetInstance(std::unique_ptr<ChapterManager> catalogue);
  // Reads and checks a catalogue from content; `where` names it in messages.
  static std::unique_ptr<ChapterManager> FromJson(const Content::Value& source, const std::string& where);

  bool IsGameInfinityWar() const;
  void SetInfinityGame(bool activate) const;
  int GetCurrentChapterIndex() const;
  void SetCurrentChapter(int index) const;
  // The selected chapter (the first one when the stored index is outside the catalogue).
  const Chapter& GetCurrentChapter() const;
  int GetChapterIndex(const Chapter& chapter) const;
  int GetCurrentStageIndex() const;
  void SetCurrentStage(int index) const;
  // The stage being played; null for none (an endless difficulty outside 1..4,
  // or an empty pool).
  const Stage* GetCurrentStage() const;
  void SetCurrentArrange(int index) const;
  int GetCurrentArrangeIndex() const;
  // The current arrangement (an empty one when the stage has none), itself,
  // not a copy: the spawner copies it into its own, whose list keeps its room.
  const SpawnArrang& GetCurrentArrange() const;
  int GetCurrentStageArrangeLength() const;
  const Scroll* GetCurrentStageScroll() const;
  void CurrentChapterFinished() const;
  bool IsChapterFinished(const Chapter& chapter) const;
  bool IsChapterUnlocked(const Chapter& chapter) const;
  float GetStagePriceMultyplier() const;
  const Stage* SelectOneInfinityStage() const;
  void SaveCurrentInfinityStage(int stageDifficulty, int stageIndex) const;
  int GetCurrentInifinityStageBonus() const;
  float GetInfinityWarStageEnemyHealthMultyplier() const;
  Memoricall* GetEndChapterMemoricall() const;
  std::vector<Memoricall*> GetAllAvailableMemoricall() const;
  // Null when nothing is left to draw (every memoricall of the pool is held).
  Memoricall* GetRandomChapterMemoricall(bool OnlyNew, const std::vector<Memoricall*>& currentMemoricalls) const;

  // The endless pool of a difficulty 1..4 (null for another value).
  const std::vector<Stage>* InfinityPool(int difficulty) const;

 private:
  void Resolve();
  void Check(const std::string& where) const;
};

}  // namespace rf
