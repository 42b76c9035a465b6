#pragma once
// The mine a mine phantom leaves where it dies. It lies idle until the
// player's hitbox touches it; that lights the fuse, which burns for
// fuseTime seconds whatever the player does next: the mine blinks faster
// and faster through its fuse colours, the blast area grows from nothing to
// its full size, and the blast's DangerZone is on. Then it explodes: every
// enemy hitbox in the capsule of the blast takes mineEnemiesDamage
// (explosive) and a push away from the mine, and the player, if inside,
// takes minePlayerDamage. Then it goes back to its pool (or, made some
// other way, is destroyed); taken again it lies idle and unlit as new.
//
// Object layout: the root carries the mine, a trigger collider (touching
// it lights the fuse) and a CapsuleCollider that is the blast's shape
// (disabled: only its shape is read); children named by DangerIcon,
// mineRenderer (the body's sprite), dangerZone (scaled to the full blast
// area, with the DangerZone) and activatedZone (the area that grows).
#include <string>
#include <vector>

#include "common/sound_clip.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/vec2.h"

namespace rf {

class Collider;
class CapsuleCollider;
class SpriteRenderer;
class DangerZone;

// The mine's colour over its fuse: from `from` to `to`, blinking to `blink`.
struct FuseGradient {
  Color from{1, 0.85f, 0.35f, 1};
  Color to{1, 0.23f, 0.36f, 1};
  Color blink{1, 1, 1, 1};
  float blinksAtStart = 3;  // blinks per second when lit
  float blinksAtEnd = 12;   // and just before the blast
  void Tune(Tuner& t);
  // The colour at fraction `t` of the fuse, `elapsed` seconds after lighting.
  Color Evaluate(float t, float elapsed) const;
};

class EnemyExplosiveMine : public Component {
  RF_COMPONENT(EnemyExplosiveMine)
 public:
  // Tuning values.
  float fuseTime = 2;
  float minePlayerDamage = 1;
  float mineEnemiesDamage = 20;
  float mineEnemiesKnockback = 400;
  std::string DangerIcon, mineRenderer, dangerZone, activatedZone;  // child names
  FuseGradient mineFuseGradient;
  SoundClip activateMineSfx, explosionSfx;
  std::string explosionVfx;  // template ("" = none)
  float shakeDetail_Strength = 0.25f;
  float shakeDetail_Duration = 0.25f;

  // State.
  bool timerActivated = false;
  bool exploded = false;
  CapsuleCollider* capsuleCollider = nullptr;

  // The damage of the blast to enemies and to the player (set by the mine phantom).
  void Setup(float enemyDamage, float playerDamage);

  void Tune(Tuner& t) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  // The blast's DangerZone (on while the fuse burns), or null.
  DangerZone* BlastZone() const;

 private:
  Sequence Fuse();
  void Explode();
  GameObject* Child(const std::string& name) const;
  void Unlit();  // the grown area back to nothing, the danger icon hidden
  Ref<SpriteRenderer> body_;
  Color restColor_{1, 1, 1, 1};
  std::vector<Collider*> reached_;  // the blast's query, kept for its room
};

}  // namespace rf
