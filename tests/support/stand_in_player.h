#pragma once
// A minimal stand-in for the player character, for the run's tests and
// benchmarks: a run played through without guns, input or level-ups.
//
// It stands where it is put (or drifts slowly on a circle), has hit points,
// takes damage with a short invulnerability after each hit, and dies the way
// the player does (the spawner stops, enemies fall back, then the run
// controller's OnPlayerEnd). Every `pulseInterval` seconds it hurts the
// enemies within `pulseRadius` through their damageable, so enemies die,
// drop and score in a headless run.
//
// Object layout (BuildStandInPlayer): the root carries this component, a
// kinematic Rigidbody and a solid circle (tag "Player"); children "Hitbox"
// (tag "Player Hitbox", a trigger) and "ItemCollector" (tag "Player Item
// Collector", a trigger).
#include "platform/object.h"
#include "platform/vec2.h"
#include "player/player_character.h"

namespace rf {

class StandInPlayer : public Component, public IPlayerCharacter {
  RF_COMPONENT(StandInPlayer)
 public:
  // Tuning values.
  float maxHp = 60;
  float invulnerableTime = 1;
  float pulseInterval = 0.5f;
  float pulseRadius = 3.5f;
  float pulseDamage = 4;
  float driftRadius = 2;     // 0: stands still
  float driftSpeed = 0.25f;  // radians per second
  float deathAnimeTime = 1;  // from death to OnPlayerEnd
  float itemDropsMultyplier = 1, crystalDropsMultyplier = 1;
  int aditionalCrystalDrops = 0;

  // State.
  float hp = 0;
  bool stopPlayer = false;
  bool invulnerable = false;
  bool dead = false;
  int hitsTaken = 0;
  Vec2 home;
  double driftTime = 0;

  void GetDamage(float damage) override;
  void StopPlayer(bool stop) override { stopPlayer = stop; }
  GameObject& PlayerObject() override { return gameObject(); }
  DropFactors GetDropFactors() const override {
    return {itemDropsMultyplier, crystalDropsMultyplier, aditionalCrystalDrops};
  }

  void Tune(Tuner& t) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void HashState(StateHasher& h) const override;

 private:
  void Pulse();
  void Die();
};

// Fills `root` with the stand-in's components and children.
void BuildStandInPlayer(GameObject& root);
// Registers the stand-in as a component type.
void RegisterStandInPlayer();

}  // namespace rf
