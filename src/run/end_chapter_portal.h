#pragma once
// The portal at a chapter's end: the run controller places it once the
// chapter's final memoricall is taken (GameManager::OnGetFinalMemoricall).
// It grows from nothing to `targetScaleMultiplier` over two seconds of game
// time (standing still at time scale 0), its rings turn on game time, and
// the player's hitbox touching it, also while it grows, ends the run
// through the portal (GameManager::OnGoToPortal: the carried crystals are
// banked and the result shows the chapter's end).
#include <vector>

#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace rf {

class GameManager;

class EndChapterPortal : public Component {
  RF_COMPONENT(EndChapterPortal)
 public:
  float targetScaleMultiplier = 1;
  SoundClip openSound;  // played when the portal appears
  // The turning rings: child objects named here, each turning at its own
  // speed (degrees per second of game time; the sign gives the direction).
  std::vector<std::string> swirlRings;
  std::vector<float> swirlSpeeds;

  void Tune(Tuner& t) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  bool growing() const { return IsSequenceRunning("Grow"); }
  int entries() const { return entries_; }

 private:
  Sequence Grow();
  Ref<GameManager> run_;
  std::vector<Ref<GameObject>> rings_;
  int entries_ = 0;  // player contacts handed to the run controller
};

}  // namespace rf
