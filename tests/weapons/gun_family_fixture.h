#pragma once
// The gun family's tests' world (combat_fixture.h): a catalogue gun made
// from its own template, either lying loose in the scene (no player: it is
// always the gun in hand and fires when told) or carried by the real player
// as its only gun, with the aim stick held or let go frame by frame.
#include <string>

#include "combat_fixture.h"
#include "common/pref_keys.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "weapons/projectile.h"

namespace rf::testing {

class GunFamilyWorld : public CombatWorld {
 protected:
  // A copy of the gun template `name`, awake and active, with `magazine`
  // rounds (0 keeps the template's).
  template <class Gun>
  Gun* Loose(const std::string& name, int magazine = 0) {
    GameObject* o = Templates::Instantiate(name, {0, 0}, 0, nullptr, &scene());
    Gun* gun = o->GetComponent<Gun>();
    if (gun && magazine > 0) {
      gun->initMagazineSize = magazine;
      gun->InitializeVariables();
      gun->OnActivated();
    }
    return gun;
  }

  // The real player carrying only the catalogue gun `id` (unlocked alone).
  template <class Gun>
  Gun* Carried(const std::string& id) {
    PlayerPrefs::SetInt(id + prefs::kIsUnlocked, 1);
    player = MakePlayer();
    Frames(1);
    return player->weapon ? ComponentCast<Gun>(player->weapon) : nullptr;
  }

  // Frames with the aim stick pushed all the way (the trigger held) or let go.
  void Hold(int frames, bool held = true) {
    for (int i = 0; i < frames; ++i) {
      engine.input().BeginFrame();
      engine.input().aimStick = held ? Vec2{1, 0} : Vec2{};
      engine.Frame(1.0 / 60.0);
    }
  }

  // Shots of `pool` now flying.
  static int Out(ObjectPool<Projectile>& pool, Scene& s) {
    int n = 0;
    for (Projectile* p : s.FindObjectsOfType<Projectile>())
      if (p->pool == &pool && !p->released) ++n;
    return n;
  }

  Player* player = nullptr;
};

}  // namespace rf::testing
