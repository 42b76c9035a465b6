#pragma once
// The game executable run by a test, headless in the gameplay scene with a
// fresh data folder of its own (or a given one): its exit code, what it printed and its
// --summary line; and paths in the tests' scratch folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "common/pref_keys.h"
#include "platform/prefs.h"
#include "support/run_command.h"

namespace rf::testing_app {

struct GameRun {
  int code = 0;
  std::string out;
  nlohmann::json summary;
};

// Runs the game with `dir` as its data folder, as it is.
inline GameRun PlayIn(const std::string& dir, const std::string& args) {
  std::string cmd =
      std::string(RINGFIRE_BINARY) + " --headless --scene GamePlay --data-dir " + dir + " " + args + " --summary 2>&1";
  GameRun r;
  auto [code, out] = testing_support::RunCommand(cmd);
  r.code = code;
  r.out = std::move(out);
  size_t start = testing_support::LastJsonLineStart(r.out);
  if (start != std::string::npos) r.summary = nlohmann::json::parse(r.out.substr(start), nullptr, false);
  return r;
}

// A fresh, empty data folder named after `name`.
inline std::string FreshDir(const std::string& name) {
  std::string dir = std::string(RINGFIRE_TEST_TMP) + "/combat-" + name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Runs the game with a fresh data folder of its own.
inline GameRun Play(const std::string& name, const std::string& args) { return PlayIn(FreshDir(name), args); }

// Marks in `store` everything a player sees once (the first run's opening,
// the menu's and the rest shop's pages, the first-time dialogues) as seen.
inline void MarkFirstTimesSeen(PrefStore& store) {
  for (const char* key : {prefs::kGameplayTutorialPassed, prefs::kMenuTutorialPassed, prefs::kRestShopTutorialPassed,
                          prefs::kFirstEnterChapter2, prefs::kFirstEnterChapter3, prefs::kFirstMemoricallTryToGet,
                          prefs::kFirstMemoricallAquired})
    store.SetInt(key, 1);
}

// A data folder named after `name` of a player who has seen all that once
// (a run goes straight into play), as a later launch of the game finds it.
inline std::string SeasonedDir(const std::string& name) {
  std::string dir = FreshDir(name);
  std::unique_ptr<PrefStore> store = PrefStore::Open(dir + "/prefs.sqlite");
  MarkFirstTimesSeen(*store);
  return dir;
}

// Runs the game as that player.
inline GameRun PlaySeasoned(const std::string& name, const std::string& args) {
  return PlayIn(SeasonedDir(name), args);
}

inline std::string Tmp(const std::string& file) {
  std::filesystem::create_directories(RINGFIRE_TEST_TMP);
  return std::string(RINGFIRE_TEST_TMP) + "/" + file;
}

}  // namespace rf::testing_app
