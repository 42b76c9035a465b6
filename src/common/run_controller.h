#pragma once
// The run controller (run/game_manager.h) as the parts below it reach it:
// pickups add crystals, the player's death ends the run, enemies report
// kills and score, shots and drops go under its objects parent. Found with
// FindObjectOfType<IRunController>(); every caller carries on without one.
namespace rf {

class GameObject;

class IRunController {
 public:
  virtual ~IRunController() = default;
  // Where drops and shots go (null: the scene root), and enemies and damage numbers.
  virtual GameObject* GetObjectsParent() const = 0;
  virtual GameObject* GetEnemyParent() const = 0;
  // Crystals carried in this run (lost at death unless banked).
  virtual int UnsafeCrystals() const = 0;
  virtual void SetUnsafeCrystals(int value) = 0;
  // Adds `count` (may be negative) to the carried crystals and shows the new number.
  virtual void ChangeCrystalCount(int count) = 0;
  // A crystal pickup: its sound, then `count` carried crystals more.
  virtual void GetCrystal(int count) = 0;
  // A crystal flower pickup: its sound, then `count` flowers banked at once.
  virtual void GetCrystalFlower(int count) = 0;
  virtual void OnEnemyKilled() = 0;
  // Endless-mode score of a kill (ignored in chapter play).
  virtual void AddScore(int score) = 0;
  // Every living enemy retreats.
  virtual void EnemiesFallBack() = 0;
  // No more enemies are spawned in this run.
  virtual void StopSpawn() = 0;
  virtual void SetPauseMenuIntractabl(bool interactable) = 0;
  // The player's death animation is over: the run ends.
  virtual void OnPlayerEnd() = 0;
  // Factor on every enemy shot's speed.
  virtual float GetOverallProjectileSpeed() const = 0;
};

}  // namespace rf
