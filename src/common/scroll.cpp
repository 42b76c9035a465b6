/*
 * Keeps a collected flag per scroll in the preferences, and fills in a scroll's title and story
 * from the language texts once its Id is read.
 */
#include "common/scroll.h"

#include "common/catalogue_texts.h"
#include "common/pref_keys.h"
#include "platform/prefs.h"

namespace rf {

void Scroll::OnCollectScroll() const { PlayerPrefs::SetInt(Id + prefs::kScrollCollected, 1); }
bool Scroll::IsScrollCollected() const { return PlayerPrefs::GetInt(Id + prefs::kScrollCollected) == 1; }

void Scroll::Tune(Tuner& t) {
  t("Id", Id);
  if (!Id.empty())
    texts::ReadInto(t, "Id", {{"scroll." + Id + ".name", &scrollName}, {"scroll." + Id + ".story", &story}});
}

}  // namespace rf
