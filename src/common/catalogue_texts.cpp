/*
 * Fills a record's text fields from the language texts, and builds numbered keys.
 */
#include "common/catalogue_texts.h"

#include "common/texts.h"
#include "platform/tuning.h"

namespace rf::texts {

void ReadInto(Tuner& t, const char* field, const std::vector<TextOf>& wanted) {
  if (!t.reading() || wanted.empty()) return;
  std::vector<std::string> keys;
  keys.reserve(wanted.size());
  for (const TextOf& w : wanted) keys.push_back(w.key);
  try {
    // Checking all keys before the first write leaves the targets untouched when one is lacking;
    // the failure goes to the tuner instead of the caller.
    Require(keys);
  } catch (const ContentError& e) {
    t.Fail(field, e.what());
    return;
  }
  for (const TextOf& w : wanted) *w.text = Get(w.key);
}

std::vector<std::string> NumberedKeys(const std::string& prefix, size_t count) {
  std::vector<std::string> keys;
  keys.reserve(count);
  for (size_t i = 1; i <= count; ++i) keys.push_back(prefix + "." + std::to_string(i));
  return keys;
}

}  // namespace rf::texts
