/*
 * Eases a scene object toward a target point by a share of the remaining gap per update, then bobs
 * its body child. Start and GoOut each pick targetPos from the player's position at that moment;
 * `exit_`, set in GoOut, switches Update from the arrival branch to the leaving branch.
 */
#include "meta/shop_drone.h"

#include <algorithm>
#include <cmath>

#include "platform/exact_math.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "player/player_link.h"

namespace rf {

void ShopDrone::Tune(Tuner& t) {
  t("body", body)("targetPosToPlayer", targetPosToPlayer, Range{-100, 100})(
      "exitPosToPlayer", exitPosToPlayer, Range{-100, 100})("moveSpeed", moveSpeed, Range{0, 100})(
      "spotLightVfx", spotLightVfx)("greeting", greeting)("scaningSound", scaningSound)("StartSound", StartSound);
}

GameObject* ShopDrone::Child(const std::string& name) const { return name.empty() ? nullptr : gameObject().Find(name); }

void ShopDrone::Start() {
  body_ = Child(body);
  light_ = Child(spotLightVfx);
  greeting_ = Child(greeting);
  // The place beside the player is taken once: the player is frozen while the shop is on.
  GameObject* player = PlayerLink::FindPlayer(scene());
  targetPos = (player ? player->position() : gameObject().position()) + targetPosToPlayer;
  // The resting height the bob is measured from.
  if (GameObject* b = body_.get()) bodyTargetY = b->localPosition().y;
  if (GameObject* l = light_.get()) l->SetActive(false);
  if (GameObject* g = greeting_.get()) g->SetActive(false);
  PlaySoundClip(StartSound);
}

void ShopDrone::Update() {
  float dt = Time::deltaTime();
  GameObject& self = gameObject();
  Vec2 at = self.position();
  if (!exit_) {
    // The clamp stops a long frame from overshooting. With moveSpeed 1, a 0.02 s frame covers 2%
    // of the gap, and a frame of 1 s or more lands exactly.
    if (at.x != targetPos.x || at.y != targetPos.y)
      self.SetPosition(at + (targetPos - at) * std::clamp(dt * moveSpeed, 0.0f, 1.0f));
    // It scans once, the first time it is close to its place.
    if (!scanning && Distance(self.position(), targetPos) < 0.5f) {
      scanning = true;
      if (GameObject* l = light_.get()) l->SetActive(true);
      if (GameObject* g = greeting_.get()) g->SetActive(true);
      PlaySoundClip(scaningSound);
    }
  } else {
    self.SetPosition(at + (targetPos - at) * std::clamp(dt * moveSpeed * 0.5f, 0.0f, 1.0f));
    if (Distance(self.position(), targetPos) < 2) {
      Destroy(&self);
      // Skips the bob for an object already given to Destroy.
      return;
    }
  }
  // The hover bob.
  if (GameObject* b = body_.get()) {
    Vec2 p = b->localPosition();
    // Swings 0.3 either side of the rest height: a rest of 1 gives 0.7 to 1.3. The absolute value
    // makes it bounce at the bottom.
    p.y = bodyTargetY - 0.3f + 0.6f * std::fabs(exact::Sin(static_cast<float>(Time::time())));
    b->SetLocalPosition(p);
  }
}

void ShopDrone::GoOut() {
  exit_ = true;
  GameObject* player = PlayerLink::FindPlayer(scene());
  targetPos = (player ? player->position() : gameObject().position()) + exitPosToPlayer;
  scanning = true;
  if (GameObject* l = light_.get()) l->SetActive(false);
  if (GameObject* g = greeting_.get()) g->SetActive(false);
}

}  // namespace rf
