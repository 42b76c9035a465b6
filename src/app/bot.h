#pragma once
// The autoplayer (--bot): plays runs by writing into the frame's input, as
// a person's hands would. Outside a run (the menus, the result screen) it
// taps Confirm on whatever the screen offers first: from the start menu
// that starts a run of the first chapter, after a run it retries. It aims at the nearest enemy and fires when one is
// in the gun's reach, keeps its distance from the nearest enemies, dashes
// out of a crowd, keeps out of the telegraphed areas of attacks about to
// land (active danger zones, armed mines among them), steps out of the path
// of enemy shots flying its way, and walks to pickups
// when nothing is close. While a memoricall slot is free it walks to the
// memoricalls lying in the arena too, opens the offer (the get button's key)
// and accepts it; with every slot full it leaves them. At a chapter's end it fights the boss like any
// enemy, walks onto the final memoricall the boss leaves, accepts it
// (Confirm on the panel that opens by itself) and walks into the portal.
// In the rest shop it moves the key focus with Tab and presses Confirm, as
// a keyboard player does: before a chapter's boss stage it banks first;
// otherwise it buys healing when hurt, then one drone, then the spare
// upgrade card, whatever the carried crystals pay for, answers yes, and
// continues.
// It reads the
// scene only through what a player would see, and draws no random numbers,
// so a bot run is as repeatable as the seed.
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/rect.h"

namespace rf {
class CollectableItem;
class DangerZone;
class EndChapterPortal;
class Enemy;
class EnemyProjectile;
class GameManager;
class HealingItem;
class MemoricallItemHolder;
class Player;
class PlayerItemManager;
class RestShop;
namespace gui {
class Button;
class Widget;
}  // namespace gui
}  // namespace rf

namespace rf::app {

class Bot {
 public:
  // Tuning of the bot's habits (world units).
  float keepDistance = 3.5f;   // wanted distance to the nearest enemy
  float crowdRadius = 1.6f;    // enemies this close count toward a crowd
  int crowdSize = 3;           // a crowd this big (or a hit coming) makes it dash
  float pickupReach = 12.0f;   // pickups it goes for
  float homeRadius = 4.0f;     // beyond this from the arena centre it leans back in
  float zonePenalty = 40.0f;   // a step into an active danger zone weighs this much
  float zoneLookAhead = 2.6f;  // a farther probe along each heading, to find the nearest way out
  float shotSight = 7.0f;      // enemy shots this close are watched
  float shotLookAhead = 0.6f;  // seconds of a shot's flight it keeps out of
  float shotWeight = 6.0f;     // how much a probe in a shot's path weighs

  // Its lists start with room for a stage's crowd, so the frame in which it
  // first sees more enemies than ever grows none of them.
  Bot() {
    constexpr size_t kCrowdRoom = 512;
    enemies_.reserve(kCrowdRoom);
    sight_.threats.reserve(kCrowdRoom);
    constexpr size_t kZoneRoom = 128;
    zones_.reserve(kZoneRoom);
    sight_.zones.reserve(kZoneRoom);
    shots_.reserve(kCrowdRoom);
    sight_.shots.reserve(kCrowdRoom);
  }

  // Writes this frame's moves into `input` (after the devices were read):
  // looks at the scene, makes up its mind, then moves its hands.
  void Drive(Engine& engine, InputState& input);

  int dashes() const { return dashes_; }

  // The keys the bot holds, as it set them last frame.
  struct Hands {
    bool choose = false, confirm = false, fire = false, dash = false, reload = false, offer = false, back = false,
         focusNext = false;
  };

