#include "bosses/bosses_register.h"

#include "bosses/boss_fight.h"
#include "platform/templates.h"

namespace rf {

void RegisterBosses() { Components::Register<BossFight>(); }

}  // namespace rf
