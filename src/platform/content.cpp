/*
 * Turns asset names into JSON paths under a root folder and keeps each parsed file in a
 * program-wide map keyed by its path. Loading goes from name to path to map, and reads the disk
 * only when the path is not there yet. Changing the root empties the map, which ends the
 * references handed out before, so set it before holding any.
 */
#include "platform/content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace rf::Content {
namespace {
std::string& RootRef() {
  static std::string root = RINGFIRE_CONTENT_DIR;
  return root;
}
std::map<std::string, Value, std::less<>>& Cache() {
  static std::map<std::string, Value, std::less<>> cache;
  return cache;
}
}  // namespace

void SetRoot(std::string dir) {
  RootRef() = std::move(dir);
  ClearCache();
}
const std::string& Root() { return RootRef(); }

// Each space or hyphen becomes its own underscore: "Boss-Rush 2" gives "boss_rush_2".
std::string FileStem(std::string_view assetName) {
  std::string out;
  for (char c : assetName) {
    if (c == ' ' || c == '-')
      out += '_';
    else
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string PathOf(std::string_view assetName, std::string_view subfolder) {
  std::filesystem::path p(Root());
  if (!subfolder.empty()) p /= std::string(subfolder);
  p /= FileStem(assetName) + ".json";
  return p.string();
}

bool Exists(std::string_view assetName, std::string_view subfolder) {
  return std::filesystem::is_regular_file(PathOf(assetName, subfolder));
}

const Value& Load(std::string_view assetName, std::string_view subfolder) {
  std::string path = PathOf(assetName, subfolder);
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path + ": cannot open the content file for \"" + std::string(assetName) + "\"");
  std::stringstream text;
  text << in.rdbuf();
  Value j;
  try {
    j = Value::Parse(text.str());
  } catch (const ContentError& e) {
    throw ContentError(path + ": " + e.what());
  }
  // Stored only after a successful parse, so a failed load is tried again next time. Map nodes
  // stay put as others are added, so the returned reference lasts until ClearCache.
  return cache.emplace(path, std::move(j)).first->second;
}

std::vector<std::string> List(std::string_view subfolder) {
  std::vector<std::string> out;
  std::filesystem::path dir = std::filesystem::path(Root()) / std::string(subfolder);
  // A folder that cannot be opened sets ec and gives an empty list, not an exception.
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

void ClearCache() { Cache().clear(); }

}  // namespace rf::Content
