#include "app/game.h"

#include <cstdio>
#include <iostream>

#include "app/journal.h"
#include "app/leaderboard_cli.h"
#include "online/server_connection.h"
#include "platform/backend.h"
#include "platform/content.h"
#include "platform/data_lock.h"
#include "platform/display.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/templates.h"
#include "run/chapter_manager.h"
#include "run/game_manager.h"
#include "ui/save_notice.h"

namespace rf::app {
namespace {
std::vector<SummaryFn>& SummaryFields() {
  static std::vector<SummaryFn> fields;
  return fields;
}
}  // namespace

void AddSummaryField(SummaryFn fn) { SummaryFields().push_back(std::move(fn)); }

Content::Value Summary(Engine& engine, long long frames) {
  Content::Value j;
  j["frames"] = frames;
  j["scene"] = engine.activeScene().name();
  j["runs"] = GameManager::runsStarted;
  j["game_time"] = engine.clock().time;
  char hash[32];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(engine.StateHash()));
  j["state_hash"] = hash;
  j["seed"] = engine.rng().seed();
  for (auto& fn : SummaryFields()) fn(engine, j);
  return j;
}

Game::Game(const Options& options) : options_(options) {
  if (!options_.contentDir.empty()) Content::SetRoot(options_.contentDir);
  std::string dataDir = options_.dataDir.empty() ? paths::DefaultDataDir() : options_.dataDir;
  if (!dataDir.empty() && !paths::MakeDirs(dataDir))
    throw std::runtime_error("--data-dir: cannot make the folder \"" + dataDir + "\"");
  if (!dataDir.empty()) LockDataDir(dataDir);
  if (!dataDir.empty()) log::SetFile(paths::Join(dataDir, "ringfire.log"));
  if (!options_.recordsServer.empty()) {
    std::string why;
    if (!Http::AddressAllowed(options_.recordsServer, &why)) throw std::runtime_error("--records-server: " + why);
    ServerConnection::SetBaseAddress(options_.recordsServer);
  }
  if (options_.screenWidth > 0) Screen::SetSize(options_.screenWidth, options_.screenHeight);
  if (!options_.replay.empty())
    OpenReplay(dataDir);
  else
    prefs_ = dataDir.empty() ? PrefStore::InMemory("this system has no folder for saves")
                             : PrefStore::Open(paths::Join(dataDir, "prefs.sqlite"));
  PlayerPrefs::SetStore(prefs_.get());

  engine_ = std::make_unique<Engine>(options_.seed);
  RegisterGame(*engine_);
  Templates::ValidateAll();  // bad content stops here, with every problem named
  if (options_.chapter != 0) StartInChapter(options_.chapter);
  std::string scene = options_.scene.empty() ? FirstScene() : options_.scene;
  if (!engine_->HasScene(scene)) {
    std::string names;
    for (auto& n : engine_->SceneNames()) names += (names.empty() ? "" : ", ") + n;
    throw std::runtime_error("--scene: no scene named \"" + scene + "\" (scenes: " + names + ")");
  }
  // The first-launch set-up runs once, before any scene reads a setting. It
  // stores the display's size, which a windowed run reads before its window opens.
  if (!options_.headless) Display::ProbeNative();
  Templates::Instantiate("First Start", {0, 0}, 0, nullptr, &engine_->activeScene());
  // The loading screen between scenes lives in the persistent scene from the first scene on.
  Templates::Instantiate("Scene Loader", {0, 0}, 0, nullptr, &engine_->persistentScene());
  if (!options_.record.empty()) {
    record_ = std::make_unique<JournalWriter>(options_.record);
    record_->WriteHeader({.version = 3, .seed = options_.seed, .scene = scene, .prefs = RecordedPrefs(*prefs_)});
  }
  engine_->LoadScene(scene);
  TellWhetherSaving();
}

// A run of chapter `number` (1-based, or the endless mode) straight away: a
// tester's and the bot's way into later chapters. The choice is stored as
// the start menu stores it, before the journal records the saved progress,
// so a replay plays the same chapter.
void Game::StartInChapter(int number) {
  ChapterManager& catalogue = ChapterManager::Instance();
  if (number > static_cast<int>(catalogue.Chapters.size()))
    throw std::runtime_error("--chapter: " + std::to_string(number) + " is past the last chapter (there are " +
                             std::to_string(catalogue.Chapters.size()) + ")");
  catalogue.SetInfinityGame(number == kEndlessChapter);
  if (number != kEndlessChapter) catalogue.SetCurrentChapter(number - 1);
  options_.scene = "GamePlay";
}

