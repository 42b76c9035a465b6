#pragma once
// The menus find their widgets with the platform's finder.
#include "platform/widget_finder.h"

namespace rf {
using MenuWidgets = WidgetFinder;
}  // namespace rf
