/*
 * Loads the catalogue of chapters, stages and memoricalls, and answers questions about the current
 * run from it. FromJson reads the content, Check collects every error it finds and throws them
 * together, and Resolve then turns memoricall ids into pointers. The run position lives in
 * PlayerPrefs and not in the object, so the setters can be const and a replaced catalogue keeps
 * the position. Stored indexes may not fit the catalogue, so the lookups bring them into range. In
 * endless mode SelectOneInfinityStage saves its pick, and GetCurrentStage reads it back from
 * there.
 */
#include "run/chapter_manager.h"

#include <algorithm>
#include <set>

#include "common/catalogue_texts.h"
#include "common/pref_keys.h"
#include "platform/content.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/templates.h"

namespace rf {
namespace {
constexpr const char* kAsset = "Chapter Manager";
using prefs::kChapterFinished;
using prefs::kCurrentChapter;
using prefs::kCurrentStage;
constexpr const char* kCurrentArrange = prefs::kCurrentArrangment;
constexpr const char* kInfinitySelected = prefs::kInfinityWarModSelected;
constexpr const char* kInfinityDifficulty = prefs::kInfinityStageDifficulty;

// Instance and SetInstance share this one slot. It is made on first use, so it does not depend on
// the order in which static objects are set up.
std::unique_ptr<ChapterManager>& Held() {
  static std::unique_ptr<ChapterManager> held;
  return held;
}

// Logs a repaired run position once per distinct message.
void WarnOnce(const std::string& message) {
  // The set lasts as long as the process. Messages contain the stored index, so 7 and later 9 are
  // each told once.
  static std::set<std::string> told;
  if (told.insert(message).second) log::Warning(message);
}

// `index` brought into 0..size-1 (size > 0), with a warning when it was outside.
int ClampIndex(int index, int size, const char* what) {
  if (index >= 0 && index < size) return index;
  // With size 5, index 9 becomes 4 and -2 becomes 0. Only the result is repaired; the stored
  // preference keeps its value, so the next lookup comes through here again.
  int fixed = index < 0 ? 0 : size - 1;
  WarnOnce(std::string("stored ") + what + " " + std::to_string(index) + " is outside the catalogue (0.." +
           std::to_string(size - 1) + "); using " + std::to_string(fixed));
  return fixed;
}
}  // namespace

void EnemyProperties::Tune(Tuner& t) {
  // These ranges are wider than what a load accepts: Check also asks for a SpawnChance of at least
  // 0 and an HpMultiplier above 0.
  t("EnemyObject", EnemyObject)("SpawnChance", SpawnChance, Range{-1e4, 1e4})("HpMultiplier", HpMultiplier,
                                                                              Range{0, 1000});
}

void SpawnArrang::Tune(Tuner& t) {
  t("name", name)("Duration", Duration, Range{0, 3600})("ActiveEnemies", ActiveEnemies)(
      "InitSpawnDelay", InitSpawnDelay, Range{0, 3600})("targetDelayEndOfArrange", targetDelayEndOfArrange,
                                                        Range{0, 3600});
}

void Stage::Tune(Tuner& t) {
  t("name", name)("SpawnArrangments", SpawnArrangments)("RestShopPriceMultiplier", RestShopPriceMultiplier,
                                                        Range{0, 1000})("Scrolls", Scrolls)(
      "GoldenEnemyFlowerDrop", GoldenEnemyFlowerDrop, Range{0, 10000})("FinishStageBonusCrystal",
                                                                       FinishStageBonusCrystal, Range{0, 1e6})(
      "BonusCrystalPerEnemy", BonusCrystalPerEnemy, Range{0, 1e6})("HaveBoss", HaveBoss)("BossPrefab", BossPrefab);
}

// Adds up Duration only; InitSpawnDelay and targetDelayEndOfArrange are not counted. Arrangements
// of 30 and 45 seconds give 75, and a stage with none gives 0.
float Stage::TotalDuration() const {
  float sum = 0;
  for (auto& a : SpawnArrangments) sum += a.Duration;
  return sum;
}

void Chapter::Tune(Tuner& t) {
  // The "Memoricalls" key fills the list of ids; the pointers in Chapter::Memoricalls come later,
  // from Resolve.
  t("name", name)("ChapterTheme", ChapterTheme)("TestChapter", TestChapter)("stages", stages)(
      "Memoricalls", MemoricallIds)("EndChapterMemoricall", EndChapterMemoricallId)("UsePreviousChaptersMemoricallToo",
                                                                                    UsePreviousChaptersMemoricallToo)(
      "XpMultyplierChangePercent", XpMultyplierChangePercent, Range{-100, 1000});
  // The text key is built from the name, so the name has to be read first: a chapter named "A"
  // uses "chapter.A.name".
  if (!name.empty()) texts::ReadInto(t, "name", {{"chapter." + name + ".name", &PersianName}});
}

void InfinityWar::Tune(Tuner& t) {
  t("EnemyNormalHelathPerStage", EnemyNormalHelathPerStage, Range{0, 1e4})(
      "ExponentialEnemyHpAfterStageNumber", ExponentialEnemyHpAfterStageNumber, Range{0, 10000})(
      "ExponentialEnemyHpIncreasePercent", ExponentialEnemyHpIncreasePercent, Range{0, 1e4})(
      "PricePerStage", PricePerStage, Range{0, 1e4})("CntFlowerBounsIncPerStage", CntFlowerBounsIncPerStage,
                                                     Range{0, 10000})(
      "MaxFlowerBounsStage", MaxFlowerBounsStage, Range{0, 10000})("XpMultyplierChangePercent",
                                                                   XpMultyplierChangePercent, Range{-100, 1000})(
      "ProjectileSpeedPerStage", ProjectileSpeedPerStage, Range{0, 1000})(
      "maxProjectileSpeed", maxProjectileSpeed, Range{0, 1000})("StartNormalStage", StartNormalStage, Range{0, 10000})(
      "StartHardStage", StartHardStage, Range{0, 10000})("StartNightmareStage", StartNightmareStage, Range{0, 10000})(
      "EasyStages", EasyStages)("NormalStages", NormalStages)("HardStages", HardStages)("NightmareStages",
                                                                                        NightmareStages);
}

void MemoricallRecord::Tune(Tuner& t) {
  t("MemoricallId", MemoricallId)("memoricallEffectLines", memoricallEffectLines, Range{0, 16})(
      "memoricallIcon", memoricallIcon)("FinalChpterMemoricall", FinalChpterMemoricall)("Kind", Kind);
  // The text keys depend on MemoricallId and memoricallEffectLines, so this has to follow the line
  // that reads them.
  ReadTexts(t);
  // When not reading, "Tuning" shows the values of the live memoricall, which the record does not
  // hold itself.
  if (!t.reading()) {
    if (!MemoricallId.empty()) t("Tuning", *Memoricalls::Get(MemoricallId));
    return;
  }
  // Reading makes the memoricall afresh, so that no value of an earlier load stays behind.
  Memoricall* m = MemoricallId.empty() ? nullptr : Memoricalls::Make(MemoricallId, Kind);
  // An id whose kind cannot be made is reported along with the known kinds. There is no object to
  // tune then, so "Tuning" only goes to Accept.
  if (!m && !MemoricallId.empty()) {
    std::string known;
    for (const std::string& k : Memoricalls::KindNames()) known += (known.empty() ? "" : ", ") + k;
    t.Fail("Kind", "no memoricall kind \"" + Kind + "\" (known: " + known + ")");
    t.Accept("Tuning");
    return;
  }
  if (m)
    t("Tuning", *m);
  else
    t.Accept("Tuning");
}

void MemoricallRecord::ReadTexts(Tuner& t) {
  if (!t.reading() || MemoricallId.empty()) return;
  const std::string prefix = "memoricall." + MemoricallId;
  std::vector<std::string> lines = texts::NumberedKeys(prefix + ".effect", static_cast<size_t>(memoricallEffectLines));
  // The list gets its final size before pointers to its elements are stored in `wanted`. Resizing
  // it before ReadInto has run would leave those pointers dangling.
  memoricallEffects.assign(lines.size(), std::string());
  std::vector<texts::TextOf> wanted = {{prefix + ".name", &memoricallName}, {prefix + ".story", &memoricallBackStory}};
  for (size_t i = 0; i < lines.size(); ++i) wanted.push_back({lines[i], &memoricallEffects[i]});
  texts::ReadInto(t, "MemoricallId", wanted);
}

void ChapterManager::Tune(Tuner& t) {
  t("Chapters", Chapters)("InfinityWarSection", InfinityWarSection)("MemoricallRecords", MemoricallRecords);
}

// ---- Loading.

ChapterManager& ChapterManager::Instance() {
  auto& held = Held();
  // If loading throws, nothing is assigned, so the slot stays empty and the next call tries again.
  if (!held) held = FromJson(Content::Load(kAsset), Content::PathOf(kAsset));
  return *held;
}

// The earlier catalogue is destroyed here, and with it the chapters, stages and scrolls that
// callers may still point to. Passing null makes the next Instance call load the asset again.
void ChapterManager::SetInstance(std::unique_ptr<ChapterManager> catalogue) { Held() = std::move(catalogue); }

std::unique_ptr<ChapterManager> ChapterManager::FromJson(const Content::Value& source, const std::string& where) {
  auto cm = std::make_unique<ChapterManager>();
  Content::Read(source, where, *cm);
  // Check has to come before Resolve, which dereferences the memoricall of each record and relies
  // on empty ids having been refused.
  cm->Check(where);
  cm->Resolve();
  return cm;
}

void ChapterManager::Check(const std::string& where) const {
  // Errors are gathered and not thrown one by one, so a single load reports them all, each with a
  // path such as "Chapters[0].stages[2].BossPrefab".
  std::vector<std::string> errors;
  auto fail = [&](const std::string& path, const std::string& msg) {
    errors.push_back(where + ": " + path + ": " + msg);
  };
  auto checkTemplate = [&](const std::string& path, const std::string& name) {
    if (!Templates::Exists(name)) fail(path, "no template named \"" + name + "\"");
  };
  // Used for the stages of chapters and of the endless pools alike; `path` tells them apart in the
  // messages.
  auto checkStage = [&](const std::string& path, const Stage& s) {
    if (s.HaveBoss) {
      if (s.BossPrefab.empty())
        fail(path + ".BossPrefab", "a boss stage needs a boss template");
      else
        checkTemplate(path + ".BossPrefab", s.BossPrefab);
    }
    if (s.BonusCrystalPerEnemy < 0) fail(path + ".BonusCrystalPerEnemy", "expected a number >= 0");
    for (size_t a = 0; a < s.SpawnArrangments.size(); ++a) {
      const SpawnArrang& arr = s.SpawnArrangments[a];
      std::string ap = path + ".SpawnArrangments[" + std::to_string(a) + "]";
      // Written as a negated comparison so that NaN, which compares false with everything, fails
      // as well.
      if (!(arr.Duration >= 0)) fail(ap + ".Duration", "expected a number of seconds >= 0");
      if (!(arr.InitSpawnDelay >= 0)) fail(ap + ".InitSpawnDelay", "expected a number of seconds >= 0");
      if (!(arr.targetDelayEndOfArrange >= 0))
        fail(ap + ".targetDelayEndOfArrange", "expected a number of seconds >= 0");
      for (size_t e = 0; e < arr.ActiveEnemies.size(); ++e) {
        const EnemyProperties& p = arr.ActiveEnemies[e];
        std::string ep = ap + ".ActiveEnemies[" + std::to_string(e) + "]";
        if (p.EnemyObject.empty())
          fail(ep + ".EnemyObject", "expected the name of an enemy template");
        else
          checkTemplate(ep + ".EnemyObject", p.EnemyObject);
        if (!(p.SpawnChance >= 0)) fail(ep + ".SpawnChance", "expected a percentage >= 0");
        // A chance of 0 is allowed, but a health factor has to be above 0.
        if (!(p.HpMultiplier > 0)) fail(ep + ".HpMultiplier", "expected a factor > 0");
      }
    }
  };
  if (Chapters.empty()) fail("Chapters", "the catalogue needs at least one chapter");
  // Names have to be unique because chapters are told apart by name: two with the same one would
  // share a finished flag, and GetChapterIndex would find only the first.
  std::set<std::string> names;
  for (size_t c = 0; c < Chapters.size(); ++c) {
    const Chapter& ch = Chapters[c];
    std::string cp = "Chapters[" + std::to_string(c) + "]";
    // The finished key is name + "CHAPTER_FINISHED": an empty name would be the endless mode's bare key.
    if (ch.name.empty())
      fail(cp + ".name", "a chapter needs a name");
    else if (!names.insert(ch.name).second)
      fail(cp + ".name", "another chapter is already named \"" + ch.name + "\"");
    if (ch.stages.empty()) fail(cp + ".stages", "a chapter needs at least one stage");
    if (!ch.ChapterTheme.empty()) checkTemplate(cp + ".ChapterTheme", ch.ChapterTheme);
    for (size_t s = 0; s < ch.stages.size(); ++s) checkStage(cp + ".stages[" + std::to_string(s) + "]", ch.stages[s]);
  }
  // Two records with one id would both write to the same memoricall in Resolve, and the later one
  // would win.
  std::set<std::string> recorded;
  for (size_t r = 0; r < MemoricallRecords.size(); ++r) {
    const MemoricallRecord& rec = MemoricallRecords[r];
    std::string rp = "MemoricallRecords[" + std::to_string(r) + "]";
    if (rec.MemoricallId.empty())
      fail(rp + ".MemoricallId", "a memoricall needs an id");
    else if (!recorded.insert(rec.MemoricallId).second)
      fail(rp + ".MemoricallId", "another record already has the id \"" + rec.MemoricallId + "\"");
  }
  // Keeps the record in step with Resolve, which sets the flag on such a memoricall whatever the
  // record says. An id without a record is not reported here.
  for (size_t c = 0; c < Chapters.size(); ++c) {
    const std::string& id = Chapters[c].EndChapterMemoricallId;
    for (size_t r = 0; r < MemoricallRecords.size() && !id.empty(); ++r)
      if (MemoricallRecords[r].MemoricallId == id && !MemoricallRecords[r].FinalChpterMemoricall)
        fail("MemoricallRecords[" + std::to_string(r) + "].FinalChpterMemoricall",
             "\"" + id + "\" ends chapter " + std::to_string(c) + " and must be a final chapter memoricall (true)");
  }
  const InfinityWar& iw = InfinityWarSection;
  // An empty pool is not an error at load; SelectOneInfinityStage deals with it when it is drawn
  // from.
  const std::pair<const char*, const std::vector<Stage>*> pools[] = {{"EasyStages", &iw.EasyStages},
                                                                     {"NormalStages", &iw.NormalStages},
                                                                     {"HardStages", &iw.HardStages},
                                                                     {"NightmareStages", &iw.NightmareStages}};
  for (auto& [name, pool] : pools)
    for (size_t s = 0; s < pool->size(); ++s)
      checkStage(std::string("InfinityWarSection.") + name + "[" + std::to_string(s) + "]", (*pool)[s]);
  if (!errors.empty()) {
    std::string msg;
    for (auto& e : errors) msg += (msg.empty() ? "" : "\n") + e;
    throw ContentError(msg);
  }
}

void ChapterManager::Resolve() {
  for (const MemoricallRecord& rec : MemoricallRecords) {
    Memoricall* m = Memoricalls::Get(rec.MemoricallId);
    // An empty name leaves the memoricall's own in place, whereas the fields below are copied even
    // when empty.
    if (!rec.memoricallName.empty()) m->memoricallName = rec.memoricallName;
    m->memoricallBackStory = rec.memoricallBackStory;
    m->memoricallEffects = rec.memoricallEffects;
    m->memoricallIcon = rec.memoricallIcon;
    m->FinalChpterMemoricall = rec.FinalChpterMemoricall;
  }
  for (auto& ch : Chapters) {
    // Emptied first, so resolving the same catalogue again does not list each memoricall twice.
    ch.Memoricalls.clear();
    for (auto& id : ch.MemoricallIds) ch.Memoricalls.push_back(Memoricalls::Get(id));
    ch.EndChapterMemoricall = ch.EndChapterMemoricallId.empty() ? nullptr : Memoricalls::Get(ch.EndChapterMemoricallId);
    // What a chapter's end leaves is its final memoricall: it opens its panel by itself, never expires, takes no slot.
    if (ch.EndChapterMemoricall) ch.EndChapterMemoricall->FinalChpterMemoricall = true;
  }
}

// ---- Run position.

bool ChapterManager::IsGameInfinityWar() const { return PlayerPrefs::GetInt(kInfinitySelected) == 1; }
void ChapterManager::SetInfinityGame(bool activate) const { PlayerPrefs::SetInt(kInfinitySelected, activate ? 1 : 0); }
int ChapterManager::GetCurrentChapterIndex() const { return PlayerPrefs::GetInt(kCurrentChapter); }
void ChapterManager::SetCurrentChapter(int index) const { PlayerPrefs::SetInt(kCurrentChapter, index); }

// Unlike ClampIndex, an index that is too high falls back to the first chapter and not the last:
// with 3 chapters, 5 gives chapter 0. Taking that one relies on Check having refused a catalogue
// without chapters.
const Chapter& ChapterManager::GetCurrentChapter() const {
  int i = GetCurrentChapterIndex();
  if (i < 0 || i >= static_cast<int>(Chapters.size())) {
    WarnOnce("stored " + std::string(kCurrentChapter) + " " + std::to_string(i) +
             " is outside the catalogue; using the first chapter");
    i = 0;
  }
  return Chapters[i];
}

// Compares names, so a copy of a chapter is found too. An unknown chapter gives 0, the same answer
// as the first one.
int ChapterManager::GetChapterIndex(const Chapter& chapter) const {
  for (size_t i = 0; i < Chapters.size(); ++i)
    if (Chapters[i].name == chapter.name) return static_cast<int>(i);
  return 0;
}

int ChapterManager::GetCurrentStageIndex() const { return PlayerPrefs::GetInt(kCurrentStage); }
void ChapterManager::SetCurrentStage(int index) const { PlayerPrefs::SetInt(kCurrentStage, index); }

const std::vector<Stage>* ChapterManager::InfinityPool(int difficulty) const {
  switch (difficulty) {
    case 1:
      return &InfinityWarSection.EasyStages;
    case 2:
      return &InfinityWarSection.NormalStages;
    case 3:
      return &InfinityWarSection.HardStages;
    case 4:
      return &InfinityWarSection.NightmareStages;
    default:
      return nullptr;
  }
}

// The pointer leads into the catalogue and lasts only as long as it does. Null means that there is
// no stage to play, so callers have to test for it.
const Stage* ChapterManager::GetCurrentStage() const {
  if (IsGameInfinityWar()) {
    const std::vector<Stage>* pool = InfinityPool(PlayerPrefs::GetInt(kInfinityDifficulty));
    if (!pool || pool->empty()) return nullptr;
    // The finished key without a chapter name in front holds the endless stage's index in its
    // pool.
    int i = ClampIndex(PlayerPrefs::GetInt(kChapterFinished), static_cast<int>(pool->size()), "endless stage index");
    return &(*pool)[i];
  }
  const Chapter& ch = GetCurrentChapter();
  if (ch.stages.empty()) return nullptr;
  return &ch.stages[ClampIndex(GetCurrentStageIndex(), static_cast<int>(ch.stages.size()), kCurrentStage)];
}

void ChapterManager::SetCurrentArrange(int index) const { PlayerPrefs::SetInt(kCurrentArrange, index); }
int ChapterManager::GetCurrentArrangeIndex() const { return PlayerPrefs::GetInt(kCurrentArrange); }

const SpawnArrang& ChapterManager::GetCurrentArrange() const {
  // Static because a reference to it is returned. Callers without a stage or arrangement get zero
  // duration and no enemies.
  static const SpawnArrang kNone{"", 0, {}, 0, 0};
  const Stage* s = GetCurrentStage();
  if (!s || s->SpawnArrangments.empty()) return kNone;
  int n = static_cast<int>(s->SpawnArrangments.size());
  return s->SpawnArrangments[ClampIndex(GetCurrentArrangeIndex(), n, kCurrentArrange)];
}

int ChapterManager::GetCurrentStageArrangeLength() const {
  const Stage* s = GetCurrentStage();
  return s ? static_cast<int>(s->SpawnArrangments.size()) : 0;
}

// Takes the first uncollected scroll in catalogue order, so once it is collected the next call
// moves on to the one after it.
const Scroll* ChapterManager::GetCurrentStageScroll() const {
  const Stage* s = GetCurrentStage();
  if (!s) return nullptr;
  for (auto& scroll : s->Scrolls)
    if (!scroll.IsScrollCollected()) return &scroll;
  return nullptr;
}

void ChapterManager::CurrentChapterFinished() const {
  // The chapter's name goes in front of the key. Check refuses empty names, so this cannot
  // overwrite the bare key that endless mode uses.
  PlayerPrefs::SetInt(GetCurrentChapter().name + kChapterFinished, 1);
}

bool ChapterManager::IsChapterFinished(const Chapter& chapter) const {
  return PlayerPrefs::GetInt(chapter.name + kChapterFinished) == 1;
}

// The first chapter is open from the start, and each later one needs just the chapter right before
// it to be finished. A chapter that is not in the catalogue counts as locked.
bool ChapterManager::IsChapterUnlocked(const Chapter& chapter) const {
  for (size_t i = 0; i < Chapters.size(); ++i) {
    if (Chapters[i].name != chapter.name) continue;
    if (i == 0) return true;
    return IsChapterFinished(Chapters[i - 1]);
  }
  return false;
}

float ChapterManager::GetStagePriceMultyplier() const {
  // PricePerStage is a percentage added for each stage passed: 100 at stage index 3 gives a factor
  // of 4. The stage's own RestShopPriceMultiplier plays no part here.
  if (IsGameInfinityWar()) return 1 + InfinityWarSection.PricePerStage / 100 * GetCurrentStageIndex();
  const Stage* s = GetCurrentStage();
  return s ? s->RestShopPriceMultiplier : 1.0f;
}

// ---- Endless mode.

const Stage* ChapterManager::SelectOneInfinityStage() const {
  const InfinityWar& iw = InfinityWarSection;
  int s = GetCurrentStageIndex();
  // Each start value already belongs to the harder pool: with starts at 5, 10 and 15, stage 4
  // gives 1, stage 5 gives 2 and stage 15 gives 4. The result stays within 1 to 4, so InfinityPool
  // does not return null below.
  int difficulty = s < iw.StartNormalStage ? 1 : s < iw.StartHardStage ? 2 : s < iw.StartNightmareStage ? 3 : 4;
  const std::vector<Stage>& pool = *InfinityPool(difficulty);
  if (pool.empty()) {
    WarnOnce("the endless pool of difficulty " + std::to_string(difficulty) + " has no stages");
    // Saving the empty pool makes GetCurrentStage return null as well, and not a stage left from
    // an earlier pick.
    SaveCurrentInfinityStage(difficulty, 0);
    return nullptr;
  }
  int index = Random::Range(0, static_cast<int>(pool.size()));
  // Later calls to GetCurrentStage give this same stage until another one is drawn.
  SaveCurrentInfinityStage(difficulty, index);
  return &pool[index];
}

void ChapterManager::SaveCurrentInfinityStage(int stageDifficulty, int stageIndex) const {
  PlayerPrefs::SetInt(kInfinityDifficulty, stageDifficulty);
  PlayerPrefs::SetInt(kChapterFinished, stageIndex);
}

int ChapterManager::GetCurrentInifinityStageBonus() const {
  const InfinityWar& iw = InfinityWarSection;
  // Stages count from 1 here: with 2 per stage and a cap of 15, index 0 gives 2, while index 9
  // would give 20 and is held at 15.
  return std::min(iw.MaxFlowerBounsStage, (GetCurrentStageIndex() + 1) * iw.CntFlowerBounsIncPerStage);
}

float ChapterManager::GetInfinityWarStageEnemyHealthMultyplier() const {
  const InfinityWar& iw = InfinityWarSection;
  int s = GetCurrentStageIndex();
  float base = iw.EnemyNormalHelathPerStage * s;
  // The extra part adds the percentage once for the first stage past the limit, twice for the
  // second and so on, which sums to m * (m + 1) / 2. With 10 per stage, a limit of 20 and 5
  // percent, index 22 gives a base of 220, m = 3 and 5 * 6 = 30 more, so 250. The wide type keeps
  // the product from overflowing an int at high stages.
  long long m = static_cast<long long>(s) + 1 - iw.ExponentialEnemyHpAfterStageNumber;
  if (m <= 0) return base;
  return base + iw.ExponentialEnemyHpIncreasePercent * static_cast<float>(m * (m + 1) / 2);
}

// ---- Memoricall pools.

Memoricall* ChapterManager::GetEndChapterMemoricall() const {
  if (IsGameInfinityWar()) return nullptr;
  return GetCurrentChapter().EndChapterMemoricall;
}

std::vector<Memoricall*> ChapterManager::GetAllAvailableMemoricall() const {
  std::vector<Memoricall*> out;
  // Endless mode draws on every unlocked chapter, whichever one is stored as current.
  if (IsGameInfinityWar()) {
    for (auto& ch : Chapters)
      if (IsChapterUnlocked(ch)) out.insert(out.end(), ch.Memoricalls.begin(), ch.Memoricalls.end());
    return out;
  }
  const Chapter& cur = GetCurrentChapter();
  out = cur.Memoricalls;
  int index = GetChapterIndex(cur);
  // Earlier chapters are added without asking whether they were finished. A memoricall listed by
  // two chapters stays in the list twice, which doubles its chance in a random draw.
  if (cur.UsePreviousChaptersMemoricallToo && index > 0)
    for (int i = 0; i < index; ++i)
      out.insert(out.end(), Chapters[i].Memoricalls.begin(), Chapters[i].Memoricalls.end());
  return out;
}

Memoricall* ChapterManager::GetRandomChapterMemoricall(bool OnlyNew,
                                                       const std::vector<Memoricall*>& currentMemoricalls) const {
  std::vector<Memoricall*> pool = GetAllAvailableMemoricall();
  // Held memoricalls are matched by id, which removes all their copies from the pool; empty slots
  // are skipped. If nothing is left the result is null.
  if (OnlyNew)
    for (Memoricall* held : currentMemoricalls)
      if (held) std::erase_if(pool, [&](Memoricall* m) { return m->MemoricallId == held->MemoricallId; });
  if (pool.empty()) return nullptr;
  return pool[Random::Range(0, static_cast<int>(pool.size()))];
}

}  // namespace rf
