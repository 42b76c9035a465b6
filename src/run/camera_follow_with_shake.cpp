/*
 * Moves the camera after the player, keeps four wall colliders around the view and runs the shake.
 * Awake creates the walls as children of the camera object, so they travel with it, and
 * UpdateColliders refits them whenever the view size is set through SetCamSize. Shake only adds to
 * stored strength and duration; FixedUpdate spends them and hands the offset to the camera. Both
 * followers share FindPlayer and FollowTarget, and differ in when and how they move to the target.
 */
#include "run/camera_follow_with_shake.h"

#include "common/pref_keys.h"
#include "common/tags.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/layers.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {

void CameraFollowBase::Tune(Tuner& t) {
  t("maxX", maxX, Range{-1e5, 1e5})("minX", minX, Range{-1e5, 1e5})("maxY", maxY, Range{-1e5, 1e5})("minY", minY,
                                                                                                    Range{-1e5, 1e5});
  Layers::TuneLayer(t, "wallLayer", wallLayer);  // numbers or layer names
  Layers::TuneLayer(t, "playerLayer", playerLayer);
}

void CameraFollowBase::Awake() {
  camera_ = GetComponent<Camera>();
  // The walls meet the player's body and nothing else.
  for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(wallLayer, layer, layer != playerLayer);
  auto wall = [this](const char* name) {
    GameObject* w = scene().CreateObject(name, &gameObject());
    auto* box = w->AddComponent<BoxCollider>();
    box->layer = wallLayer;
    return box;
  };
  topCollider = wall("Top Wall");
  bottomCollider = wall("Bottom Wall");
  leftCollider = wall("Left Wall");
  rightCollider = wall("Right Wall");
  BindOperation("UpdateColliders", [this] { UpdateColliders(); });
}

void CameraFollowBase::Start() { UpdateColliders(); }

void CameraFollowBase::SetCamSize(float viewSize) {
  if (camera_) camera_->orthographicSize = viewSize;
  UpdateColliders();
}

Rect CameraFollowBase::ArenaBounds() const {
  // With minX -1000 and a half-width of 8 the left edge is -1008. Without a camera the bounds are
  // those of the centre alone.
  float halfH = camera_ ? camera_->orthographicSize : 0, halfW = camera_ ? camera_->halfWidth() : 0;
  return {{minX - halfW, minY - halfH}, {maxX + halfW, maxY + halfH}};
}

void CameraFollowBase::UpdateColliders() {
  // The wall pointers are null until Awake has made them, so an earlier call does nothing.
  if (!camera_ || !topCollider) return;
  float half = camera_->orthographicSize;
  // A half-height of 5 and an aspect of 1.6 give a view 16 by 10. The walls are one unit thick and
  // centred half a unit outside it, at 5.5 and 8.5, so their inner faces lie on the view's edges.
  float h = 2 * half, w = h * camera_->aspect();
  topCollider->size = {w, 1};
  topCollider->gameObject().SetLocalPosition({0, half + 0.5f});
  bottomCollider->size = {w, 1};
  bottomCollider->gameObject().SetLocalPosition({0, -half - 0.5f});
  leftCollider->size = {1, h};
  leftCollider->gameObject().SetLocalPosition({-w / 2 - 0.5f, 0});
  rightCollider->size = {1, h};
  rightCollider->gameObject().SetLocalPosition({w / 2 + 0.5f, 0});
}

GameObject* CameraFollowBase::FindPlayer() {
  // The player is searched for again only when the held one is gone or inactive; the first tagged
  // object found is taken.
  if (!player_ || !player_->activeInHierarchy()) {
    player_.Reset();
    for (GameObject* o : scene().FindObjectsWithTag(tags::kPlayer)) {
      player_ = Ref<GameObject>(o);
      break;
    }
  }
  return player_.get();
}

Vec2 CameraFollowBase::FollowTarget(Vec2 p, Vec2 current) const {
  // The comparisons are strict: with maxX 10, a player at x 10 or 12 leaves the camera's x where
  // it is, while y may still follow.
  return {minX < p.x && p.x < maxX ? p.x : current.x, minY < p.y && p.y < maxY ? p.y : current.y};
}

void CameraFollowWithShake::Tune(Tuner& t) {
  CameraFollowBase::Tune(t);
  t("lerpSpeed", lerpSpeed, Range{0, 1000})("maxShakeStrength", maxShakeStrength, Range{0, 100})(
      "maxShakeDuration", maxShakeDuration, Range{0, 60});
}

void CameraFollowWithShake::Awake() { CameraFollowBase::Awake(); }

bool CameraFollowWithShake::GetCameraShakeActivition() const {
  return PlayerPrefs::GetInt(prefs::kCameraShakeActivition) == 1;
}

float CameraFollowWithShake::DampingCurve(float t) {
  t = Clamp01(t);
  return 1 - t * t * (3 - 2 * t);
}

void CameraFollowWithShake::Shake(float strength, float duration) {
  if (!GetCameraShakeActivition()) return;
  shakeStrength = Clamp(shakeStrength + strength, 0, maxShakeStrength);
  shakeDuration = Clamp(shakeDuration + duration, 0, maxShakeDuration);
}

// The object follows the player unshaken: the walls, the spawn ring and
// everything else the run reads go by that position. The shake only moves
// what is drawn (Camera::drawOffset) and draws from the show's random stream.
void CameraFollowWithShake::FixedUpdate() {
  GameObject* player = FindPlayer();
  if (!player) return;
  Vec2 current = gameObject().position();
  Vec2 target = FollowTarget(player->position(), current);
  float dt = Time::fixedDeltaTime();
  if (GetCameraShakeActivition() && shakeDuration > shakeTimer) {
    shakeTimer += dt;
    float a = DampingCurve(shakeTimer / shakeDuration);
    shakeOffset = ShowRandom::InsideUnitCircle() * (a * shakeStrength);
  } else {
    // Clearing the timer too lets the next shake begin at full amplitude. Switching shake off
    // midway also lands here and ends it.
    shakeDuration = shakeTimer = shakeStrength = 0;
    shakeOffset = {};
  }
  // At lerpSpeed 2 and a step of 0.02 s the camera covers 4% of the gap; the clamp keeps a large
  // product from overshooting.
  gameObject().SetPosition(current + (target - current) * Clamp01(dt * lerpSpeed));
  if (camera_) camera_->drawOffset = shakeOffset;
}

void CameraFallow::LateUpdate() {
  GameObject* player = FindPlayer();
  if (!player) return;
  gameObject().SetPosition(FollowTarget(player->position(), gameObject().position()));
}

void RegisterCameraFollow() {
  Components::Register<CameraFollowWithShake>();
  Components::Register<CameraFallow>();
}

}  // namespace rf
