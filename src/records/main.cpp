// ringfire-records: the online leaderboard's server.
#include <pthread.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include "records/options.h"
#include "records/phone_key.h"
#include "records/record_server.h"

namespace {

// Guards std::cerr, because LogLine is both the server's logger and called from the stopper
// thread; without it lines could mix.
std::mutex logMutex;

void LogLine(const std::string& line) {
  std::lock_guard lock(logMutex);
  std::cerr << line << '\n' << std::flush;
}

// Opens the store and reports through secretFile which key file belongs to it. With PostgreSQL the
// path is taken as given, since ParseOptions has already insisted on one. With SQLite a missing
// key is created only at the default path; a file named by the user must exist.
std::unique_ptr<records::RecordStore> OpenStore(const records::Options& o, std::string& secretFile) {
  if (!o.database.empty()) {
    secretFile = o.secretFile;
    return records::OpenPostgresStore(o.database, o.connections);
  }
  // Must come first, as both the default secret and the database file are created inside this
  // folder.
  std::filesystem::create_directories(o.dataDir);
  secretFile = o.secretFile;
  if (secretFile.empty()) {
    secretFile = (std::filesystem::path(o.dataDir) / "records.secret").string();
    records::CreateSecretFileIfMissing(secretFile);
  }
  return records::OpenSqliteStore((std::filesystem::path(o.dataDir) / "records.sqlite").string(), o.connections);
}

int Serve(const records::Options& o) {
  // SIGINT and SIGTERM are taken by one thread that stops the server.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Blocked before any thread is started here, because new threads inherit the mask. Otherwise a
  // signal could end the process by its default action instead of reaching sigwait.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed then returns an error instead of killing the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  std::string secretFile;
  std::unique_ptr<records::RecordStore> store = OpenStore(o, secretFile);
  // Needs OpenStore to have run, which fills in secretFile and may create that file.
  records::RecordServer server(*store, records::PhoneKeyer(records::ReadSecretFile(secretFile)), o.server, LogLine);
  int port = server.Bind();
  // Printed after Bind so that it shows the port Bind returned, which matters with --port 0;
  // std::endl flushes it at once for a waiting script.
  std::cout << "listening on https://" << o.server.host << ":" << port << std::endl;
  LogLine("ringfire-records serving on port " + std::to_string(port) +
          (o.database.empty() ? " with SQLite in " + o.dataDir : std::string(" with PostgreSQL")));
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    LogLine("stopping");
    server.Stop();
  });
  server.Run();
  // A stop that did not come from a signal (a failed listen) still ends the waiting thread.
  pthread_kill(stopper.native_handle(), SIGTERM);
  // The thread uses stopSignals and server by reference, so it has to finish before they go out of
  // scope.
  stopper.join();
  return 0;
}

}  // namespace

// Exit status 2 means a bad command line, 1 an exception while starting or serving, and 0 help or
// a normal stop.
int main(int argc, char** argv) {
  std::string error;
  std::optional<records::Options> options = records::ParseOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "ringfire-records: " << error << "\n" << records::kUsage;
    return 2;
  }
  if (options->help) {
    std::cout << records::kUsage;
    return 0;
  }
  try {
    return Serve(*options);
  } catch (const std::exception& e) {
    std::cerr << "ringfire-records: " << e.what() << "\n";
    return 1;
  }
}