 private:
  // What the bot sees this frame.
  struct Sight {
    long long frame = 0;
    bool onScreen = false;     // no run being played: a menu or the result screen answers Confirm
    bool story = false;        // a dialogue or tutorial pages wait: Confirm goes on
    bool paused = false;       // a card choice waiting
    bool reloadHeld = false;   // its finger is still on the reload key from the last frame
    Player* player = nullptr;  // null, or stopped: nothing to play
    Vec2 me;
    Rect view;        // what the camera shows, in world units
    float reach = 0;  // of the gun
    Enemy* nearest = nullptr;
    float nearestD = 0;
    Vec2 away;                  // a push away from the close enemies, stronger the closer
    int crowd = 0;              // enemies within crowdRadius
    std::vector<Vec2> threats;  // enemies near enough to weigh on where it steps
    // An active danger zone where it lies this frame: the zone's own test
    // with the zone's points placed once, not once for every probe.
    struct Zone {
      Vec2 a, ab;  // the centre, or the capsule's start and its way to the end
      float len2 = 0, radius2 = 0;
      bool circle = true;
      static Zone Of(const DangerZone& z);
      bool Contains(Vec2 point) const;
    };
    std::vector<Zone> zones;
    // Enemy shots coming its way: where each is and where it will be.
    struct Shot {
      Vec2 from, to;
    };
    std::vector<Shot> shots;
    bool inZone = false;  // it stands in one of them
    bool hasPickup = false;
    Vec2 pickup;  // the nearest pickup worth walking to
    // The chapter's end: the final memoricall lying in the arena, or the
    // portal, which it walks to before anything else.
    bool hasGoal = false;
    Vec2 goal;
    bool acceptOffer = false;  // a memoricall's panel is open and it wants it: Confirm takes it
    bool refuseOffer = false;  // a memoricall's panel is open with no slot for it: Back leaves it
    bool openOffer = false;    // a memoricall is offered on the get button and a slot is free
    // The rest shop is open: the button it means to press, and the one the key focus is on.
    bool inShop = false;
    gui::Button* shopTarget = nullptr;
    gui::Widget* focus = nullptr;
  };
  // What it means to do with its hands this frame.
  struct Intent {
    Vec2 move, aim;
    bool fire = false, dash = false, reload = false, choose = false, confirm = false, offer = false, back = false,
         focusNext = false;
  };

  // Fills `s` afresh (its list keeps its room from frame to frame).
  void Sense(Engine& engine, Sight& s);
  // Remembers its dashes (how many, and when the last was).
  Intent Decide(const Sight& sight);
  static constexpr int kHeadings = 16;
  // Frames between its taps of Confirm on a screen (time to see the screen change).
  static constexpr int kConfirmEvery = 20;
  Vec2 ChooseHeading(const Sight& sight) const;
  // The chapter's end: the final memoricall or the portal to walk to, and an open final offer.
  void SenseChapterEnd(Scene& scene, Sight& s);
  // The memoricalls on offer: the holders worth walking to, the get button and the open panel.
  void SenseMemoricalls(Scene& scene, Sight& s, float& pickupD);
  // The rest shop: which button its rule presses next (yes on an open question).
  static gui::Button* ShopChoice(RestShop& shop, GameManager& run, const Player* player);
  void Act(const Intent& intent, InputState& input);
  // The scene's one T, as FindObjectOfType finds it: the one found last
  // frame while it still qualifies, none without asking when there are none.
  template <class T>
  static T* Kept(Scene& scene, Ref<T>& kept);

  Hands hands_;  // what it held last frame: a window re-reads the keys from the devices first
  int dashes_ = 0;
  long long lastDashFrame_ = -1000;
  // The scene's single parts, found again only when they go.
  Ref<GameManager> run_;
  Ref<Player> player_;
  Ref<RestShop> shop_;
  Ref<PlayerItemManager> itemManager_;
  // Kept from frame to frame, so that looking allocates nothing.
  Sight sight_;
  std::vector<Enemy*> enemies_;
  std::vector<DangerZone*> zones_;
  std::vector<EnemyProjectile*> shots_;
  std::vector<CollectableItem*> items_;
  std::vector<HealingItem*> heals_;
  std::vector<MemoricallItemHolder*> holders_;
  std::vector<EndChapterPortal*> portals_;
};

}  // namespace rf::app
