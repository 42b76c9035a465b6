#include "app/horde_scene.h"

#include <cmath>

#include "app/game.h"
#include "app/gameplay_scene.h"
#include "enemies/enemy.h"
#include "platform/hash.h"
#include "platform/random.h"
#include "platform/template_pool.h"
#include "platform/templates.h"
#include "player/player.h"
#include "run/enemy_spawner.h"
#include "run/game_manager.h"
#include "weapons/projectile.h"

namespace rf::app {

namespace {
constexpr float kEnemyRadius = 0.33f;  // a grunt's body, with a little room
}

void HordeDriver::Start() {
  Scene& s = scene();
  // Held for good: the spawner's own Start (before this one) has run.
  if (auto* spawner = s.FindObjectOfType<EnemySpawner>(true)) spawner->SetStopSpawn(true);
  Player* player = s.FindObjectOfType<Player>(true);
  player_ = player ? &player->gameObject() : nullptr;
  if (player) player->currentMaxHP = player->hp = 1e9f;  // the crowd must not end the measurement
  Vec2 centre = player_ ? player_->position() : Vec2{};
  GameManager* gm = s.FindObjectOfType<GameManager>(true);
  GameObject* parent = gm ? gm->GetEnemyParent() : nullptr;
  // The crowd starts spread over a disc twice as wide as it packs into.
  float packed = std::sqrt(static_cast<float>(options.enemies)) * kEnemyRadius * 1.9f;
  float spread = packed * 1.4f + 2;
  ringRadius = spread + 2;
  for (int i = 0; i < options.enemies; ++i) {
    Vec2 at = centre + Random::Current().InsideUnitCircle() * spread;
    if (Distance(at, centre) < 1.5f) at = centre + (at - centre).Normalized() * 1.5f + Vec2{1.5f, 0};
    const auto& mixed = options.enemyTemplates;
    std::string_view name = mixed.empty() ? std::string_view(options.enemyTemplate) : mixed[i % mixed.size()];
    GameObject* o = Templates::Instantiate(name, at, 0, parent, &s);
    if (auto* e = o ? o->GetComponent<Enemy>() : nullptr) {
      e->initHP = 1e9f;
      e->InitializeHP(1);
      e->initCrystalDropChance = 0;
    }
  }

  // The shots are made at the scene root and stay as they woke until fired;
  // the driver counts the ones in flight.
  auto hooks = TemplatePoolHooks(
      shots, *this,
      {.templateName = options.shotTemplate,
       .hideNew = false,
       .missingMessage = std::string("horde: template \"") + options.shotTemplate + "\" has no Projectile"});
  hooks.onGet = [this, show = std::move(hooks.onGet)](Projectile* p) {
    show(p);
    ++activeShots;
  };
  hooks.onRelease = [this, hide = std::move(hooks.onRelease)](Projectile* p) {
    hide(p);
    --activeShots;
  };
  shots = ObjectPool<Projectile>(hooks, true, options.shots, options.shots * 2, "horde shots");
  // The first volley is spread along the shots' paths, as if it had been
  // fired over the last seconds.
  for (int i = 0; i < options.shots; ++i) Fire(Random::Current().Value());
}

// A shot from a random point of the ring toward a random point near the
// player, `alongPath` (0..1) of the way already flown.
void HordeDriver::Fire(float alongPath) {
  Vec2 centre = player_ ? player_->position() : Vec2{};
  Rng& rng = Random::Current();
  Vec2 from = centre + Vec2::FromAngleDeg(rng.Range(0.0f, 360.0f)) * ringRadius;
  Vec2 to = centre + rng.InsideUnitCircle() * (ringRadius * 0.5f);
  Vec2 dir = (to - from).Normalized();
  float range = ringRadius * 2;
  Projectile* p = shots.Get();
  if (!p) return;
  GameObject& o = p->gameObject();
  o.SetPosition(from);
  o.SetRotation(exact::Atan2(dir.y, dir.x) * kRad2Deg);
  p->ProjectileSetup(options.shotSpeed, range, options.shotDamage, 1 << 30, 0.2f, 1, false, false, 0, false, false);
  if (alongPath > 0) {
    o.SetPosition(from + dir * (range * alongPath));
    p->startPos = from;
  }
  ++shotsFired;
}

void HordeDriver::Update() {
  // New shots replace the ones that faded out, a share per frame so the
  // volleys stay spread.
  int missing = options.shots - activeShots;
  int perFrame = std::max(1, options.shots / 60);
  for (int i = 0; i < missing && i < perFrame; ++i) Fire(0);
}

void HordeDriver::HashState(StateHasher& h) const {
  h.Add(static_cast<uint64_t>(shotsFired));
  h.Add(static_cast<uint64_t>(activeShots));
}

void BuildHordeScene(Scene& scene, const HordeOptions& options) {
  GamePlayOptions gameplay;
  gameplay.story = false;  // the horde comes at once, also from a fresh data folder
  BuildGamePlayScene(scene, gameplay);
  scene.CreateObject("Horde")->AddComponent<HordeDriver>()->options = options;
}

void RegisterHorde(Engine& engine) {
  Components::Register<HordeDriver>();
  engine.RegisterScene("Horde", [](Scene& s) { BuildHordeScene(s, HordeOptions{}); });
  static bool fieldsAdded = false;
  if (fieldsAdded) return;
  fieldsAdded = true;
  AddSummaryField([](Engine& e, Content::Value& j) {
    HordeDriver* d = e.activeScene().FindObjectOfType<HordeDriver>(true);
    if (!d) return;
    GameManager* gm = e.activeScene().FindObjectOfType<GameManager>(true);
    j["horde_enemies"] = gm ? static_cast<int>(gm->enemies.size()) : 0;
    j["horde_shots"] = d->activeShots;
    j["horde_shots_fired"] = d->shotsFired;
  });
}

}  // namespace rf::app
