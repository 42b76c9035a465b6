#include "common/scroll.h"

#include "platform/prefs.h"

namespace rf {

void Scroll::OnCollectScroll() const { PlayerPrefs::SetInt(Id + "SCROLL_COLLECTED", 1); }
bool Scroll::IsScrollCollected() const { return PlayerPrefs::GetInt(Id + "SCROLL_COLLECTED") == 1; }

}  // namespace rf
