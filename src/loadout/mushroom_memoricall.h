#pragma once
// The mushroom: while held, every bulletCountToLightning-th shot of the
// player's guns (one per fire, whatever the pellets) calls a lightning
// strike (Lightning) down on a random enemy within enemySearchRadius of the
// player. The strikes come from the run scene's copy pool of the lightning
// template, made ready at activation, and go back to it when they are over,
// so a strike in the middle of a fight makes nothing new.
#include <string>
#include <vector>

#include "common/memoricall.h"
#include "platform/handle.h"

namespace rf {

class Collider;
class GameObject;
class Player;
class Weapon;

class MushroomMemoricall : public Memoricall {
 public:
  static constexpr int kPoolCapacity = 10;  // strikes made ready at activation

  std::string lightningPrefab = "Lightning";
  int bulletCountToLightning = 10;
  float enemySearchRadius = 8;

  // Per-run state.
  Ref<Player> player;
  Ref<GameObject> enemyParent;  // where strikes are placed (the run's enemy container)
  std::vector<Ref<Weapon>> guns;
  bool active = false;
  int shotCounter = 0;

  // A gun fired (the guns' fire listener).
  void OnFire();

  void Tune(Tuner& t) override;
  void Initialize() override;
  void OnMemoricallActivate() override;
  void OnMemoricallDeactivate() override;

 private:
  void Strike();
  void Unsubscribe();
  float templateRotation_ = 0;
  std::vector<Collider*> found_;
};

}  // namespace rf
