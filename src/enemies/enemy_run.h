#pragma once
// The run controller as enemies reach it: everything of IRunController, the
// list of living enemies that it keeps (to send them all out at a stage's
// end), and the wave-end event that clears what enemies left behind
// (tracers in flight, fire fields). The run controller (run/game_manager.h)
// implements it.
#include "common/run_controller.h"
#include "platform/event.h"

namespace rf {

class Enemy;
struct Scroll;

class IEnemyRun : public IRunController {
 public:
  // Lists `enemy` once (an enemy that registers while the arena is being cleared leaves at once).
  virtual void AddEnemies(Enemy* enemy) = 0;
  virtual void RemoveEnemies(Enemy* enemy) = 0;
  // What the stage being played gives its golden enemies: the flowers each
  // drops for sure, and the stage's scroll (null for none).
  virtual int GoldenEnemyFlowerDrop() const { return 0; }
  virtual const Scroll* CurrentStageScroll() const { return nullptr; }
  // Raised when a stage's last arrangement runs out, before the enemies retreat.
  virtual Event<>& GetOnWaveEnd() = 0;
};

}  // namespace rf
