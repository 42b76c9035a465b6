#pragma once
// The game's texts by key, for the widgets that show words. A template names
// a key of the language file ("textKey" of a label, "labelKey" of a toggle,
// "placeholderKey" of a text field, "optionKeys" of a drop-down list, "textKey"
// of a world text) instead of the words themselves; the game installs the
// lookup at start-up. Numbers, icons and other texts that are not words stay
// in the plain fields.
#include <string>
#include <string_view>
#include <vector>

#include "platform/name.h"

namespace rf {

class Tuner;

struct TextLookup {
  // The text of `key` in the language in use, or null when it has none.
  const std::string* (*find)(std::string_view key) = nullptr;
  // The file that language's texts live in (for messages).
  std::string (*file)() = nullptr;
};

namespace texts_hook {
// Installs the game's lookup (a default one finds nothing).
void Install(TextLookup lookup);
// The text of `key`, or null.
const std::string* Find(std::string_view key);
// "the key \"k\" has no text in <file>", for messages.
std::string Missing(std::string_view key);
}  // namespace texts_hook

// Reads the key field `field` into `key`; a reader with a key sets `text`
// to the key's text. A key the language lacks is a problem at `field`
// naming the key and the language file; a key given beside a non-empty
// `plainField` is one too.
void TuneTextKey(Tuner& t, const char* field, Name& key, std::string& text, const char* plainField);
// The same for a list of keys filling a list of texts.
void TuneTextKeys(Tuner& t, const char* field, std::vector<std::string>& keys, std::vector<std::string>& texts,
                  const char* plainField);

}  // namespace rf
