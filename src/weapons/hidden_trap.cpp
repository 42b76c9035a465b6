/*
 * The player's touch only sets a flag; Update then turns the section a step each frame until it
 * reaches 90 degrees and clears the flag itself.
 */
#include "weapons/hidden_trap.h"

#include <cmath>

#include "common/tags.h"
#include "platform/collider.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tuning.h"

namespace rf {

void HiddenTrap::Tune(Tuner& t) { t("trapSection", trapSectionName)("rotateSpeed", rotateSpeed, Range{-36000, 36000}); }

void HiddenTrap::Start() {
  trapIsActive = false;
  trapSection = trapSectionName.empty() ? &gameObject() : gameObject().Find(trapSectionName);
  // A name that matches no child turns the whole object instead.
  if (!trapSection) trapSection = &gameObject();
}

void HiddenTrap::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(tags::kPlayer)) ActivateTrap();
}

void HiddenTrap::Update() {
  if (!trapIsActive || !trapSection) return;
  float angle = trapSection->rotation() + rotateSpeed * Time::deltaTime();
  // Full turns are dropped before the test: 370 counts as 10 and keeps turning, while 90.1 is set
  // to exactly 90 and stops.
  float wrapped = std::fmod(angle, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  if (std::fabs(wrapped) >= 90) {
    trapSection->SetRotation(90);
    trapIsActive = false;
  } else {
    trapSection->SetRotation(angle);
  }
}

}  // namespace rf
