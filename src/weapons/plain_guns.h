#pragma once
// The guns that are the base gun as it is: they differ only in their tuning
// values, shots and look (content/templates). Each hooks the base the plain
// way (InIt when made, OnActivated on every activation, OnUpdate every
// frame), which Weapon's own component hooks already do.
#include "weapons/weapon.h"

namespace rf {

class ExplosiveShotgun : public Weapon {
  RF_COMPONENT(ExplosiveShotgun)
};

class FlameThrower : public Weapon {
  RF_COMPONENT(FlameThrower)
};

class FullAutoShotgun : public Weapon {
  RF_COMPONENT(FullAutoShotgun)
};

class HandLuncher : public Weapon {
  RF_COMPONENT(HandLuncher)
};

class PumpShotgun : public Weapon {
  RF_COMPONENT(PumpShotgun)
};

class Revolver : public Weapon {
  RF_COMPONENT(Revolver)
};

class SMG : public Weapon {
  RF_COMPONENT(SMG)
};

class Sniper : public Weapon {
  RF_COMPONENT(Sniper)
};

}  // namespace rf
