/*
 * Keeps the game's installed text lookup and fills tuned text fields through it. Each tuning
 * function handles the key field first, then, when reading, swaps keys for words; a key without
 * text becomes an error on that field.
 */
#include "platform/text_lookup.h"

#include "platform/tuning.h"

namespace rf {
namespace {
TextLookup installed;
}  // namespace

namespace texts_hook {
void Install(TextLookup lookup) { installed = lookup; }

const std::string* Find(std::string_view key) { return installed.find ? installed.find(key) : nullptr; }

std::string Missing(std::string_view key) {
  std::string file = installed.file ? installed.file() : std::string("the language file (none is installed)");
  return "the key \"" + std::string(key) + "\" has no text in " + file;
}
}  // namespace texts_hook

void TuneTextKey(Tuner& t, const char* field, Name& key, std::string& text, const char* plainField) {
  t(field, key);
  if (!t.reading() || key.empty()) return;
  // This sees only what `text` holds by now, so the plain field has to be tuned before this call.
  if (t.checking() && !text.empty())
    t.Fail(field, std::string("a text comes from either \"") + plainField + "\" or \"" + field + "\", not both");
  if (const std::string* found = texts_hook::Find(key))
    text = *found;
  else
    t.Fail(field, texts_hook::Missing(key));
}

void TuneTextKeys(Tuner& t, const char* field, std::vector<std::string>& keys, std::vector<std::string>& texts,
                  const char* plainField) {
  t(field, keys);
  if (!t.reading() || keys.empty()) return;
  if (t.checking() && !texts.empty())
    t.Fail(field, std::string("the texts come from either \"") + plainField + "\" or \"" + field + "\", not both");
  texts.clear();
  for (const std::string& key : keys) {
    if (const std::string* found = texts_hook::Find(key)) {
      texts.push_back(*found);
    } else {
      t.Fail(field, texts_hook::Missing(key));
      // The key stands in for its missing text, so `texts` keeps one entry per key and the indices
      // still match.
      texts.push_back(key);
    }
  }
}

}  // namespace rf
