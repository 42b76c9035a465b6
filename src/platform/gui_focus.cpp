#include "platform/gui_focus.h"

#include "platform/tuning.h"

namespace rf::gui {

void FocusScope::Tune(Tuner& t) { t("defaultSelected", defaultSelected)("priority", priority, Range{-1000, 1000}); }

}  // namespace rf::gui
