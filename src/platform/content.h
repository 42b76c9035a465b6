#pragma once
// Content assets: the game's data as JSON files under the content folder,
// each loaded once by name and held for the whole program as a
// Content::Value (platform/content_value.h).
//
// An asset name maps to a file by lower-casing it and joining words with
// underscores: "Chapter Manager" -> "<content>/chapter_manager.json".
// Templates live in "<content>/templates/" under the same rule.
//
// A bad file throws ContentError with a message that names the file, the
// field path and what was expected; the executables print it and exit.
#include <string>
#include <string_view>
#include <vector>

#include "platform/content_value.h"
#include "platform/tuning.h"

namespace rf {

namespace Content {

// The content folder (set from --content; defaults to the source tree's).
void SetRoot(std::string dir);
const std::string& Root();
// "Chapter Manager" -> "chapter_manager".
std::string FileStem(std::string_view assetName);
std::string PathOf(std::string_view assetName, std::string_view subfolder = "");
bool Exists(std::string_view assetName, std::string_view subfolder = "");
// Parsed once and cached. Throws ContentError when missing or not valid JSON.
const Value& Load(std::string_view assetName, std::string_view subfolder = "");
// Every asset name in a subfolder, by file stem, sorted.
std::vector<std::string> List(std::string_view subfolder = "");
void ClearCache();

// Reads a record from an object, reporting every problem at once.
template <Tunable T>
void Read(const Value& source, const std::string& where, T& record) {
  Tuner t = Tuner::Reader(source, where);
  record.Tune(t);
  t.Finish();
  t.ThrowIfFailed();
}
// Reads a whole asset into a record.
template <Tunable T>
void LoadInto(std::string_view assetName, T& record) {
  Read(Load(assetName), PathOf(assetName), record);
}
// The defaults of a record, as an object.
template <Tunable T>
Value Defaults(T& record) {
  Value j = Value::MakeObject();
  Tuner t = Tuner::Writer(j);
  record.Tune(t);
  return j;
}
}  // namespace Content

}  // namespace rf
