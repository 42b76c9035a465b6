// The game's sound bank: every track and effect it names is made, stays in
// range and sounds as it did (length and energy at a low rate, so a changed
// number in the table shows), and the names the content uses find their clips.
#include "ui/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio.h"
#include "platform/audio_mix.h"

namespace {
namespace synth = rf::audio::synth;

// The clip library is shared by the whole process, so each test rebuilds it and does not depend on
// which test ran before.
class SoundBank : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing comes first so that the library holds the bank's clips and nothing else. The count
    // of names in the first test relies on that.
    synth::ClearLibrary();
    rf::RegisterSoundBank();
  }
};

// Each clip is rendered afresh and reduced to two numbers, its length and its energy, which are
// compared with the stored row. A deliberate change to a sound therefore needs its row updated,
// and a new clip needs a row of its own.
TEST_F(SoundBank, EveryClipIsMadeStaysInRangeAndSoundsAsBefore) {
  // The length in seconds is samples / 8000: "Shot" with 800 lasts 0.1 s and "Menu" with 182857
  // about 22.9 s. The energy is a sum and not a mean, so it grows with length as well as loudness,
  // and the energies of two clips don't compare as loudness.
  struct Print {
    const char* name;
    size_t samples;  // at 8000 Hz
    double energy;   // sum of squared samples
  };
  // Lengths are compared exactly, so 3599 and 3600 are different results and must not be rounded
  // to tidy the table. "Death" and "Player Death" share their numbers because they are the same
  // sound, which the next test checks sample by sample.
  const Print prints[] = {
      {"Menu", 182857, 6968.060352},
      {"Gameplay 1", 120000, 5197.621822},
      {"Gameplay 2", 112941, 4342.149118},
      {"Gameplay 3", 128000, 5031.396596},
      {"Boss", 102400, 4878.300478},
      {"Ending", 213333, 14444.301896},
      {"Shot", 800, 170.786184},
      {"Shot Heavy", 2000, 146.002402},
      {"SMG Fire", 600, 92.601565},
      {"Revolver Fire", 2400, 137.294032},
      {"Pump Shotgun Fire", 3599, 116.937600},
      {"Laser", 2399, 689.065662},
      {"Explosion", 8800, 174.637824},
      {"Hit", 1000, 59.365920},
      {"Enemy Death", 2400, 343.553062},
      {"Player Hurt", 2080, 282.585283},
      {"Dash", 3200, 166.283802},
      {"Dash Wave", 4000, 163.778219},
      {"Reload", 1440, 51.467146},
      {"Reload Done", 2160, 99.834296},
      {"Reload Failed", 2159, 1101.233702},
      {"Pickup", 3600, 134.176416},
      {"Crystal", 7519, 278.697055},
      {"Flower", 7440, 300.532406},
      {"Heal", 4080, 320.262283},
      {"Level Up", 7040, 433.274529},
      {"Click", 599, 31.022969},
      {"Count Tick", 800, 29.702586},
      {"Confirm", 3680, 151.656083},
      {"Cancel", 3680, 119.529736},
      {"Shield", 3999, 674.402977},
      {"Shield Up", 3359, 288.335974},
      {"Shield Break", 3200, 214.716198},
      {"Shield Blast", 6000, 243.115058},
      {"Portal", 9600, 577.590247},
      {"New Stage", 9600, 566.653561},
      {"Death", 7999, 928.685009},
      {"Player Death", 7999, 928.685009},
      {"Enemy Charge", 2000, 220.370537},
      {"Enemy Tracer", 2560, 545.321008},
      {"Enemy Shotgun", 4800, 145.434269},
      {"Enemy Cluster", 3200, 235.323573},
      {"Laser Warning", 5839, 3556.876252},
      {"Laser Beam", 8798, 1450.008204},
      {"Attacker Phantom Death", 2399, 375.525402},
      {"Shotgun Phantom Death", 4000, 445.038917},
      {"Cluster Phantom Death", 6397, 246.666464},
      {"Laser Phantom Death", 4799, 369.457717},
      {"Ghost Death", 3599, 710.247541},
      {"Little Death", 2400, 64.319922},
      {"Armor Burst", 4800, 184.246261},
      {"Enemy Blast", 9599, 192.602051},
      {"Enemy Rush", 4399, 1166.822219},
      {"Suicide Blast", 9599, 183.774580},
      {"Enemy Split", 3600, 100.347552},
      {"Teleport", 2720, 433.243002},
      {"Teleporter Death", 4000, 563.616925},
      {"Crystal Escape", 4960, 212.708116},
      {"Crystal Break", 8240, 162.522765},
      {"Golden Break", 9600, 382.239978},
      {"Cluster Burst", 2800, 100.573802},
      {"Mortar Fire", 4799, 211.510052},
      {"Mortar Explosion", 9599, 178.227638},
      {"Mortar Phantom Death", 4000, 256.408494},
      {"Mine Armed", 3920, 319.031909},
      {"Mine Explosion", 8000, 193.736285},
      {"Mine Phantom Death", 3200, 298.109207},
      {"Gun Buy", 9120, 410.997002},
      {"Gun Upgrade", 9600, 322.181525},
      {"No Crystal", 2400, 1179.572874},
      {"Crystal Move", 9594, 394.768230},
      {"Orb Activated", 5599, 957.520406},
      {"Gun Blast", 9599, 240.151359},
      {"Gun Absorb", 9600, 1416.369620},
      {"Crystal To Portal", 9600, 337.136472},
      {"Assult Rifle Fire", 1200, 79.963034},
      {"Full Auto Shotgun Fire", 2800, 110.050259},
      {"Sniper Fire", 4000, 186.706218},
      {"Flame Thrower Fire", 2400, 67.830884},
      {"Kunay Fire", 2000, 93.389747},
      {"Explosive Shotgun Fire", 4800, 129.643329},
      {"Hand Luncher Fire", 9600, 249.094055},
      {"Katana Fire", 4800, 155.130158},
      {"Death Machine Fire", 799, 75.036640},
      {"Crystal Launcher Fire", 3280, 224.388847},
      {"Hole Luncher Fire", 4796, 766.319202},
      {"Explosive Round", 7199, 152.291242},
      {"Sharp Shard", 6240, 169.363084},
      {"Spin Up", 4799, 1638.283948},
      {"Spin Down", 7196, 2538.628644},
      {"Gun Pickup", 2000, 128.542359},
      {"Memoricall Pickup", 9600, 665.310148},
      {"Portal Open", 9600, 748.174248},
      {"Shadow Boss Shot", 2000, 158.565853},
      {"Shadow Boss Dash", 9600, 508.513964},
      {"Shadow Boss Teleport", 4558, 579.560083},
      {"Shadow Boss Blast", 9599, 189.445052},
      {"Shadow Boss Death", 9600, 1512.319612},
      {"Tree Boss Start", 9600, 776.826753},
      {"Tree Boss Throw", 9600, 269.655116},
      {"Tree Boss Jump", 9600, 550.897104},
      {"Tree Boss Stomp", 9600, 445.060080},
      {"Tree Boss Sprout", 8480, 171.238106},
      {"Tree Boss Pollination", 9600, 457.736546},
      {"Tree Boss Turret", 1600, 190.851768},
      {"Tree Boss Death", 9600, 465.993763},
      {"Fire Boss Roar", 9600, 1077.550693},
      {"Fire Boss Phase Up", 9600, 865.269695},
      {"Fire Boss Phase Blast", 9600, 351.986809},
      {"Fire Boss Dash", 9600, 515.437979},
      {"Fire Boss Rain", 4800, 535.216813},
      {"Fire Boss Shield", 9600, 198.289810},
      {"Fire Boss Stomp Start", 7999, 1727.809034},
      {"Fire Boss Stomp", 9600, 236.080892},
      {"Fire Boss Summon", 9600, 304.674081},
      {"Fire Boss Call", 8799, 4060.424410},
      {"Fire Boss Death", 9600, 497.356247},
      {"Fire Child Burst", 4800, 157.729766},
      {"Fireball Land", 9600, 212.187240},
      {"Hot Zone Burn", 3599, 92.691333},
      {"Frost Bird Attack", 9280, 187.252341},
      {"Lightning Strike", 9600, 167.442897},
      {"Shield Ball Hit", 2000, 48.426920},
      {"Fire Boss", 98461, 5493.677263},
      {"Tree Boss", 142222, 5694.899389},
      {"Shadow Boss", 91428, 5206.508607},
      {"Boss Intro", 9600, 538.801779},
      {"Boss Phase Two", 9600, 571.429309},
      {"Frost Burst", 9600, 310.430006},
      {"Paint Can Land", 3280, 71.325072},
      {"Paint Can Hit", 1600, 40.755500},
      {"Paint Can Burst", 9600, 204.998198},
      {"Pine Fruit Land", 4000, 68.447878},
      {"Pine Fruit Burst", 9599, 157.369607},
      {"Scarecrow Rise", 9600, 496.964520},
      {"Scarecrow Hex", 9600, 724.962973},
      {"Rose Sprout", 9600, 684.826282},
      {"Rose Seed Launch", 2000, 53.396157},
      {"Seed Shell Burst", 5598, 165.397755},
      {"Attacker Drone Fire", 600, 113.002437},
      {"Launcher Drone Fire", 7199, 191.554821},
      {"Defender Drone Fire", 960, 120.828477},
      {"Mini Drone Fire", 400, 73.531723},
      {"Healer Drone Pickup", 4400, 189.681500},
      {"Shop Drone Arrive", 9600, 816.401814},
      {"Shop Drone Scan", 9600, 451.171127},
      {"Shop Buy", 5280, 209.592902},
      {"Shop Bank", 9600, 243.543027},
  };
  // The loop below goes from the rows to the library and would never notice a clip that has no
  // row. Comparing the counts first catches that.
  ASSERT_EQ(rf::AudioPlayer::ClipNames().size(), std::size(prints)) << "a clip was added or dropped";
  for (const Print& p : prints) {
    // The rate must stay at 8000, as every stored length and energy was taken at it. It also keeps
    // the rendering of the long tracks short.
    rf::audio::Clip c = synth::Make(p.name, 8000);
    // An assertion, not an expectation: with no samples the peak and energy would be zero, and the
    // checks after the loop would only repeat the same failure.
    ASSERT_FALSE(c.samples.empty()) << p.name;
    float peak = 0;
    double energy = 0;
    for (float v : c.samples) {
      // This has to come before the peak is updated. A NaN compares false with everything, so
      // std::max would keep the old peak and the range checks would pass over it. Asserting also
      // stops at the first bad sample instead of reporting thousands.
      ASSERT_TRUE(std::isfinite(v)) << p.name;
      // The absolute value counts, so a swing to -1.2 breaks the range just as 1.2 does.
      peak = std::max(peak, std::fabs(v));
      // The cast makes the product and the sum double. Adding over a hundred thousand floats could
      // drift by more than the tolerance used below.
      energy += static_cast<double>(v) * v;
    }
    // Full scale itself is allowed. These last checks are expectations, so one run lists every
    // clip that differs and everything that is wrong with it.
    EXPECT_LE(peak, 1.0f) << p.name;
    EXPECT_GT(peak, 0.2f) << p.name << " is nearly silent";
    EXPECT_EQ(c.samples.size(), p.samples) << p.name;
    // The tolerance is one millionth of the stored energy, since the values run from about 30 for
    // "Count Tick" to over 14444 for "Ending". For "Shot", at 170.786184, that allows about
    // 0.00017: room for rounding, but not for a changed sound.
    EXPECT_NEAR(energy, p.energy, p.energy * 1e-6) << p.name;
  }
}

