/*
 * Scales an object down linearly from the size it has when the sequence starts; a speed of 2 takes
 * half a second.
 */
#include "weapons/shrink_away.h"

#include "platform/time.h"

namespace rf {

Sequence ShrinkAndDestroy(GameObject& object, float speed) {
  Vec2 from = object.localScale();
  float t = 0;
  for (;;) {
    object.SetLocalScale(from * (1 - Clamp01(t)));
    t += Time::deltaTime() * speed;
    if (t >= 1) break;
    co_await NextFrame();
  }
  object.SetLocalScale({0, 0});
  Destroy(&object);
}

}  // namespace rf
