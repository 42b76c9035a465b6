/*
 * Finds or makes the game's data folder and probes paths, turning filesystem errors into false, an
 * empty string or a reason in words.
 */
#include "platform/paths.h"

#if RINGFIRE_WINDOW
#include <SDL.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace rf::paths {

std::string DefaultDataDir() {
#if RINGFIRE_WINDOW
  char* p = SDL_GetPrefPath("ringfire", "ringfire");
  if (!p) return "";
  // Copied first, because SDL's string is ours to free.
  std::string dir = p;
  SDL_free(p);
  return dir;
#else
  // Where SDL puts it on a desktop: $XDG_DATA_HOME/ringfire/ringfire/.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // A variable set to "" counts as unset, so HOME=/home/a then gives /home/a/.local/share.
  std::string base = xdg && *xdg ? xdg : (home && *home ? std::string(home) + "/.local/share" : "");
  if (base.empty()) return "";
  std::string dir = base + "/ringfire/ringfire/";
  return MakeDirs(dir) ? dir : "";
#endif
}

bool MakeDirs(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Asked afresh because create_directories also returns false when the folder already exists.
  return std::filesystem::is_directory(dir, ec);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

std::string Join(const std::string& dir, const std::string& file) {
  // An absolute `file` replaces `dir`: "/a" and "/b" give "/b".
  return (std::filesystem::path(dir) / file).string();
}

std::string WhyNotWritable(const std::string& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return "it is a folder";
  // Must be taken before fopen, which creates a missing file; the removal below depends on it.
  bool existed = std::filesystem::exists(file, ec);
  std::FILE* f = std::fopen(file.c_str(), existed ? "ab" : "wb");
  if (!f) return std::strerror(errno);
  std::fclose(f);
  if (!existed) std::filesystem::remove(file, ec);
  return "";
}

}  // namespace rf::paths
