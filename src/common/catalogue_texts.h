#pragma once
// The texts of a catalogue record, read while the record is read: a record
// names its texts by keys made from its own id ("gun.<ID>.name"), and the
// language file in use gives them (common/texts.h). A key the language file
// lacks is a problem of the record's reading, at the id field, naming the
// file and every missing key; the catalogue then refuses to load.
#include <string>
#include <vector>

namespace rf {

class Tuner;

namespace texts {

// One text of a record: its key and where the text goes.
struct TextOf {
  std::string key;
  std::string* text;
};

// Reader only (nothing happens when `t` writes): fills every text of
// `wanted`, or reports one problem at `field` when the language lacks any.
void ReadInto(Tuner& t, const char* field, const std::vector<TextOf>& wanted);

// The keys of `count` numbered lines: "<prefix>.1" .. "<prefix>.<count>".
std::vector<std::string> NumberedKeys(const std::string& prefix, size_t count);

}  // namespace texts
}  // namespace rf
