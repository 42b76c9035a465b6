#pragma once
// Every key the game saves in the preference store, spelled exactly as it is
// stored (some spellings are odd; saved progress depends on them, so they
// never change). A key made of an item's id and a suffix is the id followed
// directly by the suffix: `std::string(id) + prefs::kLevel`.
//
// Use these names instead of string literals: a misspelt name fails to build,
// a misspelt literal silently starts a new saved key.
namespace rf::prefs {

// Run position.
inline constexpr const char* kCurrentChapter = "CURRENT_CHAPTER";
inline constexpr const char* kCurrentStage = "CURRENT_STAGE";
inline constexpr const char* kCurrentArrangment = "CURRENT_Arrangment";
inline constexpr const char* kInfinityWarModSelected = "INFINITY_WAR_MOD_SELECTED";
inline constexpr const char* kInfinityStageDifficulty = "INFINITY_STAGE_DIFFICULTY";
// Bare, the index of the current endless stage; after a chapter's name, that chapter finished.
inline constexpr const char* kChapterFinished = "CHAPTER_FINISHED";

// Banked currencies.
inline constexpr const char* kCrystalNumber = "CRYSTAL_NUMBER";
inline constexpr const char* kCrystalFlowerNumber = "CRYSTAL_FLOWER_NUMBER";

// First-time tutorials and dialogues seen.
inline constexpr const char* kGameplayTutorialPassed = "ELEMENTARY_GAMEPLAY_TUTORIAL_PASSED";
inline constexpr const char* kMenuTutorialPassed = "ELEMENTARY_MENU_TUTORIAL_PASSED";
inline constexpr const char* kRestShopTutorialPassed = "REST_SHOP_TUTORIAL_PASSED";
inline constexpr const char* kFirstEnterChapter2 = "FIRST_ENTER_CHAPTER_2";
inline constexpr const char* kFirstEnterChapter3 = "FIRST_ENTER_CHAPTER_3";
inline constexpr const char* kFirstMemoricallTryToGet = "FIRST_MEMORICALL_TRY_TO_GET";
inline constexpr const char* kFirstMemoricallAquired = "FIRST_MEMORICALL_AQUIRED";
inline constexpr const char* kFirstGunUnlocked = "FIRST_GUN_UNLOCKED";
inline constexpr const char* kFirstStart = "FIRST_START";

// Endless mode and the leaderboard.
inline constexpr const char* kScoreRecord = "SCORE_RECORD";
inline constexpr const char* kPlayerName = "PlayerName";                // string
inline constexpr const char* kPlayerNumberPhone = "PlayerNumberPhone";  // string

// Settings.
inline constexpr const char* kMusicVolume = "MUSIC_VOLUME";  // float
inline constexpr const char* kSfxVolume = "SFX_VOLUME";      // float
inline constexpr const char* kDamageCounterActivation = "DAMAGE_COUNTER_ACTIVATION";
inline constexpr const char* kAutoAimActivation = "AUTO_AIM_ACTIVATION";
inline constexpr const char* kCameraShakeActivition = "CAMERA_SHAKE_ACTIVITION";
inline constexpr const char* kResolationLevel = "RESOLATION_LEVEL";
inline constexpr const char* kWidthResolation = "WIDTH_RESOLATION";
inline constexpr const char* kHeightResolation = "HEIGHT_RESOLATION";
inline constexpr const char* kFullScreen = "FULL_SCREEN";  // desktop: 1 full screen, 0 a window
inline constexpr const char* kIsEndingAquierd = "IS_ENDING_AQUIERD";

// Suffixes after an item's id.
inline constexpr const char* kIsUnlocked = "IS_UNLOCKED";            // gun or talent
inline constexpr const char* kLevel = "LEVEL";                       // gun's shop level; run upgrade's run level
inline constexpr const char* kAquired = "AQUIRED";                   // after upgrade id + "LEVEL" + level index
inline constexpr const char* kScrollCollected = "SCROLL_COLLECTED";  // scroll
inline constexpr const char* kCollected = "COLLECTED";               // memoricall
inline constexpr const char* kIsAquired = "IS_AQUIRED";              // crystal gift
inline constexpr const char* kAquierd = "AQUIERD";                   // ending

}  // namespace rf::prefs
