#pragma once
// A talent as the catalogue knows it: its name and its levels, level 1
// first, from the content asset "Talents" (content/talents.json). What a
// talent does at the start of a run belongs to its kind, which derives from
// this record.
//
//   { "Talents": [ { "name": "HealthTalent", "TalentLevels": [
//       { "TalentID": "HEALTH_TALENT_1", "TalentIcon": "Health", "Unlocked": false, "Price": 200 },
//       ... ] } ] }
//
// A level's name and description are the texts "talent.<TalentID>.name" and
// "talent.<TalentID>.description" of the language in use.
#include <string>
#include <vector>

namespace rf {

class Tuner;

class Talent {
 public:
  struct TalentLevel {
    std::string TalentID;           // forms the level's preference key (TalentID + "IS_UNLOCKED")
    std::string TalentName;         // the text "talent.<TalentID>.name"
    std::string TalentDescription;  // the text "talent.<TalentID>.description"
    std::string TalentIcon;
    bool Unlocked = false;  // kept as content has it; the store says what is bought
    int Price = 0;          // the catalogue's talent order gives the price that counts
    void Tune(Tuner& t);
  };

  virtual ~Talent() = default;

  std::string name;
  std::vector<TalentLevel> TalentLevels;
  void Tune(Tuner& t);
};

// The asset "Talents": every talent record, by name.
struct TalentRecords {
  std::vector<Talent> Talents;
  void Tune(Tuner& t);
};

}  // namespace rf
