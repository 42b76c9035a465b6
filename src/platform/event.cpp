/*
 * Numbers listeners across all events from 1; 0 means none.
 */
#include "platform/event.h"

namespace rf::detail {
uint64_t NextListenerId() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace rf::detail
