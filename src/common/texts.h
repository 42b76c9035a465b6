#pragma once
// The game's texts, kept in one content file per language and looked up by
// key: content/texts/en.json is {"key": "text", ...}. The language is the
// stored "LANGUAGE" setting (a file stem of content/texts/); English when it
// is unset or names no file. A key the language's file lacks is a content
// error naming the file and the key.
#include <string>
#include <string_view>
#include <vector>

namespace rf::texts {

inline constexpr const char* kDefaultLanguage = "en";

// The languages found: the file stems of content/texts/, sorted.
std::vector<std::string> Languages();
// The language in use.
std::string Language();
// Stores the language setting (an unknown one falls back to English when read).
void SetLanguage(const std::string& language);
// The text of `key` in the language in use; throws ContentError when it has none.
const std::string& Get(std::string_view key);
// Whether the language in use has a text for `key`.
bool Has(std::string_view key);
// Checks every key of `keys` (ContentError naming the file and each missing key, all at once).
void Require(const std::vector<std::string>& keys);
// The name a language gives itself (its "language.name"; the file stem without one).
std::string NameOf(const std::string& language);
// The file the texts of `language` live in (for messages).
std::string FileOf(const std::string& language);

}  // namespace rf::texts
