#pragma once
// The vanish of a floor pickup: shrinks to nothing at `speed` (1 / seconds)
// in game time, then destroys the object. Run it as a sequence of a
// component on that object, so it stops if the object goes first.
#include "platform/object.h"
#include "platform/sequence.h"

namespace rf {

Sequence ShrinkAndDestroy(GameObject& object, float speed);

}  // namespace rf
