#pragma once
// Parts of a run that the run controller (or a memoricall) calls at fixed
// points, each built on its own: the endless mode's score, the stage
// banners, the rest shop, the ending and the scene loader. The run controller finds each once, hidden or not, and
// goes on without it (no rest shop: the next stage starts by itself once the
// arena is clear; no scene loader: the engine loads the scene directly).
#include <string>

namespace rf {

class Scene;

class IScoreManager {
 public:
  virtual ~IScoreManager() = default;
  // Run start in the endless mode.
  virtual void Initilize() = 0;
  virtual void AddScore(int score) = 0;
  // Run end: keeps the best score.
  virtual void SavePlayerRecord() = 0;
  // The run's score so far (the result screen shows it).
  virtual int GetScore() const = 0;
};

// The banner of a new stage.
class IStartWaveNotification {
 public:
  virtual ~IStartWaveNotification() = default;
  virtual void Activate() = 0;
};

// The banner of an endless stage's flower bonus.
class IStageBonusNotification {
 public:
  virtual ~IStageBonusNotification() = default;
  virtual void BonusSet(int flowers) = 0;
};

// The banner of a boss fight: the boss's name as the fight starts.
class IBossBanner {
 public:
  virtual ~IBossBanner() = default;
  virtual void ShowBoss(const std::string& bossName) = 0;
};

class IRestShop {
 public:
  virtual ~IRestShop() = default;
  // A stage is over: the shop opens.
  virtual void CurrentStageEnd() = 0;
};

// The rest shop's stock level (0 to 3), which a talent sets at run start.
class IShopLevel {
 public:
  virtual ~IShopLevel() = default;
  virtual void SetShopLevel(int level) = 0;
};

// The choice of an ending, opened when the ending memoricall's dialogue is
// over (the memoricall that closes the story starts it; a run without one
// simply goes on).
class IEndingManager {
 public:
  virtual ~IEndingManager() = default;
  virtual void StartEnding() = 0;
};

// The talents bought between runs. They belong to the shop catalogue and
// exist once for the whole program, so they are installed here instead of
// being found in the scene; the run controller applies them at every run's
// start (nothing is applied while none is installed).
class ITalents {
 public:
  virtual ~ITalents() = default;
  // Every talent of the catalogue's talent order, once, in that order.
  virtual void TalentInitialize(Scene& run) = 0;
  static ITalents*& Installed() {
    static ITalents* talents = nullptr;
    return talents;
  }
};

class ISceneLoader {
 public:
  virtual ~ISceneLoader() = default;
  virtual void LoadScene(const std::string& sceneName) = 0;
};

// A gun holder (WeaponHolderItem) that the run controller places: it is
// told to offer a gun other than the one in hand.
class IGunHolder {
 public:
  virtual ~IGunHolder() = default;
  virtual void setNewWeaponTrue() = 0;
};

class Memoricall;

// A memoricall holder (MemoricallItemHolder) that a dying boss places: it is
// told which memoricall to offer instead of drawing one.
class IMemoricallHolder {
 public:
  virtual ~IMemoricallHolder() = default;
  virtual void SetNoneRandomMemoricall(Memoricall* memo) = 0;
};

}  // namespace rf
