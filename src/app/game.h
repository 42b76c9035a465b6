#pragma once
// Start-up and the frame loop shared by the windowed game, the headless
// runner, the tests and the benchmarks.
#include <functional>
#include <memory>
#include <string>

#include "app/journal.h"
#include "app/options.h"
#include "platform/content_value.h"
#include "platform/data_lock.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace rf::app {

// Registers every component type and scene builder of the game.
void RegisterGame(Engine& engine);
// The scene a run starts in when --scene is not given.
std::string FirstScene();

// Adds fields to the --summary line (each subsystem that has figures to report adds one).
using SummaryFn = std::function<void(Engine&, Content::Value&)>;
void AddSummaryField(SummaryFn fn);
Content::Value Summary(Engine& engine, long long frames);

class Game {
 public:
  // Sets up content, the data folder, the log and the preference store.
  // Throws ContentError for bad content, std::runtime_error for other set-up failures.
  explicit Game(const Options& options);
  ~Game();

  Engine& engine() { return *engine_; }
  // Runs until the frame budget is spent or the player quits; returns the exit code.
  int Run();

 private:
  // A replay's journal is read first: its seed and preferences make the run.
  void OpenReplay(const std::string& dataDir);
  void LockDataDir(const std::string& dataDir);
  void StartInChapter(int number);
  void TellWhetherSaving();

  Options options_;
  std::unique_ptr<DataLock> dataLock_;  // let go of last, after the store has closed
  std::unique_ptr<JournalReader> replay_;
  std::unique_ptr<JournalWriter> record_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<Engine> engine_;
};

// main() of the executable: parses the options, runs, prints errors.
int Main(int argc, char** argv);

}  // namespace rf::app
