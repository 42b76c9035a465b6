#pragma once
// Where the game keeps its files.
#include <string>

namespace rf::paths {

// The per-user data folder ("~/.local/share/ringfire/" on Linux, the app's
// files folder on a phone), made if missing. "" when the platform has none.
std::string DefaultDataDir();
// Makes a folder and its parents; false on failure.
bool MakeDirs(const std::string& dir);
// Whether a file (or folder) is there.
bool Exists(const std::string& path);
std::string Join(const std::string& dir, const std::string& file);

}  // namespace rf::paths
