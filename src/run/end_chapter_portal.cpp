/*
 * Grows the portal from nothing, turns its rings and reports the player's touch to the run
 * controller. Start looks up the controller and rings before the growth sequence begins; Update
 * then turns the rings independently of the growth.
 */
#include "run/end_chapter_portal.h"

#include <algorithm>

#include "common/tags.h"
#include "platform/collider.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"
#include "run/game_manager.h"

namespace rf {

void EndChapterPortal::Tune(Tuner& t) {
  t("targetScaleMultiplier", targetScaleMultiplier, Range{0.01, 100})("openSound", openSound)("swirlRings", swirlRings)(
      "swirlSpeeds", swirlSpeeds, Range{-3600, 3600});
  if (t.checking() && swirlSpeeds.size() != swirlRings.size())
    t.Fail("swirlSpeeds", "expected one speed per entry of swirlRings (" + std::to_string(swirlRings.size()) + ")");
}

void EndChapterPortal::Start() {
  run_ = scene().FindObjectOfType<GameManager>(true);
  rings_.clear();
  // Each name takes a slot, so ring i stays matched with swirlSpeeds[i].
  for (const std::string& name : swirlRings) rings_.emplace_back(gameObject().Find(name));
  PlaySoundClip(openSound);
  gameObject().SetLocalScale(Vec2{0, 0});
  StartSequence("Grow", Grow());
}

// Two seconds of game time from nothing to the target size.
Sequence EndChapterPortal::Grow() {
  Vec2 target{targetScaleMultiplier, targetScaleMultiplier};
  float t = 0;
  while (t < 1) {
    gameObject().SetLocalScale(target * std::clamp(t, 0.0f, 1.0f));
    // Half a unit per second: a 0.1 s frame adds 0.05.
    t += Time::deltaTime() * 0.5f;
    co_await NextFrame();
  }
  // The loop ends without showing the last step, so the exact size is set here.
  gameObject().SetLocalScale(target);
}

// The rings turn on game time, so a paused game holds them too.
void EndChapterPortal::Update() {
  float dt = Time::deltaTime();
  if (dt <= 0) return;
  for (size_t i = 0; i < rings_.size() && i < swirlSpeeds.size(); ++i)
    if (GameObject* ring = rings_[i].get()) ring->SetLocalRotation(ring->localRotation() + swirlSpeeds[i] * dt);
}

void EndChapterPortal::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(tags::kPlayerHitbox)) return;
  // Counts repeated contacts too; OnGoToPortal itself ignores those after the run has ended.
  ++entries_;
  if (GameManager* run = run_.get()) run->OnGoToPortal();
}

}  // namespace rf
