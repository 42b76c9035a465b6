#include "app/bot.h"

#include <algorithm>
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
  bool fire = false, dash = false, reload = false;
  struct Keys {
    InputState& in;
    bool& fire;
    bool& dash;
    bool& reload;
    ~Keys() {
      in.SetKey(Key::Fire, fire);
      in.SetKey(Key::Dash, dash);
      in.SetKey(Key::Reload, reload);
    }
  } keys{input, fire, dash, reload};
  // A paused game (a card choice waiting) gets the first card: a tap of the key every other frame.
  long long frameNow = engine.clock().frameCount;
  bool paused = engine.clock().timeScale == 0;
  input.SetKey(Key::Choice1, paused && frameNow % 2 == 0);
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

  // Pickups worth walking to.
  Vec2 pickup;
  bool hasPickup = false;
  float pickupD = pickupReach;
  auto consider = [&](Vec2 p) {
    float d = Distance(me, p);
    if (d < pickupD) {
      pickupD = d;
      pickup = p;
      hasPickup = true;
    }
  };
  for (auto* item : scene.FindObjectsOfType<CollectableItem>())
    if (!item->IntoPlayer) consider(item->gameObject().position());
  if (player->hp < player->currentMaxHP)
    for (auto* heal : scene.FindObjectsOfType<HealingItem>())
      if (!heal->vanishing()) consider(heal->gameObject().position());

  // Score sixteen headings (and standing still) by the danger a step that
  // way leads into, the walls of the view, and what is worth going to.
  Rect view{centre - Vec2{8, 5}, centre + Vec2{8, 5}};
  if (Camera* cam = Camera::main()) view = cam->ViewRect();
  std::vector<Vec2> threats;
  for (Enemy* e : scene.FindObjectsOfType<Enemy>())
    if (!e->gameObject().destroying() && e->hp > 0 && Distance(me, e->gameObject().position()) < 9)
      threats.push_back(e->gameObject().position());
  auto danger = [&](Vec2 probe) {
    float score = 0;
    for (Vec2 t : threats) {
      float d = Distance(probe, t);
      score += 1.0f / (d * d + 0.05f);
    }
    float edge = std::min({probe.x - view.min.x, view.max.x - probe.x, probe.y - view.min.y, view.max.y - probe.y});
    if (edge < 1.5f) score += (1.5f - edge) * 2.0f;
    return score;
  };
  Vec2 move;
  float bestScore = danger(me + Vec2{0, 0});
  bool calm = !nearest || nearestD > keepDistance * 1.5f;
  for (int k = 0; k < 16; ++k) {
    Vec2 dir = Vec2::FromAngleDeg(22.5f * k);
    float score = danger(me + dir * 1.2f);
    if (hasPickup) score -= (calm ? 0.6f : 0.3f) * Dot(dir, (pickup - me).Normalized());
    if (nearest && nearestD > keepDistance * 1.8f) score -= 0.15f * Dot(dir, (nearest->gameObject().position() - me).Normalized());
    if (score < bestScore - 1e-4f) {
      bestScore = score;
      move = dir;
    }
  }
  (void)homeRadius;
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

  // Active reload: the second press inside the window.
  if (Weapon* gun = player->weapon; gun && gun->reloading && !gun->overLoadFailed && gun->InOverLoadArea() &&
                                    gun->leftReloadTime < gun->currentReloadTime && !input.Held(Key::Reload))
    reload = true;

  // Dash out of a crowd.
  long long frame = engine.clock().frameCount;
  bool cornered = nearest && nearestD < 0.9f;
  if ((crowd >= crowdSize || cornered) && player->dashCharged && !player->dashing && frame - lastDashFrame_ > 30) {
    if (input.moveStick.SqrLength() < 1e-6f) input.moveStick = away.Normalized();
    dash = true;
    lastDashFrame_ = frame;
    ++dashes_;
  }
}

}  // namespace rf::app
