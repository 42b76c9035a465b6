#pragma once
// The orthographic camera of a scene. It looks down on the plane from its
// object's position (the camera's rotation is not used); `orthographicSize`
// is half the view's height in world units and the width follows the
// screen's aspect (screen.h).
//
// Screen points are in pixels with the origin at the top-left corner (as in
// input.h); viewport points run 0..1 from the bottom-left corner.
#include "platform/object.h"
#include "platform/rect.h"
#include "platform/vec2.h"

namespace rf {

class Camera : public Component {
  RF_COMPONENT(Camera)
 public:
  Camera();
  ~Camera() override;

  // Tuning fields.
  float orthographicSize = 5.0f;  // half the view height, world units
  Color backgroundColor = Color::Hex(0x1a1a24);

  // The main camera: the first active, enabled camera whose object is tagged
  // "MainCamera", else the first active, enabled camera at all (in the
  // active scene, then the persistent one); null when there is none.
  static Camera* main();

  Vec2 position() const { return gameObject().position(); }
  // Width over height, from the screen.
  float aspect() const;
  // Half the view's width in world units.
  float halfWidth() const { return orthographicSize * aspect(); }
  // The world rectangle the camera shows.
  Rect ViewRect() const;
  // World units per screen pixel is 2 * orthographicSize / screen height.
  float PixelsPerUnit() const;

  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToViewportPoint(Vec2 world) const;
  Vec2 ViewportToWorldPoint(Vec2 viewport) const;

  void Tune(Tuner& t) override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rf
