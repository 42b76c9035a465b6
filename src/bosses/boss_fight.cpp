/*
 * Runs what the bosses share on top of Enemy: health on the HUD's bar, the opening banner and
 * music, the phase-two look, and the rewards at death. InitializeBoss starts the fight, GetDamage
 * keeps the bar current, ShowPhaseTwo changes the look once, and OnDeath takes the bar down and
 * leaves the drops. The HUD, banner, audio player and pools are each checked before use, so a
 * scene without them still runs the fight.
 */
#include "bosses/boss_fight.h"

#include "common/audio_player.h"
#include "common/camera_rig.h"
#include "common/hud_view.h"
#include "common/texts.h"
#include "platform/scene.h"
#include "platform/templates.h"
#include "platform/tuning.h"
#include "run/chapter_manager.h"
#include "run/game_manager.h"
#include "run/run_parts.h"
#include "weapons/crystal_flower.h"
#include "weapons/drop_pools.h"
#include "weapons/run_links.h"

namespace rf {

void BossFight::Tune(Tuner& t) {
  Enemy::Tune(t);
  t("flowerDropCount", flowerDropCount, Range{0, 1000})("bossName", bossName)("bossMusic", bossMusic)(
      "bossMusicVolume", bossMusicVolume, kUnitRange)("phaseTwoColor", phaseTwoColor)("phaseTwoAura", phaseTwoAura)(
      "phaseTwoMusicPitch", phaseTwoMusicPitch, Range{0.25, 4})(
      "phaseTwoShakeStrength", phaseTwoShakeStrength, Range{0, 10})("phaseTwoShakeDuration", phaseTwoShakeDuration,
                                                                    Range{0, 10});
  // Comes after `bossName` has been tuned, since a given key replaces that name with its text.
  texts::TuneText(t, "bossNameKey", bossNameKey, bossName);
}

// Looked up on each call instead of being kept, and null when the scene has no HUD, so callers
// must test it.
IHudView* BossFight::Hud() const { return scene().FindObjectOfType<IHudView>(true); }

void BossFight::InitializeBoss() {
  // Must run before the health lines, which overwrite `hp` and `currentMaxHp` with the plain
  // `initHP`.
  Init();
  hp = initHP;
  currentMaxHp = initHP;
  if (IHudView* hud = Hud()) {
    hud->BossSliderInitialize(hp);
    hud->SetBossName(bossName);
  }
  PresentFight();
}

void BossFight::PresentFight() {
  // Calling InitializeBoss again refills the health but doesn't repeat the banner or restart the
  // track.
  if (presented_) return;
  presented_ = true;
  if (auto* banner = scene().FindObjectOfType<IBossBanner>(true)) banner->ShowBoss(bossName);
  if (IAudioPlayer* audio = AudioPlayers::Find(); audio && !bossMusic.empty())
    audio->StartBossMusic(bossMusic, bossMusicVolume);
}

void BossFight::ShowPhaseTwo() {
  if (dead || phaseTwoShown_) return;
  phaseTwoShown_ = true;
  // The resting colour is changed as well as the current one, so a later flash returns to the
  // phase-two colour.
  spriteRestColor = phaseTwoColor;
  SetSpriteColor(spriteColor);  // a flash under way keeps its colour and ends on the new one
  ShowMarker(phaseTwoAura, true);
  if (IAudioPlayer* audio = AudioPlayers::Find()) audio->SetMusicPitch(phaseTwoMusicPitch, 0.5f);
  links::CameraShake(scene(), phaseTwoShakeStrength, phaseTwoShakeDuration);
}

void BossFight::GetDamage(float dmg, DamageType damageType) {
  // The base applies the hit first, so the bar shows the health that is left.
  Enemy::GetDamage(dmg, damageType);
  if (IHudView* hud = Hud()) hud->SetBossSlider(hp);
}

void BossFight::OnDeath() {
  Enemy::OnDeath();
  if (IHudView* hud = Hud()) hud->BossSliderDeactivate();
  // The fight's track gives way to the stage's again.
  if (IAudioPlayer* audio = AudioPlayers::Find(); audio && presented_ && !bossMusic.empty()) {
    // With an empty `bossMusic` the stage's track was never replaced, so it isn't restarted.
    audio->StartGameplayMusic(false);
    audio->SetMusicPitch(1, 0.5f);
  }
  GameManager* run = scene().FindObjectOfType<GameManager>(true);
  if (run) run->OnBossEnd();
  // A boss may fall at the arena's edge, or high in a jump: what it leaves lies where the player can walk.
  Vec2 at = InsideArena(scene(), gameObject().position(), 1.5f);
  // No holder is made when the chapter has no final memoricall or no holder template is named.
  if (Memoricall* last = ChapterManager::Instance().GetEndChapterMemoricall(); last && !MemoricallHolder.empty())
    if (GameObject* o = Templates::Instantiate(MemoricallHolder, at, 0, nullptr, &scene()))
      if (auto* holder = o->GetComponent<IMemoricallHolder>()) holder->SetNoneRandomMemoricall(last);
  DropPools* pools = poolManager.get();
  // Without pools nothing drops, and a null from the pool only skips that one flower.
  for (int i = 0; i < flowerDropCount && pools; ++i)
    if (CrystalFlower* flower = pools->CrystalFlowerPool.Get()) {
      // Chosen anew for each flower, independently of the holder's spot `at`.
      flower->gameObject().SetPosition(DropPosChoose());
      // A pooled flower may still have the rotation of its last use.
      flower->gameObject().SetRotation(0);
      flower->gameObject().SetParent(xpParent.get(), true);
    }
}

}  // namespace rf
