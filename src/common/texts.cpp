/*
 * Looks texts up by key in the content table of the language in use and fills numbered places in
 * them. The language is worked out from the stored setting on each lookup, so a change applies to
 * the next one. Lookups go through Find, whose null result each caller turns into an error, a
 * fallback or a plain false.
 */
#include "common/texts.h"

#include <algorithm>

#include "platform/content.h"
#include "platform/prefs.h"
#include "platform/text_lookup.h"
#include "platform/tuning.h"

namespace rf::texts {
namespace {
constexpr const char* kFolder = "texts";
constexpr const char* kLanguageKey = "LANGUAGE";  // string: a file stem of content/texts/

const Content::Value& Table(const std::string& language) { return Content::Load(language, kFolder); }

// The text of `key`, or null.
const std::string* Find(const std::string& language, std::string_view key) {
  const Content::Value* v = Table(language).Find(key);
  // A value that isn't a string counts as missing, just like an absent key.
  return v && v->IsString() ? &v->AsString() : nullptr;
}
}  // namespace

std::vector<std::string> Languages() { return Content::List(kFolder); }

std::string Language() {
  std::string chosen = PlayerPrefs::GetString(kLanguageKey);
  // A stored language whose file is gone falls through to the default, which is returned without
  // checking for its file.
  if (!chosen.empty() && chosen != kDefaultLanguage && Content::Exists(chosen, kFolder)) return chosen;
  return kDefaultLanguage;
}

void SetLanguage(const std::string& language) { PlayerPrefs::SetString(kLanguageKey, language); }

std::string FileOf(const std::string& language) { return Content::PathOf(language, kFolder); }

std::string NameOf(const std::string& language) {
  const std::string* name = Find(language, "language.name");
  return name ? *name : language;
}

const std::string& Get(std::string_view key) {
  std::string language = Language();
  if (const std::string* text = Find(language, key)) return *text;
  throw ContentError(FileOf(language) + ": no text for the key \"" + std::string(key) + "\"");
}

bool Has(std::string_view key) { return Find(Language(), key) != nullptr; }

void Require(const std::vector<std::string>& keys) {
  std::string language = Language();
  std::string missing;
  for (const std::string& key : keys)
    if (!Find(language, key))
      missing += (missing.empty() ? "" : "\n") + FileOf(language) + ": no text for the key \"" + key + "\"";
  if (!missing.empty()) throw ContentError(missing);
}

void TuneText(Tuner& t, const char* field, std::string& key, std::string& text) {
  t(field, key);
  // When tuning isn't reading, or there is no key, text keeps the value it had.
  if (!t.reading() || key.empty()) return;
  std::string language = Language();
  if (const std::string* found = Find(language, key))
    text = *found;
  else
    t.Fail(field, "the key \"" + key + "\" has no text in " + FileOf(language));
}

void UseForWidgets() {
  // Both callbacks ask for the language when called, so they needn't be installed again after it
  // changes.
  texts_hook::Install({[](std::string_view key) { return Find(Language(), key); }, [] { return FileOf(Language()); }});
}

void Format(std::string& out, std::string_view pattern, std::initializer_list<std::string_view> args) {
  out.clear();
  for (size_t i = 0; i < pattern.size(); ++i) {
    size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
    // Takes one or two characters between the braces: "{7}" and "{12}" pass, while "{}" and
    // "{123}" are copied as written.
    if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
      size_t n = 0;
      bool digits = true;
      for (size_t k = i + 1; k < close; ++k) {
        digits = digits && pattern[k] >= '0' && pattern[k] <= '9';
        n = n * 10 + static_cast<size_t>(pattern[k] - '0');
      }
      if (digits && n < args.size()) {
        out.append(args.begin()[n]);
        // Continues after the closing brace; the inserted argument isn't scanned, so braces inside
        // it stay literal.
        i = close;
        continue;
      }
    }
    out.push_back(pattern[i]);
  }
}

std::string Formatted(std::string_view key, std::initializer_list<std::string_view> args) {
  std::string out;
  Format(out, Get(key), args);
  return out;
}

}  // namespace rf::texts
