#pragma once
// The gameplay camera: follows the player inside a rectangle of allowed
// player positions, shakes on request (only what is drawn shakes: the shake is
// display state, kept out of the state hash), and keeps four walls at the edges of
// the view so the player cannot leave it. CameraFallow is the plain
// follower: no smoothing and no shake.
#include "common/camera_rig.h"
#include "platform/object.h"
#include "platform/vec2.h"

namespace rf {

class BoxCollider;
class Camera;

// Shared by both followers: bounds, walls and how to find the player.
// Upgrades, memoricalls and explosions reach either through ICameraRig.
class CameraFollowBase : public Component, public ICameraRig {
 public:
  float maxX = 1000, minX = -1000, maxY = 1000, minY = -1000;
  // The walls are solid only to this layer (the player's body); every other
  // layer passes through them, so enemies walk in from the spawn ring.
  int wallLayer = 30;
  int playerLayer = 29;

  BoxCollider* topCollider = nullptr;
  BoxCollider* bottomCollider = nullptr;
  BoxCollider* leftCollider = nullptr;
  BoxCollider* rightCollider = nullptr;

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;

  // Sets the view's half-height and refits the walls.
  void SetCamSize(float viewSize) override;
  // The bounds of the camera's centre widened by half a view each way.
  Rect ArenaBounds() const override;
  // The plain follower does not shake.
  void Shake(float /*strength*/, float /*duration*/) override {}
  void UpdateColliders();
  // The followed object (tagged "Player"), or null.
  GameObject* FindPlayer();

 protected:
  // Where the camera would go for a player at `p`: each axis follows only inside its bounds.
  Vec2 FollowTarget(Vec2 p, Vec2 current) const;
  Camera* camera_ = nullptr;
  Ref<GameObject> player_;
};

class CameraFollowWithShake : public CameraFollowBase {
  RF_COMPONENT(CameraFollowWithShake)
 public:
  float lerpSpeed = 2;
  float maxShakeStrength = 1, maxShakeDuration = 1;
  float shakeStrength = 0, shakeDuration = 0, shakeTimer = 0;
  Vec2 shakeOffset;

  void Tune(Tuner& t) override;
  void Awake() override;
  void FixedUpdate() override;

  // Adds to the shake in progress, each within its cap; ignored while shake is off.
  void Shake(float strength, float duration) override;
  // "CAMERA_SHAKE_ACTIVITION" holds 1.
  bool GetCameraShakeActivition() const;
  // Ease-in-out from (0, 1) to (1, 0): the shake's amplitude over its normalised time.
  static float DampingCurve(float t);
};

class CameraFallow : public CameraFollowBase {
  RF_COMPONENT(CameraFallow)
 public:
  void LateUpdate() override;
};

// Registers both followers as component types.
void RegisterCameraFollow();

}  // namespace rf
