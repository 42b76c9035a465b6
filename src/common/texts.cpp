#include "common/texts.h"

#include <algorithm>

#include "platform/content.h"
#include "platform/prefs.h"

namespace rf::texts {
namespace {
constexpr const char* kFolder = "texts";
constexpr const char* kLanguageKey = "LANGUAGE";  // string: a file stem of content/texts/

const Content::Value& Table(const std::string& language) { return Content::Load(language, kFolder); }

// The text of `key`, or null.
const std::string* Find(const std::string& language, std::string_view key) {
  const Content::Value* v = Table(language).Find(key);
  return v && v->IsString() ? &v->AsString() : nullptr;
}
}  // namespace

std::vector<std::string> Languages() { return Content::List(kFolder); }

std::string Language() {
  std::string chosen = PlayerPrefs::GetString(kLanguageKey);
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

}  // namespace rf::texts
