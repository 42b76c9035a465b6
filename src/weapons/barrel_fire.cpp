/*
 * Times the end of a muzzle flash through named operations: Awake binds them, and one of the two
 * setup calls schedules the matching one after destroyDelay. The tuning of EffectLifetime is
 * defined here as well.
 */
#include "weapons/barrel_fire.h"

#include "platform/scene.h"
#include "platform/template_pool.h"
#include "platform/tuning.h"

namespace rf {

void BarrelFire::Tune(Tuner& t) { t("destroyDelay", destroyDelay, Range{0, 3600}); }

void BarrelFire::Awake() {
  // Invoke finds an operation by its name, so these strings must match those in Setup and
  // NoPoolingSetup.
  BindOperation("ReleaseObject", [this] { ReleaseObject(); });
  BindOperation("DestroyObj", [this] { DestroyObj(); });
}

void BarrelFire::Setup() { Invoke("ReleaseObject", destroyDelay); }
void BarrelFire::NoPoolingSetup() { Invoke("DestroyObj", destroyDelay); }

void BarrelFire::ReleaseObject() { ReleaseShownOrDestroy(pool, *this); }

void BarrelFire::DestroyObj() { Destroy(&gameObject()); }

}  // namespace rf

#include "weapons/effect_lifetime.h"

namespace rf {
void EffectLifetime::Tune(Tuner& t) { t("lifetime", lifetime, Range{0, 3600}); }
}  // namespace rf