// Two copies of the game on one folder would each overwrite the other's run
// and progress, so the second one stops before it reads or writes anything.
void Game::LockDataDir(const std::string& dataDir) {
  dataLock_ = DataLock::Acquire(dataDir);
  switch (dataLock_->result()) {
    case DataLock::Result::Held:
      return;
    case DataLock::Result::InUse:
      throw std::runtime_error("the profile in \"" + dataDir + "\" is in use by another copy of the game (" +
                               dataLock_->detail() + "); close that one first, or give this one its own --data-dir");
    case DataLock::Result::Unlockable:
      // A folder where not even a lock file can be made is one the store cannot write either.
      log::Warning("data folder " + dataDir + " cannot be locked (" + dataLock_->detail() + ")");
      return;
  }
}

// While progress is not being saved the player is told: a line on screen
// over every scene, or once in the log of a headless run.
void Game::TellWhetherSaving() {
  StoreStatus status = prefs_->status();
  if (status.state == StoreState::Saving) return;
  if (options_.headless)
    log::Warning(SaveNoticeText(status));
  else
    ShowSaveNotice(*engine_, status);
}

void Game::OpenReplay(const std::string& dataDir) {
  replay_ = std::make_unique<JournalReader>(options_.replay);
  const JournalHeader& header = replay_->header();
  if (options_.seedGiven && options_.seed != header.seed)
    throw std::runtime_error("--replay: \"" + options_.replay + "\" was recorded with --seed " +
                             std::to_string(header.seed) + ", not " + std::to_string(options_.seed));
  options_.seed = header.seed;
  if (!options_.scene.empty() && options_.scene != header.scene)
    throw std::runtime_error("--replay: \"" + options_.replay + "\" was recorded from the scene \"" + header.scene +
                             "\", not \"" + options_.scene + "\"");
  options_.scene = header.scene;
  // The replay runs on a store in memory; the player's own file is only read
  // (and not made when there is none).
  std::string file = dataDir.empty() ? "" : paths::Join(dataDir, "prefs.sqlite");
  std::unique_ptr<PrefStore> profile = !file.empty() && paths::Exists(file) ? PrefStore::Open(file) : nullptr;
  prefs_ = ReplayStore(header, profile.get());
}

Game::~Game() {
  Http::Shutdown();  // replies still on their way are dropped with the scenes
  engine_.reset();
  PlayerPrefs::SetStore(nullptr);
  log::SetFile("");
}

int Game::Run() {
  std::unique_ptr<Backend> backend;
  if (options_.headless) {
    backend = MakeHeadlessBackend();
  } else {
    BackendConfig cfg;
    cfg.fullscreen = options_.fullscreen;
    cfg.screenshotPath = options_.screenshot;
    backend = MakeWindowBackend(cfg);
    if (!backend) return 1;
  }
  long long budget = FrameBudget(options_);
  long long frames = 0;
  Engine& e = *engine_;
  CommandLineFeed feed(options_, replay_.get(), record_.get());  // bot, replay and recording
  e.SetInputFeed(&feed);
  // Engine::Frame is the whole frame, from reading the devices to pacing.
  // The menu's quit asks through the input (quitRequested); the devices' own quit ends Frame.
  while ((budget < 0 || frames < budget) && !e.input().quitRequested && e.Frame(*backend)) ++frames;
  e.SetInputFeed(nullptr);
  feed.Finish();
  bool finished = backend->Finish(e);
  if (options_.summary) std::cout << Summary(e, frames).Dump() << std::endl;
  return finished ? 0 : 1;
}

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "ringfire: " << parsed.error << "\n";
    return 2;
  }
  if (parsed.options.help) {
    std::cout << HelpText();
    return 0;
  }
  // Refused before anything starts, rather than after a whole run.
  if (const std::string& shot = parsed.options.screenshot; !shot.empty()) {
    if (std::string why = paths::WhyNotWritable(shot); !why.empty()) {
      std::cerr << "ringfire: --screenshot: cannot write \"" << shot << "\": " << why << "\n";
      return 2;
    }
  }
  try {
    if (!parsed.options.dumpTuning.empty()) {
      Engine engine;
      RegisterGame(engine);
      auto j = Components::Defaults(parsed.options.dumpTuning, true);  // with each number's range
      if (j.IsNull()) {
        std::cerr << "ringfire: --dump-tuning: no component type \"" << parsed.options.dumpTuning << "\"\n";
        return 2;
      }
      std::cout << j.Dump(2) << "\n";
      return 0;
    }
    if (parsed.options.leaderboard) return PrintLeaderboard(parsed.options);
    Game game(parsed.options);
    return game.Run();
  } catch (const ContentError& e) {
    std::cerr << "ringfire: bad content:\n" << e.what() << "\n";
    return 3;
  } catch (const std::exception& e) {
    std::cerr << "ringfire: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace rf::app
