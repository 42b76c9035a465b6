// The orthographic camera: view rectangle from size and screen aspect,
// conversions both ways, and which camera is the main one.
#include "platform/camera.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/screen.h"

namespace rf {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(1000, 500); }
  void TearDown() override { Screen::SetSize(1280, 720); }
  Engine engine{1};
};

TEST_F(CameraTest, ViewAndConversions) {
  GameObject* o = engine.activeScene().CreateObject("cam");
  o->SetPosition({10, -2});
  auto* cam = o->AddComponent<Camera>();
  cam->orthographicSize = 5;
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  Rect view = cam->ViewRect();
  EXPECT_EQ(view.min, (Vec2{0, -7}));
  EXPECT_EQ(view.max, (Vec2{20, 3}));
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 50.0f);
  struct Case {
    Vec2 world, screen;
  };
  Case cases[] = {
      {{10, -2}, {500, 250}},   // centre
      {{0, 3}, {0, 0}},         // top-left corner
      {{20, -7}, {1000, 500}},  // bottom-right corner
      {{12, -1}, {600, 200}},
  };
  for (auto& k : cases) {
    Vec2 s = cam->WorldToScreenPoint(k.world);
    EXPECT_NEAR(s.x, k.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, k.screen.y, 1e-3f);
    Vec2 w = cam->ScreenToWorldPoint(k.screen);
    EXPECT_NEAR(w.x, k.world.x, 1e-4f);
    EXPECT_NEAR(w.y, k.world.y, 1e-4f);
  }
  EXPECT_EQ(cam->WorldToViewportPoint({0, -7}), (Vec2{0, 0}));
  Screen::SetSize(0, -5);  // nonsense sizes are taken as 1 pixel
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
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
