// The command line of ringfire-records.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/record_server.h"

namespace records {

struct Options {
  ServerOptions server;
  std::string dataDir = "records-data";  // the SQLite file and, by default, the secret
  std::string database;                  // postgresql://...; empty: SQLite in dataDir
  std::string secretFile;                // empty: dataDir/records.secret, made when missing (SQLite only)
  int connections = 16;                  // store connections
  bool help = false;
};

// Parses argv; on a bad option sets `error` to a line naming it.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

}  // namespace records
