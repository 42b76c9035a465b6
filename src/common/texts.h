#pragma once
// The game's texts, kept in one content file per language and looked up by
// key: content/texts/en.json is {"key": "text", ...}. The language is the
// stored "LANGUAGE" setting (a file stem of content/texts/); English when it
// is unset or names no file. A key the language's file lacks is a content
// error naming the file and the key.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rf {
class Tuner;
}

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

// Tuning a component's text by key: reads the key field `field` into `key`;
// with a key, a reader sets `text` to the key's text in the language in use,
// and a key that language lacks is a problem at `field` naming the key and
// the language file. Without a key `text` stays as its own field gave it.
void TuneText(Tuner& t, const char* field, std::string& key, std::string& text);

// Lets the platform's text widgets look their keys up here (called once at start-up).
void UseForWidgets();

// Writes `pattern` into `out` with "{0}", "{1}", ... replaced by the
// arguments in order (a place with no argument stays as written). `out` is
// cleared first and keeps its capacity, so formatting a text of a size it
// held before allocates nothing.
void Format(std::string& out, std::string_view pattern, std::initializer_list<std::string_view> args);
// The text of `key` formatted with `args` (allocates: for screens built once).
std::string Formatted(std::string_view key, std::initializer_list<std::string_view> args);

}  // namespace rf::texts
