#pragma once
// A telegraphed area that is about to hurt: the warning before an attack
// lands (a mortar's target mark, a laser's warning zones, a suicide rush's
// danger zone, a mine's blast). Attacks switch it on while the warning
// shows and the hit can still be dodged, and off when it is over. It is
// plain state, read by whoever wants to keep out of harm's way (the bot);
// the look of the warning is the attack's own.
#include <cstdint>

#include "platform/object.h"
#include "platform/vec2.h"

namespace rf {

class DangerZone : public Component {
  RF_COMPONENT(DangerZone)
 public:
  enum class Shape : std::uint8_t { Circle, Capsule };
  Shape shape = Shape::Circle;
  float radius = 1;  // the circle's, or the capsule's half width
  Vec2 offset;       // the centre (circle) or the start (capsule), from the object, in its frame
  Vec2 end;          // capsule: the other end, from the object, in its frame
  bool active = false;

  void Tune(Tuner& t) override;

  // Whether `point` (world) lies in the zone while it is on.
  bool Contains(Vec2 point) const;

 private:
  bool capsule_ = false;  // content: "capsule": true
};

}  // namespace rf
