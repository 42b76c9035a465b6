/*
 * Fills the synthesizer's library with the game's music and effects, which exist here as numbers
 * rather than as recorded audio. Two file-local tables pair a clip name with its parameters, and
 * RegisterSoundBank walks them once, handing each row to the library. The name string is the key a
 * clip is registered under, so renaming a row also means changing whoever asks for it by that
 * name. The effect table holds vectors and is therefore filled during static initialization, so
 * registration belongs after that, not in another file's static initializer.
 */
#include "ui/sound_bank.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/audio_mix.h"

namespace rf {
namespace {
using namespace audio::synth;

// The tracks: bpm, bars, chord roots, minor, drums, arpeggio wave, steps a beat, gain.
const std::pair<const char*, Song> kSongs[] = {
    {"Menu", {84, 8, {57, 53, 48, 55}, true, 1, Wave::Sine, 2, 0.16f}},
    {"Gameplay 1", {128, 8, {50, 46, 53, 48}, true, 2, Wave::Square, 4, 0.07f}},
    {"Gameplay 2", {136, 8, {52, 48, 55, 50}, true, 2, Wave::Saw, 4, 0.07f}},
    {"Gameplay 3", {120, 8, {45, 41, 48, 43, 45, 41, 43, 40}, true, 2, Wave::Triangle, 4, 0.1f}},
    {"Boss", {150, 8, {48, 44, 46, 43}, true, 2, Wave::Saw, 4, 0.08f}},
    {"Ending", {72, 8, {48, 55, 57, 53}, false, 0, Wave::Sine, 2, 0.18f}},
};

// The effects, each a list of voices:
//   Note(start, seconds, from Hz, to Hz, wave, gain, attack, release, low-pass Hz)
//   Pluck(start, Hz, wave, gain, decay, low-pass Hz)
//   NoiseHit(start, decay, gain, low-pass Hz, low-pass end Hz)
//   Kick(start, gain)
// A series of notes spaced in time gives its starts as step x spacing.
const std::vector<Voice> kDeath = {Note(0, 0.7, 440, 55, Wave::Saw, 0.35f, 0.005, 0.3, 1800),
                                   NoiseHit(0, 0.15, 0.3f, 1200, 200)};

// Each row is a clip name and the voices that are mixed for it; voices with the same start sound
// together, and later starts make a sequence. "Flower" starts its four plucks at 0, 0.06, 0.12 and
// 0.18 seconds, each four semitones above the last. "Shield" layers two glides a few Hz apart, 300
// to 900 and 302 to 905, so they beat against each other. Midi() turns a note number into the Hz a
// voice takes. kDeath has to stay defined above this table: both are initialized in order of
// definition, and two rows copy it.
const std::pair<const char*, std::vector<Voice>> kEffects[] = {
    {"Shot", {Note(0, 0.07, 1400, 380, Wave::Square, 0.35f, 0.001, 0.03, 5000), NoiseHit(0, 0.02, 0.3f, 6000)}},
    {"Shot Heavy", {Note(0, 0.12, 600, 120, Wave::Saw, 0.45f, 0.001, 0.05, 2500), NoiseHit(0, 0.05, 0.4f, 2500)}},
    {"SMG Fire", {Note(0, 0.04, 1900, 700, Wave::Square, 0.3f, 0.001, 0.02, 6000), NoiseHit(0, 0.015, 0.3f, 7000)}},
    {"Revolver Fire", {Note(0, 0.1, 900, 160, Wave::Saw, 0.4f, 0.001, 0.05, 3000), NoiseHit(0, 0.06, 0.45f, 3500)}},
    {"Pump Shotgun Fire",
     {NoiseHit(0, 0.09, 0.7f, 2500, 600), Note(0, 0.08, 300, 80, Wave::Square, 0.3f, 0.001, 0.05, 1500),
      NoiseHit(0.22, 0.01, 0.35f, 4000), NoiseHit(0.3, 0.012, 0.4f, 3000)}},
    {"Laser", {Note(0, 0.25, 2200, 900, Wave::Saw, 0.3f, 0.002, 0.05, 6000)}},
    {"Explosion", {NoiseHit(0, 0.22, 0.8f, 1800, 200), Kick(0, 0.6f)}},
    {"Hit", {NoiseHit(0, 0.025, 0.35f, 4000), Note(0, 0.04, 500, 250, Wave::Triangle, 0.3f, 0.001, 0.02)}},
    {"Enemy Death", {Note(0, 0.18, 700, 90, Wave::Square, 0.3f, 0.001, 0.05, 3000), NoiseHit(0, 0.06, 0.3f, 3000)}},
    {"Player Hurt", {Note(0, 0.2, 300, 140, Wave::Saw, 0.4f, 0.002, 0.06, 1500), NoiseHit(0, 0.05, 0.25f, 2000)}},
    {"Dash", {NoiseHit(0, 0.08, 0.5f, 600, 5000), Note(0, 0.15, 200, 700, Wave::Sine, 0.2f, 0.01, 0.05)}},
    {"Dash Wave", {NoiseHit(0, 0.1, 0.5f, 500, 3000), Kick(0, 0.45f)}},
    {"Reload", {NoiseHit(0, 0.01, 0.4f, 5000), NoiseHit(0.12, 0.012, 0.45f, 3500)}},
    {"Reload Done", {NoiseHit(0, 0.012, 0.45f, 4000), Pluck(0.02, Midi(84), Wave::Sine, 0.25f, 0.05)}},
    {"Reload Failed",
     {Note(0, 0.08, Midi(52), Midi(52), Wave::Square, 0.3f, 0.002, 0.03, 2000),
      Note(0.1, 0.12, Midi(47), Midi(47), Wave::Square, 0.3f, 0.002, 0.05, 2000)}},
    {"Pickup", {Pluck(0, Midi(79), Wave::Sine, 0.35f, 0.05), Pluck(0.05, Midi(86), Wave::Sine, 0.35f, 0.08)}},
    {"Crystal", {Pluck(0, Midi(88), Wave::Sine, 0.3f, 0.12), Pluck(0.04, Midi(95), Wave::Sine, 0.22f, 0.18)}},
    {"Flower",
     {Pluck(0 * 0.06, Midi(76), Wave::Sine, 0.25f, 0.15), Pluck(1 * 0.06, Midi(80), Wave::Sine, 0.25f, 0.15),
      Pluck(2 * 0.06, Midi(84), Wave::Sine, 0.25f, 0.15), Pluck(3 * 0.06, Midi(88), Wave::Sine, 0.25f, 0.15)}},
    {"Heal",
     {Note(0 * 0.08, 0.15, Midi(67), Midi(67), Wave::Triangle, 0.25f, 0.01, 0.2),
      Note(1 * 0.08, 0.15, Midi(72), Midi(72), Wave::Triangle, 0.25f, 0.01, 0.2),
      Note(2 * 0.08, 0.15, Midi(77), Midi(77), Wave::Triangle, 0.25f, 0.01, 0.2)}},
    {"Level Up",
     {Pluck(0 * 0.07, Midi(72), Wave::Square, 0.18f, 0.12, 4000),
      Pluck(1 * 0.07, Midi(76), Wave::Square, 0.18f, 0.12, 4000),
      Pluck(2 * 0.07, Midi(79), Wave::Square, 0.18f, 0.12, 4000),
      Pluck(3 * 0.07, Midi(84), Wave::Square, 0.18f, 0.12, 4000),
      Pluck(4 * 0.07, Midi(88), Wave::Square, 0.18f, 0.12, 4000)}},
    {"Click", {Pluck(0, Midi(96), Wave::Sine, 0.25f, 0.015)}},
    {"Count Tick", {Pluck(0, Midi(84), Wave::Triangle, 0.12f, 0.02, 2500)}},
    {"Confirm", {Pluck(0, Midi(81), Wave::Triangle, 0.3f, 0.05), Pluck(0.06, Midi(88), Wave::Triangle, 0.3f, 0.08)}},
    {"Cancel", {Pluck(0, Midi(76), Wave::Triangle, 0.3f, 0.05), Pluck(0.06, Midi(69), Wave::Triangle, 0.3f, 0.08)}},
    {"Shield",
     {Note(0, 0.3, 300, 900, Wave::Sine, 0.3f, 0.02, 0.2), Note(0, 0.3, 302, 905, Wave::Triangle, 0.15f, 0.02, 0.2)}},
    {"Shield Up",
     {Note(0 * 0.05, 0.12, Midi(72), Midi(72), Wave::Triangle, 0.18f, 0.01, 0.15),
      Note(1 * 0.05, 0.12, Midi(75), Midi(75), Wave::Triangle, 0.18f, 0.01, 0.15),
      Note(2 * 0.05, 0.12, Midi(78), Midi(78), Wave::Triangle, 0.18f, 0.01, 0.15),
      Note(3 * 0.05, 0.12, Midi(81), Midi(81), Wave::Triangle, 0.18f, 0.01, 0.15)}},
    {"Shield Break",
     {NoiseHit(0, 0.08, 0.5f, 5000, 1500), Note(0, 0.25, 1200, 200, Wave::Triangle, 0.25f, 0.001, 0.1)}},
    {"Shield Blast", {NoiseHit(0, 0.15, 0.6f, 3000, 300), Note(0, 0.2, 800, 120, Wave::Sine, 0.3f, 0.002, 0.1)}},
    {"Portal",
     {Pluck(0 * 0.09, Midi(64), Wave::Sine, 0.22f, 0.25), Pluck(1 * 0.09, Midi(67), Wave::Sine, 0.22f, 0.25),
      Pluck(2 * 0.09, Midi(70), Wave::Sine, 0.22f, 0.25), Pluck(3 * 0.09, Midi(73), Wave::Sine, 0.22f, 0.25),
      Pluck(4 * 0.09, Midi(76), Wave::Sine, 0.22f, 0.25), Pluck(5 * 0.09, Midi(79), Wave::Sine, 0.22f, 0.25),
      Note(0, 0.6, 110, 220, Wave::Saw, 0.08f, 0.1, 0.3, 800)}},
    {"New Stage",
     {Note(0, 0.55, 180, 720, Wave::Saw, 0.1f, 0.03, 0.25, 2200),
      Pluck(0 * 0.09, Midi(67), Wave::Square, 0.16f, 0.12, 3500),
      Pluck(1 * 0.09, Midi(71), Wave::Square, 0.16f, 0.12, 3500),
      Pluck(2 * 0.09, Midi(74), Wave::Square, 0.16f, 0.12, 3500),
      Pluck(3 * 0.09, Midi(79), Wave::Square, 0.2f, 0.3, 3500)}},
    {"Death", kDeath},
    {"Player Death", kDeath},
    // The shooting phantoms: each attack and each death of its own.
    {"Enemy Charge",
     {Note(0, 0.14, 260, 900, Wave::Triangle, 0.3f, 0.004, 0.05, 3500), NoiseHit(0.1, 0.03, 0.25f, 4000)}},
    {"Enemy Tracer",
     {Note(0, 0.22, 500, 1300, Wave::Sine, 0.3f, 0.004, 0.08),
      Note(0.04, 0.2, 750, 1950, Wave::Sine, 0.15f, 0.004, 0.08)}},
    {"Enemy Shotgun",
     {NoiseHit(0, 0.12, 0.6f, 2000, 400), Note(0, 0.1, 420, 110, Wave::Square, 0.3f, 0.001, 0.05, 1800)}},
    {"Enemy Cluster", {Note(0, 0.3, 180, 520, Wave::Saw, 0.3f, 0.01, 0.1, 1500), Kick(0.02, 0.35f)}},
    {"Laser Warning",
     {Note(0 * 0.25, 0.18, Midi(81), Midi(81), Wave::Square, 0.1f, 0.005, 0.05, 3000),
      Note(1 * 0.25, 0.18, Midi(81), Midi(81), Wave::Square, 0.1f, 0.005, 0.05, 3000),
      Note(2 * 0.25, 0.18, Midi(81), Midi(81), Wave::Square, 0.1f, 0.005, 0.05, 3000)}},
    {"Laser Beam",
     {Note(0, 0.8, 140, 150, Wave::Saw, 0.25f, 0.05, 0.3, 2200),
      Note(0, 0.8, 282, 298, Wave::Saw, 0.12f, 0.05, 0.3, 3000)}},
    {"Attacker Phantom Death",
     {Note(0, 0.22, 900, 120, Wave::Triangle, 0.35f, 0.001, 0.08, 3000), NoiseHit(0, 0.05, 0.25f, 3500)}},
    {"Shotgun Phantom Death",
     {Note(0, 0.26, 360, 60, Wave::Square, 0.3f, 0.001, 0.08, 1800), NoiseHit(0, 0.1, 0.4f, 1800, 300)}},
    {"Cluster Phantom Death",
     {NoiseHit(0, 0.16, 0.5f, 2200, 300), Pluck(0.03, Midi(64), Wave::Square, 0.2f, 0.1, 2500),
      Pluck(0.09, Midi(57), Wave::Square, 0.2f, 0.12, 2500)}},
    {"Laser Phantom Death",
     {Note(0, 0.45, 1600, 80, Wave::Saw, 0.3f, 0.001, 0.15, 4000), NoiseHit(0, 0.08, 0.3f, 5000, 800)}},
    // The enemies' own deaths and attacks.
    {"Ghost Death", {Note(0, 0.3, 600, 200, Wave::Sine, 0.3f, 0.01, 0.15), NoiseHit(0, 0.05, 0.2f, 2500)}},
    {"Little Death", {Pluck(0, Midi(90), Wave::Square, 0.25f, 0.06, 4000), NoiseHit(0, 0.03, 0.25f, 5000)}},
    {"Armor Burst",
     {NoiseHit(0, 0.12, 0.6f, 2500, 400), Kick(0, 0.5f), Note(0, 0.2, 300, 80, Wave::Square, 0.3f, 0.001, 0.08, 2000)}},
    {"Enemy Blast", {NoiseHit(0, 0.3, 0.85f, 1500, 150), Kick(0, 0.7f)}},
    {"Enemy Rush", {Note(0, 0.45, 180, 900, Wave::Saw, 0.3f, 0.02, 0.1, 2500)}},
    {"Suicide Blast",
     {NoiseHit(0, 0.25, 0.8f, 2200, 250), Kick(0, 0.65f), Note(0, 0.15, 500, 60, Wave::Saw, 0.3f, 0.001, 0.08, 1500)}},
    {"Enemy Split",
     {Pluck(0, Midi(76), Wave::Triangle, 0.3f, 0.06), Pluck(0.05, Midi(71), Wave::Triangle, 0.3f, 0.08)}},
    {"Teleport",
     {Note(0, 0.18, 400, 1800, Wave::Sine, 0.3f, 0.005, 0.06),
      Note(0.08, 0.18, 1800, 500, Wave::Sine, 0.25f, 0.005, 0.08)}},
    {"Teleporter Death",
     {Note(0, 0.35, 900, 120, Wave::Triangle, 0.35f, 0.002, 0.15, 3000), NoiseHit(0, 0.05, 0.25f, 3500)}},
    {"Crystal Escape",
     {Pluck(0, Midi(91), Wave::Sine, 0.3f, 0.06), Pluck(0.06, Midi(86), Wave::Sine, 0.3f, 0.06),
      Pluck(0.12, Midi(79), Wave::Sine, 0.3f, 0.1)}},
    {"Crystal Break",
     {Pluck(0, Midi(96), Wave::Triangle, 0.3f, 0.15), NoiseHit(0, 0.04, 0.3f, 7000),
      Pluck(0.03, Midi(91), Wave::Triangle, 0.25f, 0.2)}},
    {"Golden Break",
     {Pluck(0, Midi(84), Wave::Sine, 0.3f, 0.2), Pluck(0.05, Midi(88), Wave::Sine, 0.3f, 0.2),
      Pluck(0.1, Midi(91), Wave::Sine, 0.3f, 0.3), NoiseHit(0, 0.04, 0.25f, 7000)}},
    // What enemies throw and leave behind, and the two phantoms that own them.
    {"Cluster Burst",
     {NoiseHit(0, 0.06, 0.45f, 5000, 1200), Pluck(0.01, Midi(79), Wave::Square, 0.2f, 0.06, 3500),
      Pluck(0.05, Midi(86), Wave::Square, 0.16f, 0.06, 3500)}},
    {"Mortar Fire", {Kick(0, 0.5f), NoiseHit(0, 0.12, 0.4f, 900, 250), Note(0, 0.2, 160, 420, Wave::Sine, 0.2f)}},
    {"Mortar Explosion",
     {NoiseHit(0, 0.3, 0.8f, 1400, 150), Kick(0, 0.7f), Note(0, 0.35, 90, 40, Wave::Saw, 0.25f, 0.002, 0.2, 600)}},
    {"Mortar Phantom Death",
     {Note(0, 0.3, 520, 70, Wave::Saw, 0.3f, 0.002, 0.1, 2200), NoiseHit(0, 0.1, 0.35f, 1600, 300)}},
    {"Mine Armed",
     {Pluck(0 * 0.12, Midi(88), Wave::Square, 0.22f, 0.04, 4000),
      Pluck(1 * 0.12, Midi(88), Wave::Square, 0.22f, 0.04, 4000),
      Pluck(2 * 0.12, Midi(91), Wave::Square, 0.25f, 0.05, 4000)}},
    {"Mine Explosion", {NoiseHit(0, 0.2, 0.75f, 3000, 250), Kick(0, 0.55f), NoiseHit(0.03, 0.1, 0.3f, 6000, 2000)}},
    {"Mine Phantom Death",
     {Note(0, 0.16, 900, 300, Wave::Square, 0.28f, 0.001, 0.05, 3500), Pluck(0.1, Midi(84), Wave::Triangle, 0.2f, 0.06),
      NoiseHit(0, 0.05, 0.3f, 3500)}},
    // Taking what a holder offers: a gun clicks into the hand, a memoricall rings.
    {"Gun Pickup",
     {NoiseHit(0, 0.015, 0.45f, 4500), NoiseHit(0.07, 0.02, 0.5f, 2500),
      Note(0.07, 0.12, Midi(62), Midi(69), Wave::Square, 0.18f, 0.002, 0.06, 3000)}},
    {"Memoricall Pickup",
     {Pluck(0 * 0.08, Midi(76), Wave::Sine, 0.25f, 0.3), Pluck(1 * 0.08, Midi(83), Wave::Sine, 0.25f, 0.3),
      Pluck(2 * 0.08, Midi(88), Wave::Sine, 0.25f, 0.4),
      Note(0, 0.5, Midi(64), Midi(64), Wave::Triangle, 0.1f, 0.05, 0.3)}},
};
}  // namespace

// Both tables go in before the fallback, so its target "Shot" is already registered when
// AddFallback names it. That row has to keep its name, or the fallback points at a clip this bank
// does not provide. The fallback covers only names that have no clip of their own: a gun given its
// own "_fire" effect here would be heard with that one. To add a sound, add a row to the right
// table; the loops pick it up without any change here, since they run over the whole array and no
// count is kept anywhere.
void RegisterSoundBank() {
  // The binding is by reference, so walking the table copies no Song. Tempo and steps a beat
  // together set how fast the arpeggio runs: "Menu" at 84 bpm has beats of 60 / 84 = 0.714 seconds
  // and two steps in each, so a step lasts about 0.357 seconds, while "Gameplay 1" at 128 bpm with
  // four steps a beat comes to about 0.117. The gains differ by wave: the square and saw tracks
  // stay at 0.07 or 0.08, while the sine ones go up to 0.18, because square and saw waves carry
  // more energy and overtones at the same peak.
  for (const auto& [name, song] : kSongs) AddSong(name, song);
  // A row's list is wrapped in an Effect here, so the table itself can stay a plain list of
  // voices. Names within the table are unique, and a new row should keep it so, as the name is all
  // that tells two clips apart. Related clips are often tuned as pairs: "Confirm" rises seven
  // semitones from 81 to 88 and "Cancel" falls seven from 76 to 69, with the same wave, gain and
  // spacing, so changing one calls for a look at the other. "Death" and "Player Death" are
  // separate entries with equal voices, and can be given different sounds by editing one row.
  for (const auto& [name, voices] : kEffects) AddEffect(name, Effect{voices});
  // A gun's "<gun>_fire" without a sound of its own is the plain shot.
  AddFallback("fire", "Shot");
}

}  // namespace rf
