#include "app/bot.h"

#include <cmath>
#include <vector>

#include "enemies/enemy.h"
#include "platform/camera.h"
#include "player/player.h"
#include "weapons/collectable_item.h"
#include "weapons/healing_item.h"
#include "weapons/weapon.h"

namespace rf::app {

void Bot::Drive(Engine& engine, InputState& input) {
  Scene& scene = engine.activeScene();
  Player* player = scene.FindObjectOfType<Player>();
  // The bot's hands replace the mouse: nothing it does depends on a pointer.
  input.pointerPresent = false;
  input.pointerHeld = input.pointerPressed = input.pointerReleased = false;
  input.moveStick = {};
  input.aimStick = {};
  bool fire = false, dash = false;
  struct Keys {
    InputState& in;
    bool& fire;
    bool& dash;
    ~Keys() {
      in.SetKey(Key::Fire, fire);
      in.SetKey(Key::Dash, dash);
    }
  } keys{input, fire, dash};
  if (!player || player->stopPlayer) return;

  Vec2 me = player->gameObject().position();
  Vec2 centre = me;
  if (Camera* cam = Camera::main()) centre = cam->position();
  float reach = player->weapon ? player->weapon->currentEffectiveRange + 1.0f : 5.0f;

  // Enemies: the nearest, and a push away from every close one.
  Enemy* nearest = nullptr;
  float nearestD = INFINITY;
  Vec2 away;
  int crowd = 0;
  for (Enemy* e : scene.FindObjectsOfType<Enemy>()) {
    if (e->gameObject().destroying() || e->hp <= 0) continue;
    Vec2 p = e->gameObject().position();
    float d = Distance(me, p);
    if (d < nearestD) {
      nearestD = d;
      nearest = e;
    }
    if (d < keepDistance * 1.5f && d > 1e-4f) away += (me - p) * (1.0f / (d * d));
    if (d < crowdRadius) ++crowd;
  }

  Vec2 move;
  if (nearest && nearestD < keepDistance) {
    move = away.Normalized();
  } else {
    // Nothing close: go for the nearest pickup, else drift toward the nearest
    // enemy's ring at the wanted distance.
    Vec2 best;
    float bestD = pickupReach;
    bool found = false;
    auto consider = [&](Vec2 p) {
      float d = Distance(me, p);
      if (d < bestD) {
        bestD = d;
        best = p;
        found = true;
      }
    };
    for (auto* item : scene.FindObjectsOfType<CollectableItem>())
      if (!item->IntoPlayer) consider(item->gameObject().position());
    if (player->hp < player->currentMaxHP)
      for (auto* heal : scene.FindObjectsOfType<HealingItem>())
        if (!heal->vanishing()) consider(heal->gameObject().position());
    if (found) move = (best - me).Normalized();
    else if (nearest && nearestD > keepDistance * 1.6f) move = (nearest->gameObject().position() - me).Normalized() * 0.5f;
    if (nearest && nearestD < keepDistance * 1.5f) move = (move + away.Normalized()).Normalized();
  }
  // Stay in the middle of the arena.
  Vec2 fromCentre = me - centre;
  if (fromCentre.Length() > homeRadius) move = (move - fromCentre.Normalized() * 0.8f).Normalized();
  input.moveStick = move.ClampedLength(1);

  // Aim and fire.
  if (nearest) {
    Vec2 dir = (nearest->gameObject().position() - me).Normalized();
    bool inReach = nearestD <= reach;
    if (player->autoAim) {
      fire = inReach;
    } else {
      input.aimStick = dir * (inReach ? 1.0f : 0.5f * player->joystickShootRange);
    }
  }

  // Dash out of a crowd.
  long long frame = engine.clock().frameCount;
  if (crowd >= crowdSize && player->dashCharged && !player->dashing && frame - lastDashFrame_ > 30) {
    if (input.moveStick.SqrLength() < 1e-6f) input.moveStick = away.Normalized();
    dash = true;
    lastDashFrame_ = frame;
    ++dashes_;
  }
}

}  // namespace rf::app
