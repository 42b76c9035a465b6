#pragma once
// The line that tells the player their progress is not being saved, shown
// at the bottom of the screen over every scene while the preference store is
// not writing to disk (a read-only save, a full disk, a save file that
// cannot be opened). Nothing is shown while saving works.
#include <string>

#include "platform/prefs.h"

namespace rf {

class Engine;

// What the player is told: "Progress is not being saved: <reason>" or, for a
// read-only save, "Progress cannot be saved: <reason>". "" while saving.
std::string SaveNoticeText(const StoreStatus& status);

// Adds the notice to the persistent scene of `engine` when `status` is not
// saving (it stays through scene changes); returns whether it did.
bool ShowSaveNotice(Engine& engine, const StoreStatus& status);

}  // namespace rf
