/*
 * Keeps a list of the enabled cameras, picks the main one from it and converts points between
 * world, viewport and screen. Viewport conversions use ViewRect with its fixed aspect, while
 * screen conversions use FitView with the real screen size; drawOffset enters neither.
 */
#include "platform/camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine.h"
#include "platform/screen.h"
#include "platform/tuning.h"
#include "platform/world_view.h"

namespace rf {
namespace {
// Every enabled camera, in the order they were enabled.
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> list;
  return list;
}
}  // namespace

Camera::Camera() = default;
// Erases again in case the camera is still listed, since main() would otherwise follow a dangling
// pointer; erasing an absent entry does nothing.
Camera::~Camera() { std::erase(Cameras(), this); }

void Camera::Tune(Tuner& t) {
  t("orthographicSize", orthographicSize, Range{0.01, 1000})("backgroundColor", backgroundColor);
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  Engine& e = Engine::Current();
  Scene* scenes[2] = {&e.activeScene(), &e.persistentScene()};
  // The tagged pass covers both scenes before the untagged one starts, so a tagged camera in the
  // persistent scene beats an untagged one in the active scene.
  for (bool tagged : {true, false})
    for (Scene* s : scenes)
      for (Camera* c : Cameras())
        if (&c->scene() == s && c->isActiveAndEnabled() && (!tagged || c->gameObject().CompareTag("MainCamera")))
          return c;
  return nullptr;
}

float Camera::aspect() const { return kReferenceAspect; }

Rect Camera::ViewRect() const {
  Vec2 half{halfWidth(), orthographicSize};
  Vec2 p = position();
  return {p - half, p + half};
}

namespace {
// The drawn view around the camera's unshaken position, on the real screen.
WorldView ScreenView(const Camera& c) {
  return FitView(c.position(), c.orthographicSize, Screen::width(), Screen::height());
}
}  // namespace

float Camera::PixelsPerUnit() const { return orthographicSize > 0 ? ScreenView(*this).PixelsPerUnit() : 0.0f; }

Vec2 Camera::WorldToViewportPoint(Vec2 w) const {
  Rect r = ViewRect();
  float wd = r.width(), ht = r.height();
  // A view with no width or height maps to the middle, 0.5, instead of dividing by zero.
  return {wd != 0 ? (w.x - r.min.x) / wd : 0.5f, ht != 0 ? (w.y - r.min.y) / ht : 0.5f};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 v) const {
  Rect r = ViewRect();
  return {r.min.x + v.x * r.width(), r.min.y + v.y * r.height()};
}

Vec2 Camera::WorldToScreenPoint(Vec2 w) const { return ScreenView(*this).WorldToScreen(w); }

Vec2 Camera::ScreenToWorldPoint(Vec2 s) const { return ScreenView(*this).ScreenToWorld(s); }

}  // namespace rf
