#pragma once
// The orthographic camera of a scene. It looks down on the plane from its
// object's position (the camera's rotation is not used); `orthographicSize`
// is half the view's height in world units.
//
// The simulation's view (aspect, ViewRect: the walls, the spawn ring, the
// player kept in view) is that of a reference screen of 1280 x 720 whatever
// the window's size, so a run plays the same on any screen. Only drawing, and
// the mapping of screen points that goes with it, follows the real screen
// (screen.h): it shows the whole reference view, scaled to fit.
//
// Screen points are in pixels with the origin at the top-left corner (as in
// input.h); viewport points run 0..1 from the bottom-left corner of ViewRect.
#include "platform/object.h"
#include "platform/rect.h"
#include "platform/vec2.h"
#include "platform/world_view.h"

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

  // Width over height of the reference screen the simulation's view is made for.
  static constexpr float kReferenceAspect = rf::kReferenceAspect;

  // Added to the position for drawing only (the shake of the camera): the
  // simulation's view never moves with it.
  Vec2 drawOffset;

  Vec2 position() const { return gameObject().position(); }
  Vec2 drawPosition() const { return position() + drawOffset; }
  // Width over height of the simulation's view: kReferenceAspect.
  float aspect() const;
  // Half the view's width in world units.
  float halfWidth() const { return orthographicSize * aspect(); }
  // The world rectangle the camera shows.
  Rect ViewRect() const;
  // Screen pixels per world unit of the drawn view (world_view.h FitView).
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
