// The orthographic camera: the run's view rectangle is the reference
// screen's at any screen size, the drawn view fits it on the screen (and
// alone shakes), conversions both ways, and which camera is the main one.
#include "platform/camera.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/render_view.h"
#include "platform/screen.h"

namespace rf {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(1000, 500); }
  void TearDown() override { Screen::SetSize(1280, 720); }
  Engine engine{1};
};

TEST_F(CameraTest, TheRunsViewIsTheReferenceAndTheScreenOnlyScalesTheDrawing) {
  GameObject* o = engine.activeScene().CreateObject("cam");
  o->SetPosition({10, -2});
  auto* cam = o->AddComponent<Camera>();
  cam->orthographicSize = 5;
  const float halfWidth = 5 * Camera::kReferenceAspect;
  struct Case {
    int width, height;
    float pixelsPerUnit;  // the whole reference view fits on the screen
    Vec2 world, screen;   // a point and where it is drawn
  };
  const Case cases[] = {
      {1000, 500, 50, {10, -2}, {500, 250}},                               // wider: height kept
      {1000, 500, 50, {0, 3}, {0, 0}},                                     // top-left corner of the screen
      {1000, 500, 50, {20, -7}, {1000, 500}},                              // bottom-right corner
      {1000, 500, 50, {12, -1}, {600, 200}},                               //
      {1280, 720, 72, {10 - halfWidth, 3}, {0, 0}},                        // the reference screen: the view exactly
      {500, 1000, 500 / (2 * halfWidth), {10 - halfWidth, -2}, {0, 500}},  // narrower: width kept
  };
  for (const Case& k : cases) {
    Screen::SetSize(k.width, k.height);
    EXPECT_FLOAT_EQ(cam->aspect(), Camera::kReferenceAspect) << k.width << "x" << k.height;
    Rect view = cam->ViewRect();
    EXPECT_EQ(view.min, (Vec2{10 - halfWidth, -7}));
    EXPECT_EQ(view.max, (Vec2{10 + halfWidth, 3}));
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), k.pixelsPerUnit) << k.width << "x" << k.height;
    Vec2 s = cam->WorldToScreenPoint(k.world);
    EXPECT_NEAR(s.x, k.screen.x, 1e-3f) << k.width << "x" << k.height;
    EXPECT_NEAR(s.y, k.screen.y, 1e-3f) << k.width << "x" << k.height;
    Vec2 w = cam->ScreenToWorldPoint(k.screen);
    EXPECT_NEAR(w.x, k.world.x, 1e-4f);
    EXPECT_NEAR(w.y, k.world.y, 1e-4f);
  }
  EXPECT_EQ(cam->WorldToViewportPoint({10 - halfWidth, -7}), (Vec2{0, 0}));
  Screen::SetSize(0, -5);  // nonsense sizes are taken as 1 pixel
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_FLOAT_EQ(cam->aspect(), Camera::kReferenceAspect);
  // The shake moves the drawn view, never the run's.
  Screen::SetSize(1280, 720);
  cam->drawOffset = {0.5f, 0};
  EXPECT_EQ(cam->ViewRect().min, (Vec2{10 - halfWidth, -7}));
  EXPECT_EQ(CurrentWorldView(1280, 720).center, (Vec2{10.5f, -2}));
  EXPECT_NEAR(CurrentWorldView(1280, 720).WorldToScreen({10.5f, -2}).x, 640, 1e-3f);
}

TEST_F(CameraTest, MainIsTheTaggedActiveCameraElseAnyActiveOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  Scene& s = engine.activeScene();
  auto* plain = s.CreateObject("plain")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), plain);
  GameObject* tagged = s.CreateObject("main");
  tagged->SetTag("MainCamera");
  auto* mainCam = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), mainCam);
  tagged->SetActive(false);
  EXPECT_EQ(Camera::main(), plain);
  plain->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace rf
