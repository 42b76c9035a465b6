#pragma once
// The run's menus as the run controller drives them: the pause menu and the
// result screen. The menus (ui/) implement these; the run controller finds
// them once, hidden or not, and goes on without them.
namespace rf {

class Memoricall;

// What the result screen shows of a finished run, in the order it counts them up.
struct RunResult {
  int killedEnemies = 0;
  int extractedCrystals = 0;
  int bonusCrystals = 0;
  int lostCrystals = 0;  // carried crystals not banked
  int crystalFlowers = 0;
  float survivalTime = 0;  // seconds of stage play
  bool endGame = false;    // ended through the end portal
  bool infinityWar = false;
};

class IResultScreen {
 public:
  virtual ~IResultScreen() = default;
  // Fades the result panel in at `speed` to `alpha`.
  virtual void FadeIn(float speed, float alpha) = 0;
  virtual void SetLoserProperties(const RunResult& result) = 0;
};

class IPauseMenu {
 public:
  virtual ~IPauseMenu() = default;
  virtual void FadeIn(float speed, float alpha) = 0;
  // Fills the menu afresh (the run's upgrades and the like).
  virtual void RefreshMenu() = 0;
  virtual void SetPauseButtonInteractable(bool interactable) = 0;
  // Shows a carried memoricall's details (a slot cell of the HUD was
  // clicked); nothing for null.
  virtual void OnClickMemoricall(Memoricall* memo) = 0;
};

}  // namespace rf
