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
  Sense(engine, input, sight_);
  Intent intent = Decide(sight_);
  Act(intent, input);
}

void Bot::Sense(Engine& engine, const InputState& input, Sight& s) {
  std::vector<Vec2> threats = std::move(s.threats);
  threats.clear();
  s = Sight{};
  s.threats = std::move(threats);
  s.frame = engine.clock().frameCount;
  s.paused = engine.clock().timeScale == 0;
  s.reloadHeld = input.Held(Key::Reload);
  Scene& scene = engine.activeScene();
  Player* player = scene.FindObjectOfType<Player>();
  if (!player || player->stopPlayer) return;
  s.player = player;
  s.me = player->gameObject().position();
  Camera* cam = Camera::main();
  s.view = cam ? cam->ViewRect() : Rect{s.me - Vec2{8, 5}, s.me + Vec2{8, 5}};
  s.reach = player->weapon ? player->weapon->currentEffectiveRange + 1.0f : 5.0f;

  // Enemies: the nearest, a push away from every close one, the crowd, the threats.
  s.nearestD = INFINITY;
  scene.FindObjectsOfType(enemies_);
  for (Enemy* e : enemies_) {
    if (e->gameObject().destroying() || e->hp <= 0) continue;
    Vec2 p = e->gameObject().position();
    float d = Distance(s.me, p);
    if (d < s.nearestD) {
      s.nearestD = d;
      s.nearest = e;
    }
    if (d < keepDistance * 1.5f && d > 1e-4f) s.away += (s.me - p) * (1.0f / (d * d));
    if (d < crowdRadius) ++s.crowd;
    if (d < 9) s.threats.push_back(p);
  }

  // Pickups worth walking to.
  float pickupD = pickupReach;
  auto consider = [&](Vec2 p) {
    float d = Distance(s.me, p);
    if (d < pickupD) {
      pickupD = d;
      s.pickup = p;
      s.hasPickup = true;
    }
  };
  scene.FindObjectsOfType(items_);
  for (auto* item : items_)
    if (!item->IntoPlayer) consider(item->gameObject().position());
  if (player->hp < player->currentMaxHP) {
    scene.FindObjectsOfType(heals_);
    for (auto* heal : heals_)
      if (!heal->vanishing()) consider(heal->gameObject().position());
  }
}

Bot::Intent Bot::Decide(const Sight& s) {
  Intent intent;
  // A paused game (a card choice waiting) gets the first card: a tap of the key every other frame.
  intent.choose = s.paused && s.frame % 2 == 0;
  Player* player = s.player;
  if (!player) return intent;
  intent.move = ChooseHeading(s).ClampedLength(1);

  // Aim and fire.
  if (s.nearest) {
    Vec2 dir = (s.nearest->gameObject().position() - s.me).Normalized();
    bool inReach = s.nearestD <= s.reach;
    if (player->autoAim)
      intent.fire = inReach;
    else
      intent.aim = dir * (inReach ? 1.0f : 0.5f * player->joystickShootRange);
  }

  // Active reload: the second press inside the window.
  if (Weapon* gun = player->weapon; gun && gun->reloading && !gun->overLoadFailed && gun->InOverLoadArea() &&
                                    gun->leftReloadTime < gun->currentReloadTime && !s.reloadHeld)
    intent.reload = true;

  // Dash out of a crowd.
  bool cornered = s.nearest && s.nearestD < 0.9f;
  if ((s.crowd >= crowdSize || cornered) && player->dashCharged && !player->dashing && s.frame - lastDashFrame_ > 30) {
    if (intent.move.SqrLength() < 1e-6f) intent.move = s.away.Normalized();
    intent.dash = true;
    lastDashFrame_ = s.frame;
    ++dashes_;
  }
  return intent;
}

// Scores sixteen headings (and standing still) by the danger a step that way
// leads into, the walls of the view, and what is worth going to; the lowest wins.
Vec2 Bot::ChooseHeading(const Sight& s) const {
  auto danger = [&](Vec2 probe) {
    float score = 0;
    for (Vec2 t : s.threats) {
      float d = Distance(probe, t);
      score += 1.0f / (d * d + 0.05f);
    }
    const Rect& view = s.view;
    float edge = std::min({probe.x - view.min.x, view.max.x - probe.x, probe.y - view.min.y, view.max.y - probe.y});
    if (edge < 1.5f) score += (1.5f - edge) * 2.0f;
    return score;
  };
  Vec2 move;
  float bestScore = danger(s.me + Vec2{0, 0});
  bool calm = !s.nearest || s.nearestD > keepDistance * 1.5f;
  for (int k = 0; k < 16; ++k) {
    Vec2 dir = Vec2::FromAngleDeg(22.5f * k);
    float score = danger(s.me + dir * 1.2f);
    if (s.hasPickup) score -= (calm ? 0.6f : 0.3f) * Dot(dir, (s.pickup - s.me).Normalized());
    if (s.nearest && s.nearestD > keepDistance * 1.8f)
      score -= 0.15f * Dot(dir, (s.nearest->gameObject().position() - s.me).Normalized());
    if (score < bestScore - 1e-4f) {
      bestScore = score;
      move = dir;
    }
  }
  return move;
}

// The bot's hands replace the mouse and the sticks: nothing it does depends on a pointer.
void Bot::Act(const Intent& intent, InputState& input) {
  input.pointerPresent = false;
  input.pointerHeld = input.pointerPressed = input.pointerReleased = false;
  input.moveStick = intent.move;
  input.aimStick = intent.aim;
  input.SetKey(Key::Choice1, intent.choose);
  input.SetKey(Key::Fire, intent.fire);
  input.SetKey(Key::Dash, intent.dash);
  input.SetKey(Key::Reload, intent.reload);
}

}  // namespace rf::app
