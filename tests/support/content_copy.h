#pragma once
// A content folder of a test's own: every entry of the game's content folder
// linked into it, except the language files, which are copied, so that a
// test can give texts to a catalogue of its own, add a language or take a
// text away without touching the game's files. While the copy lives it is
// the content root; the game's own folder is the root again afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/content.h"
#include "support/test_folder.h"

namespace rf::testing {

class ContentCopy {
 public:
  // Makes the copy under `dir` (the test's own folder).
  explicit ContentCopy(const std::filesystem::path& dir) : saved_(Content::Root()), root_(dir / "content") {
    namespace fs = std::filesystem;
    fs::remove_all(root_);
    fs::create_directories(root_ / kTexts);
    for (const auto& entry : fs::directory_iterator(saved_))
      if (entry.path().filename() != kTexts)
        fs::create_symlink(fs::absolute(entry.path()), root_ / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(saved_) / kTexts))
      fs::copy_file(entry.path(), root_ / kTexts / entry.path().filename());
    Content::SetRoot(root_.string());
  }
  ~ContentCopy() { Content::SetRoot(saved_); }
  ContentCopy(const ContentCopy&) = delete;
  ContentCopy& operator=(const ContentCopy&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path TextsFile(const std::string& language = "en") const {
    return root_ / kTexts / (language + ".json");
  }

  // The texts of a language file.
  nlohmann::json Texts(const std::string& language = "en") const {
    std::ifstream in(TextsFile(language));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
  }
  // Writes a language file whole; what was loaded is dropped, so the next reads see it.
  void WriteTexts(const nlohmann::json& table, const std::string& language = "en") const {
    std::ofstream(TextsFile(language)) << table.dump(2);
    Content::ClearCache();
  }
  // Adds texts to a language file (or replaces those it has).
  void AddTexts(const nlohmann::json& more, const std::string& language = "en") const {
    nlohmann::json table = Texts(language);
    table.update(more);
    WriteTexts(table, language);
  }

  // A catalogue written by a test with its texts inline, as records once held
  // them, made one of the game's: the texts move into the English file under
  // the keys the catalogue reads, and a record that gives none of a text gets
  // what it showed before (an empty text; a memoricall's id as its name).
  // Returns the catalogue without them.
  nlohmann::json TakeTexts(nlohmann::json catalogue) const {
    Taken taken;
    Take(catalogue, taken);
    nlohmann::json table = Texts();
    for (auto& [key, text] : taken.otherwise.items())
      if (!table.contains(key)) table[key] = text;
    table.update(taken.given);
    WriteTexts(table);
    return catalogue;
  }
  std::string TakeTexts(const std::string& catalogue) const {
    return TakeTexts(nlohmann::json::parse(catalogue)).dump();
  }

 private:
  using Json = nlohmann::json;
  static constexpr const char* kTexts = "texts";

  // The texts found in a catalogue, and those its records did without.
  struct Taken {
    Json given = Json::object();
    Json otherwise = Json::object();
  };
  // Moves `field` of `record` to the text `key`; without it, `key` gets `otherwise`
  // unless the language file already has a text for it.
  static void Move(Json& record, const char* field, const std::string& key, Taken& taken, const Json& otherwise = "") {
    if (!record.is_object()) return;
    if (record.contains(field))
      taken.given[key] = record[field];
    else
      taken.otherwise[key] = otherwise;
    record.erase(field);
  }
  static std::string Id(const Json& record, const char* field) {
    return record.contains(field) && record[field].is_string() ? record[field].get<std::string>() : std::string();
  }
  // The memoricall record's effect lines become numbered texts and a count.
  static void MoveEffects(Json& record, const std::string& prefix, Taken& taken) {
    if (!record.contains("memoricallEffects")) return;
    Json lines = record["memoricallEffects"];
    for (size_t i = 0; i < lines.size(); ++i) taken.given[prefix + ".effect." + std::to_string(i + 1)] = lines[i];
    record.erase("memoricallEffects");
    record["memoricallEffectLines"] = lines.size();
  }
  static void MoveUpgradeLevels(Json& upgrade, const std::string& id, Taken& taken) {
    if (!upgrade.contains("upgradeLevels") || !upgrade["upgradeLevels"].is_array()) return;
    for (size_t i = 0; i < upgrade["upgradeLevels"].size(); ++i) {
      Json& level = upgrade["upgradeLevels"][i];
      if (!level.is_object()) continue;
      std::string prefix = "upgrade." + id + "." + std::to_string(i + 1);
      Move(level, "name", prefix + ".name", taken);
      Move(level, "Description", prefix + ".description", taken);
      if (!level.contains("EffectsDescriptions") || !level["EffectsDescriptions"].is_array()) continue;
      for (size_t k = 0; k < level["EffectsDescriptions"].size(); ++k)
        Move(level["EffectsDescriptions"][k], "Effect", prefix + ".effect." + std::to_string(k + 1), taken);
    }
  }
  // Walks the whole catalogue: each kind of record is known by its id field.
  // A record without an id is asked no texts, so its own are only dropped.
  static void Take(Json& node, Taken& taken) {
    if (node.is_array())
      for (Json& item : node) Take(item, taken);
    if (!node.is_object()) return;
    Taken dropped;
    auto into = [&](const std::string& id) -> Taken& { return id.empty() ? dropped : taken; };
    if (node.contains("MemoricallId")) {
      std::string id = Id(node, "MemoricallId");
      Move(node, "memoricallName", "memoricall." + id + ".name", into(id), id);
      Move(node, "memoricallBackStory", "memoricall." + id + ".story", into(id));
      MoveEffects(node, "memoricall." + id, into(id));
    } else if (node.contains("UpgradeID")) {
      std::string id = Id(node, "UpgradeID");
      MoveUpgradeLevels(node, id, into(id));
    } else if (node.contains("TalentID")) {
      std::string id = Id(node, "TalentID");
      Move(node, "TalentName", "talent." + id + ".name", into(id));
      Move(node, "TalentDescription", "talent." + id + ".description", into(id));
    } else if (node.contains("ID")) {
      std::string id = Id(node, "ID");
      Move(node, "PersianName", "gun." + id + ".name", into(id));
      Move(node, "Discription", "gun." + id + ".description", into(id));
    } else if (node.contains("Id")) {
      std::string id = Id(node, "Id");
      Move(node, "scrollName", "scroll." + id + ".name", into(id));
      Move(node, "story", "scroll." + id + ".story", into(id));
    } else if (node.contains("name") && node.contains("stages")) {
      std::string id = Id(node, "name");
      Move(node, "PersianName", "chapter." + id + ".name", into(id));
    }
    for (auto& [key, value] : node.items()) Take(value, taken);
  }

  std::string saved_;
  std::filesystem::path root_;
};

}  // namespace rf::testing
