#include "app/bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/memoricall.h"
#include "enemies/danger_zone.h"
#include "enemies/enemy.h"
#include "enemies/enemy_projectile.h"
#include "loadout/memoricall_item_holder.h"
#include "loadout/player_item_manager.h"
#include "meta/rest_shop.h"
#include "meta/rest_shop_item_holder.h"
#include "platform/camera.h"
#include "platform/gui_focus.h"
#include "platform/gui_widgets.h"
#include "player/player.h"
#include "run/chapter_manager.h"
#include "run/end_chapter_portal.h"
#include "run/game_manager.h"
#include "ui/dialogue_manager.h"
#include "ui/tutorial_manager.h"
#include "weapons/collectable_item.h"
#include "weapons/healing_item.h"
#include "weapons/weapon.h"

namespace rf::app {

namespace {
// A dialogue or tutorial pages wait for Confirm (the cut-scene waits for nothing).
bool StoryWaits() {
  DialogueManager* dialogue = DialogueManager::Instance.get();
  TutorialManager* tutorial = TutorialManager::Instance.get();
  return (dialogue && dialogue->Playing()) || (tutorial && tutorial->Waiting());
}

}  // namespace

// A zone's points in the world, worked out as DangerZone::Contains does.
Bot::Sight::Zone Bot::Sight::Zone::Of(const DangerZone& z) {
  Zone out;
  const GameObject& o = z.gameObject();
  out.a = o.TransformPoint(z.offset);
  out.radius2 = z.radius * z.radius;
  out.circle = z.shape == DangerZone::Shape::Circle;
  if (out.circle) return out;
  out.ab = o.TransformPoint(z.end) - out.a;
  out.len2 = Dot(out.ab, out.ab);
  return out;
}

// The same sums as DangerZone::Contains, so a probe is in a zone exactly when the zone says so.
bool Bot::Sight::Zone::Contains(Vec2 point) const {
  if (circle) return (point - a).SqrLength() <= radius2;
  float t = len2 > 0 ? std::clamp(Dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (point - (a + ab * t)).SqrLength() <= radius2;
}

template <class T>
T* Bot::Kept(Scene& scene, Ref<T>& kept) {
  if (T* t = kept.get(); t && !t->gameObject().destroying() && &t->scene() == &scene && t->isActiveAndEnabled())
    return t;
  T* found = scene.CountObjectsOfType<T>() ? scene.FindObjectOfType<T>() : nullptr;
  kept = Ref<T>(found);
  return found;
}

void Bot::Drive(Engine& engine, InputState& input) {
  Sense(engine, sight_);
  Intent intent = Decide(sight_);
  Act(intent, input);
}

void Bot::Sense(Engine& engine, Sight& s) {
  std::vector<Vec2> threats = std::move(s.threats);
  std::vector<Sight::Zone> zones = std::move(s.zones);
  std::vector<Sight::Shot> shots = std::move(s.shots);
  threats.clear();
  zones.clear();
  shots.clear();
  s = Sight{};
  s.threats = std::move(threats);
  s.zones = std::move(zones);
  s.shots = std::move(shots);
  s.frame = engine.clock().frameCount;
  s.paused = engine.clock().timeScale == 0;
  s.reloadHeld = hands_.reload;
  Scene& scene = engine.activeScene();
  GameManager* run = Kept(scene, run_);
  s.onScreen = !run || run->runEnded;
  s.story = StoryWaits();
  if (s.onScreen || s.story) return;
  Player* player = Kept(scene, player_);
  if (RestShop* shop = Kept(scene, shop_); shop && shop->IsOpen()) {
    s.inShop = true;
    s.shopTarget = ShopChoice(*shop, *run, player);
    s.focus = gui::KeyFocus(engine);
    return;
  }
  if (run->ChapterEnding()) SenseChapterEnd(scene, s);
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

  // The telegraphed attacks: where not to stand.
  scene.FindObjectsOfType(zones_);
  // One in an inactive object contains nothing, so it is left out.
  for (DangerZone* z : zones_)
    if (z->active && !z->gameObject().destroying() && z->gameObject().activeInHierarchy()) {
      s.zones.push_back(Sight::Zone::Of(*z));
      if (s.zones.back().Contains(s.me)) s.inZone = true;
    }

  // Enemy shots near enough and not flying away from it: the stretch of
  // their path they cover in the next moments.
  scene.FindObjectsOfType(shots_);
  for (EnemyProjectile* shot : shots_) {
    if (shot->Ended()) continue;  // the lookup found only active ones
    Vec2 p = shot->gameObject().position();
    if (Distance(s.me, p) > shotSight) continue;
    Vec2 v = shot->gameObject().up() * shot->projetileSpeed;
    if (Dot(v, s.me - p) <= 0) continue;
    s.shots.push_back({p, p + v * shotLookAhead});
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
  SenseMemoricalls(scene, s, pickupD);
  scene.FindObjectsOfType(items_);
  for (auto* item : items_)
    if (!item->IntoPlayer) consider(item->gameObject().position());
  if (player->hp < player->currentMaxHP) {
    scene.FindObjectsOfType(heals_);
    for (auto* heal : heals_)
      if (!heal->vanishing()) consider(heal->gameObject().position());
  }
}

void Bot::SenseMemoricalls(Scene& scene, Sight& s, float& pickupD) {
  auto* items = Kept(scene, itemManager_);
  if (!items) return;
  bool slotFree = items->memoricalls.size() < items->unlockedMemoricallsUiHolders.size();
  if (items->getPanelOpen() && items->selectableMemoricall) {
    bool wanted = items->selectableMemoricall->FinalChpterMemoricall || slotFree;
    s.acceptOffer = wanted;
    s.refuseOffer = !wanted;
  }
  s.openOffer =
      slotFree && items->getMemoricallBtnShown() && !items->getPanelOpen() && !items->changePanelOpen() && !s.paused;
  if (!slotFree) return;
  scene.FindObjectsOfType(holders_);
  for (MemoricallItemHolder* holder : holders_) {
    Memoricall* memo = holder->GetMemoricall();
    if (!memo || memo->FinalChpterMemoricall || holder->vanishing() || holder->gameObject().destroying()) continue;
    if (std::find(items->memoricalls.begin(), items->memoricalls.end(), memo) != items->memoricalls.end()) continue;
    Vec2 p = holder->gameObject().position();
    float d = Distance(s.me, p);
    if (d < pickupD) {
      pickupD = d;
      s.pickup = p;
      s.hasPickup = true;
    }
  }
}

void Bot::SenseChapterEnd(Scene& scene, Sight& s) {
  if (auto* items = Kept(scene, itemManager_))
    s.acceptOffer |=
        items->getPanelOpen() && items->selectableMemoricall && items->selectableMemoricall->FinalChpterMemoricall;
  scene.FindObjectsOfType(portals_);
  for (EndChapterPortal* portal : portals_)
    if (!portal->gameObject().destroying()) {
      s.goal = portal->gameObject().position();
      s.hasGoal = true;
      return;
    }
  scene.FindObjectsOfType(holders_);
  for (MemoricallItemHolder* holder : holders_)
    if (holder->memoricall && holder->memoricall->FinalChpterMemoricall && !holder->gameObject().destroying()) {
      s.goal = holder->gameObject().position();
      s.hasGoal = true;
      return;
    }
}

gui::Button* Bot::ShopChoice(RestShop& shop, GameManager& run, const Player* player) {
  if (shop.IsAsking()) {
    GameObject* yes = shop.gameObject().Find("Rest Shop Question/Box/Rest Shop Yes");
    return yes ? yes->GetComponent<gui::Button>() : nullptr;
  }
  // The crystals go to the bank before the boss.
  ChapterManager& cm = ChapterManager::Instance();
  const std::vector<Stage>& stages = cm.GetCurrentChapter().stages;
  int next = cm.GetCurrentStageIndex() + 1;
  bool bossNext = !cm.IsGameInfinityWar() && !stages.empty() && next == static_cast<int>(stages.size()) - 1 &&
                  stages.back().HaveBoss;
  gui::Button* bank = shop.BankButton();
  if (bossNext && run.UnsafeCrystals() > 0 && bank && bank->IsInteractable()) return bank;
  // A row it can press now (not sold, not locked, not unavailable) and pay for.
  auto offer = [&](int index) -> gui::Button* {
    RestShopItemHolder* row = shop.Row(index);
    gui::Button* b = row ? row->GetButton() : nullptr;
    return b && b->IsInteractable() && shop.RowPrice(index) <= run.UnsafeCrystals() ? b : nullptr;
  };
  auto sold = [&](int index) {
    RestShopItemHolder* row = shop.Row(index);
    return row && row->sold();
  };
  // The rows: healing, attacker drone, gun, healer drone, memoricall, launcher drone, spare card, defender drone.
  constexpr int kHeal = 0, kCard = 6;
  constexpr int kDrones[] = {1, 3, 5, 7};
  if (player && player->hp < player->currentMaxHP)
    if (gui::Button* b = offer(kHeal)) return b;
  bool droneBought = std::any_of(std::begin(kDrones), std::end(kDrones), sold);
  if (!droneBought)
    for (int d : kDrones)
      if (gui::Button* b = offer(d)) return b;
  if (gui::Button* b = offer(kCard)) return b;
  return shop.NextStageButton();
}

Bot::Intent Bot::Decide(const Sight& s) {
  Intent intent;
  if (s.inShop) {
    // A key every other frame: Tab to the button it wants, then Confirm on it.
    if (s.frame % 2 == 0 && s.shopTarget) {
      if (s.focus == s.shopTarget)
        intent.confirm = true;
      else
        intent.focusNext = true;
    }
    return intent;
  }
  // A memoricall's panel takes Confirm on its accept button, or Back when there is no slot for it.
  // A dialogue or a tutorial page takes Confirm too.
  intent.confirm = (s.onScreen || s.acceptOffer || s.story) && s.frame % kConfirmEvery == 0;
  intent.back = s.refuseOffer && s.frame % kConfirmEvery == 0;
  // A memoricall on the get button: a tap of its key opens the offer.
  intent.offer = s.openOffer && s.frame % 2 == 0;
  bool offerOpen = s.acceptOffer || s.refuseOffer;
  // A paused game (a card choice waiting) gets the first card: a tap of the key every other frame.
  intent.choose = !s.onScreen && !offerOpen && !s.story && s.paused && s.frame % 2 == 0;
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

  // Dash out of a crowd, or out of an attack about to land.
  bool cornered = s.nearest && s.nearestD < 0.9f;
  bool escape = s.inZone && intent.move.SqrLength() > 1e-6f;
  if ((s.crowd >= crowdSize || cornered || escape) && player->dashCharged && !player->dashing &&
      s.frame - lastDashFrame_ > 30) {
    if (intent.move.SqrLength() < 1e-6f) intent.move = s.away.Normalized();
    intent.dash = true;
    lastDashFrame_ = s.frame;
    ++dashes_;
  }
  return intent;
}

// Scores sixteen headings (and standing still) by the danger a step that way
// leads into, the active danger zones it would stand in, the walls of the
// view, and what is worth going to; the lowest wins.
// The danger of all seventeen probes is summed threat by threat, each probe
// adding the same terms in the same order as one at a time would, so the
// inner loop runs over the probes side by side.
Vec2 Bot::ChooseHeading(const Sight& s) const {
  static const std::array<Vec2, kHeadings> headings = [] {
    std::array<Vec2, kHeadings> out;
    for (int k = 0; k < kHeadings; ++k) out[k] = Vec2::FromAngleDeg(22.5f * k);
    return out;
  }();
  constexpr int kStill = kHeadings;  // the last probe: standing still
  float px[kHeadings + 1], py[kHeadings + 1], danger[kHeadings + 1] = {};
  for (int k = 0; k < kHeadings; ++k) {
    Vec2 probe = s.me + headings[k] * 1.2f;
    px[k] = probe.x;
    py[k] = probe.y;
  }
  Vec2 still = s.me + Vec2{0, 0};
  px[kStill] = still.x;
  py[kStill] = still.y;
  for (Vec2 t : s.threats)
    for (int k = 0; k <= kHeadings; ++k) {
      float dx = px[k] - t.x, dy = py[k] - t.y;
      float d = std::sqrt(dx * dx + dy * dy);
      danger[k] += 1.0f / (d * d + 0.05f);
    }
  // A step into a zone about to be hit weighs more than any crowd; a farther
  // probe along the heading, weighing half, tells the shorter way out of a
  // zone the bot already stands in.
  for (const Sight::Zone& z : s.zones)
    for (int k = 0; k <= kHeadings; ++k) {
      if (z.Contains(Vec2{px[k], py[k]})) danger[k] += zonePenalty;
      if (k < kHeadings && z.Contains(s.me + headings[k] * zoneLookAhead)) danger[k] += zonePenalty * 0.5f;
    }
  // A probe near a shot's coming path weighs like a crowd at arm's length.
  for (const Sight::Shot& shot : s.shots) {
    Vec2 seg = shot.to - shot.from;
    float len2 = std::max(Dot(seg, seg), 1e-6f);
    for (int k = 0; k <= kHeadings; ++k) {
      Vec2 q{px[k], py[k]};
      float u = std::clamp(Dot(q - shot.from, seg) / len2, 0.0f, 1.0f);
      Vec2 d = q - (shot.from + seg * u);
      danger[k] += shotWeight / (Dot(d, d) + 0.15f);
    }
  }
  // The view's edges keep it in the open, except on its way to the chapter's
  // end, which may lie close to a wall.
  const Rect& view = s.view;
  for (int k = 0; k <= kHeadings && !s.hasGoal; ++k) {
    float edge = std::min({px[k] - view.min.x, view.max.x - px[k], py[k] - view.min.y, view.max.y - py[k]});
    if (edge < 1.5f) danger[k] += (1.5f - edge) * 2.0f;
  }

  Vec2 move;
  float bestScore = danger[kStill];
  bool calm = !s.nearest || s.nearestD > keepDistance * 1.5f;
  Vec2 toPickup = s.hasPickup ? (s.pickup - s.me).Normalized() : Vec2{};
  bool chase = s.nearest && s.nearestD > keepDistance * 1.8f;
  Vec2 toNearest = chase ? (s.nearest->gameObject().position() - s.me).Normalized() : Vec2{};
  Vec2 toGoal = s.hasGoal ? (s.goal - s.me).Normalized() : Vec2{};
  for (int k = 0; k < kHeadings; ++k) {
    Vec2 dir = headings[k];
    float score = danger[k];
    if (s.hasPickup) score -= (calm ? 0.6f : 0.3f) * Dot(dir, toPickup);
    if (chase) score -= 0.15f * Dot(dir, toNearest);
    if (s.hasGoal) score -= 1.5f * Dot(dir, toGoal);
    if (score < bestScore - 1e-4f) {
      bestScore = score;
      move = dir;
    }
  }
  return move;
}

namespace {
// Sets a key the bot holds or lets go, its edges taken from what the bot held
// last frame (`last`), not from the devices' state a window has just read.
void Hold(InputState& input, Key k, bool down, bool& last) {
  size_t i = static_cast<size_t>(k);
  input.pressed[i] = down && !last;
  input.released[i] = !down && last;
  input.held[i] = down;
  last = down;
}
}  // namespace

// The bot's hands replace the mouse and the sticks: nothing it does depends on a pointer.
void Bot::Act(const Intent& intent, InputState& input) {
  input.pointerPresent = false;
  input.pointerHeld = input.pointerPressed = input.pointerReleased = false;
  input.moveStick = intent.move;
  input.aimStick = intent.aim;
  Hold(input, Key::Choice1, intent.choose, hands_.choose);
  Hold(input, Key::Confirm, intent.confirm, hands_.confirm);
  Hold(input, Key::Fire, intent.fire, hands_.fire);
  Hold(input, Key::Dash, intent.dash, hands_.dash);
  Hold(input, Key::Reload, intent.reload, hands_.reload);
  Hold(input, Key::FocusPrevious, intent.offer, hands_.offer);
  Hold(input, Key::Back, intent.back, hands_.back);
  Hold(input, Key::FocusNext, intent.focusNext, hands_.focusNext);
}

}  // namespace rf::app
