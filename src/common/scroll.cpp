#include "common/scroll.h"

#include "common/pref_keys.h"
#include "platform/prefs.h"

namespace rf {

void Scroll::OnCollectScroll() const { PlayerPrefs::SetInt(Id + prefs::kScrollCollected, 1); }
bool Scroll::IsScrollCollected() const { return PlayerPrefs::GetInt(Id + prefs::kScrollCollected) == 1; }

}  // namespace rf
