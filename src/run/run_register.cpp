/*
 * Makes the run's component types known to the component registry in one call, so that templates
 * naming them can be built.
 */
#include "run/run_register.h"

#include "platform/platform_components.h"
#include "platform/templates.h"
#include "run/boss_banner.h"
#include "run/camera_follow_with_shake.h"
#include "run/collision_layers.h"
#include "run/end_chapter_portal.h"
#include "run/enemy_spawner.h"
#include "run/game_manager.h"
#include "run/pool_manager.h"
#include "run/scene_loader.h"
#include "run/score_manager.h"
#include "run/stage_bonus_notification.h"
#include "run/start_wave_notification.h"

namespace rf {

void RegisterRun() {
  // The platform's own types go in first, then the run's. Templates that name a run component can
  // be instantiated only after this call, so it belongs at start-up, before a scene is made.
  RegisterPlatformComponents();
  Components::Register<GameManager>();
  Components::Register<ScoreManager>();
  Components::Register<EnemySpawner>();
  Components::Register<PoolManager>();
  Components::Register<SceneLoader>();
  Components::Register<LoadingRing>();
  Components::Register<StartWaveNotification>();
  Components::Register<BossBanner>();
  Components::Register<StageBonusNotification>();
  Components::Register<EndChapterPortal>();
  RegisterCameraFollow();
  ApplyCollisionLayers();  // layer names for the templates, and which layers meet
}

}  // namespace rf