// Checks only how a name is resolved, not what is rendered, except for the one pair compared
// below.
TEST_F(SoundBank, TheNamesContentUsesFindTheirClips) {
  struct Case {
    const char* asked;
    const char* clip;
  };
  // Case, underscores and missing spaces are bridged: "SMG_fire" finds "SMG Fire" and
  // "AssultRifle_fire" finds "Assult Rifle Fire". Spelling is not: "AssaultRifle_fire" differs by
  // one letter, matches no clip and falls back to "Shot". Correcting the spelling on one side
  // alone would silently change a gun's sound.
  const Case cases[] = {
      {"reload_done", "Reload Done"},
      {"SMG_fire", "SMG Fire"},
      {"Pump Shotgun_fire", "Pump Shotgun Fire"},
      {"AssaultRifle_fire", "Shot"},  // a gun without a sound of its own
      {"gameplay 3", "Gameplay 3"},
      {"player_death", "Player Death"},
      {"crystal_escape", "Crystal Escape"},
      {"mortar_explosion", "Mortar Explosion"},
      {"mine_armed", "Mine Armed"},
      {"cluster_burst", "Cluster Burst"},
      {"AssultRifle_fire", "Assult Rifle Fire"},
      {"explosive_round", "Explosive Round"},
      {"sharp_shard", "Sharp Shard"},
      {"spin_up", "Spin Up"},
      {"spin_down", "Spin Down"},
      {"gun_pickup", "Gun Pickup"},
      {"memoricall_pickup", "Memoricall Pickup"},
      {"portal_open", "Portal Open"},
      {"fire_boss_stomp_start", "Fire Boss Stomp Start"},
      {"fireball_land", "Fireball Land"},
  };
  for (const Case& c : cases) EXPECT_EQ(synth::Canonical(c.asked), c.clip) << c.asked;
  // Two separate renderings have to agree in every sample, so this also needs the synthesis to
  // give the same result each time it runs.
  EXPECT_EQ(synth::Make("Player Death", 8000).samples, synth::Make("Death", 8000).samples);
  // These nine are the long rows of the table above. The shortest, "Shadow Boss", has 91428
  // samples, about 11.4 s, while no other clip exceeds 9600, or 1.2 s. A new track has to be added
  // to this list by hand.
  for (const char* track : {"Menu", "Gameplay 1", "Gameplay 2", "Gameplay 3", "Boss", "Fire Boss", "Tree Boss", "Shadow Boss",
                            "Ending"})
    EXPECT_TRUE(synth::IsMusic(track)) << track;
  // The counterpart to the loop: without it, an IsMusic that answered true for every name would
  // pass.
  EXPECT_FALSE(synth::IsMusic("Shot"));
}

}  // namespace
