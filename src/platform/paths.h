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
// Why `file` could not be written, or "" when it can: an existing file is
// opened for appending and left as it was; a missing one is made and removed.
std::string WhyNotWritable(const std::string& file);

}  // namespace rf::paths
