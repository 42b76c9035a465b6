/*
 * Wanders near a remembered player position until a one-way escape begins. SetUp picks the first
 * point and starts the patrol timer; Update notices each arrival and schedules the next pick by
 * operation name. The timer, the player's closeness and damage all lead to RunOut, whose flag ends
 * the patrol for good. An escape that reaches its point leaves through normallDestroyEnemy without
 * drops, while a kill goes through OnDeath and rolls for flowers.
 */
#include "enemies/crystal_phantom.h"

#include <algorithm>

#include "platform/nav_agent.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/tuning.h"
#include "weapons/crystal_flower.h"
#include "weapons/drop_pools.h"
#include "weapons/run_links.h"

namespace rf {
namespace {
constexpr float kArrived = 0.5f;       // this close to its target it has arrived
constexpr float kRunOutDistance = 40;  // how far past the player it runs
}  // namespace

void CrystalPhantom::Tune(Tuner& t) {
  Enemy::Tune(t);
  t("patrolAreaDistance2Plyaer", patrolAreaDistance2Plyaer, Range{0, 100})("maxAreaXY", maxAreaXY, Range{0, 100})(
      "minNextMoveDelay", minNextMoveDelay, Range{0, 60})("maxNextMoveDelay", maxNextMoveDelay, Range{0, 60})(
      "patrolingTime", patrolingTime, Range{0, 600})("runOutDistance2Player", runOutDistance2Player, Range{0, 100})(
      "warningObj", warningObj)("flowerDropRate", flowerDropRate, Range{0, 100})(
      "flowerDropCount", flowerDropCount, Range{0, 100})("speedPerPlayerLevelPercent", speedPerPlayerLevelPercent,
                                                         Range{0, 100})("maxSpeedPercent", maxSpeedPercent,
                                                                        Range{0, 1000})("escapeSound", escapeSound);
}

void CrystalPhantom::Awake() {
  Enemy::Awake();
  BindOperation("OnRunOut", [this] { RunOut(); });
  BindOperation("NewPatrolPos", [this] { ChoosePatrolPosition(); });
}

void CrystalPhantom::OnEnable() {
  Init();
  // Init runs on every enabling, but SetUp raises moveSpeed itself, so a second run would add the
  // bonus on top of the first.
  if (!setUp_) SetUp();
}

void CrystalPhantom::SetUp() {
  setUp_ = true;
  if (GameObject* p = player.get()) playerPos = p->position();
  finding = runOut = false;
  ChoosePatrolPosition();
  Invoke("OnRunOut", patrolingTime);
  ShowMarker(warningObj, false);
  float level = static_cast<float>(links::PlayerLevel(scene()));
  // At the default 2 percent per level, level 10 turns a speed of 5 into 6; the cap of 60 percent
  // is reached at level 30.
  moveSpeed += moveSpeed * std::min(maxSpeedPercent, speedPerPlayerLevelPercent * level) / 100;
  if (agent) agent->speed = moveSpeed;
}

void CrystalPhantom::ChoosePatrolPosition() {
  // A pick scheduled before the escape can still come due during it and must not replace the
  // escape target.
  if (runOut) return;
  Vec2 d = (playerPos - gameObject().position()).Normalized();
  float u = Random::Range(0.0f, maxAreaXY);
  float v = Random::Range(0.0f, maxAreaXY);
  // Short of the remembered spot, on the phantom's side, plus a random shift: from (0, 0) with the
  // spot at (10, 0), the default distance of 5 gives (5, 0) before the shift.
  targetpos = playerPos - d * patrolAreaDistance2Plyaer + Vec2{u, v};
  SetNavMeshTarget(targetpos);
  finding = false;
}

void CrystalPhantom::RunOut() {
  if (runOut || dead) return;
  runOut = true;
  ShowMarker(warningObj, true);
  PlaySFX(escapeSound);
  GameObject* p = player.get();
  Vec2 at = gameObject().position();
  Vec2 playerAt = p ? p->position() : at;
  // The point is 40 units from the player on the phantom's own side, so it flees: player at (0, 0)
  // and phantom at (3, 0) give (40, 0).
  targetpos = playerAt - (playerAt - at).Normalized() * kRunOutDistance;
  SetNavMeshTarget(targetpos);
}

void CrystalPhantom::Update() {
  if (dead) return;
  OnUpdate();
  float toTarget = Distance(gameObject().position(), targetpos);
  if (runOut) {
    if (toTarget < kArrived) normallDestroyEnemy();
    return;
  }
  // finding stays true until the next pick, so one arrival schedules one pick rather than one per
  // frame.
  if (!finding && toTarget < kArrived) {
    finding = true;
    Invoke("NewPatrolPos", Random::Range(minNextMoveDelay, maxNextMoveDelay));
  }
  if (GameObject* p = player.get(); p && Distance(gameObject().position(), p->position()) < runOutDistance2Player)
    RunOut();
}

void CrystalPhantom::GetDamage(float dmg, DamageType damageType) {
  Enemy::GetDamage(dmg, damageType);
  // Comes after the base call, so that a killing hit has already set dead and RunOut does nothing.
  RunOut();
}

// It looks where it goes, not at the player.
void CrystalPhantom::SetEnemySpriteDirection() {
  if (dontAllowChangeFacing) return;
  float x = gameObject().position().x;
  if (x < targetpos.x)
    facingLeft = false;
  else if (x > targetpos.x)
    facingLeft = true;
  gameObject().SetLocalScale(Faced(gameObject().localScale()));
}

void CrystalPhantom::OnDeath() {
  // Must come first: it fetches the player's crystal multiplier, which FlowerRolls uses.
  Enemy::OnDeath();
  FlowerRolls();
}

int CrystalPhantom::FlowerRolls() {
  DropPools* pools = poolManager.get();
  int dropped = 0;
  for (int i = 0; i < flowerDropCount; ++i) {
    // With a rate of 10 and a multiplier of 1, rolls 0 to 10 drop a flower and 11 ends the series.
    if (flowerDropRate * globalCrystalDropsMultyplier < static_cast<float>(Random::Range(0, 100))) break;
    CrystalFlower* flower = pools ? pools->CrystalFlowerPool.Get() : nullptr;
    if (!flower) break;
    flower->gameObject().SetPosition(DropPosChoose());
    flower->gameObject().SetParent(xpParent.get(), true);
    ++dropped;
  }
  return dropped;
}

}  // namespace rf
