// The input journal: its line format, where every field of a frame's input
// comes back exactly and malformed lines say what is wrong; the quoting of
// the header's preferences; and, through the executable, a replay of a
// recorded run ends in the same state whatever the display settings, the
// screen or the replaying profile, leaves that profile alone, and a bad
// journal is refused with the reason.
#include "app/journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "common/pref_keys.h"
#include "game_process.h"
#include "platform/prefs.h"

namespace rf::app {
namespace {

// Formats one InputState and parses the line into a fresh one, so a field the writer or the parser
// drops comes back as its default and fails its check. The fields set here are given non-default
// values for that reason.
TEST(Journal, ALineRoundTripsEveryRecordedField) {
  InputState in;
  in.SetKey(Key::MoveUp, true);
  in.SetKey(Key::Dash, true);
  in.released[static_cast<size_t>(Key::Fire)] = true;
  // Fractions with no short decimal form, a very small number and a negative zero: values that
  // rounding to a few decimals would change, and a replay that starts from slightly different
  // sticks can drift away from the recorded run.
  in.moveStick = {0.1f, -0.70710677f};
  in.aimStick = {1e-7f, -0.0f};
  in.hasGamepad = true;
  in.pointerScreen = {640.5f, 12.25f};
  in.pointerPresent = in.pointerHeld = true;
  in.focusLost = true;  // it pauses the game, so a replay must see it
  in.touches.push_back({7, {10, 20}, Touch::Phase::Moved});
  in.touches.push_back({9, {30.5f, 1}, Touch::Phase::Ended});
  InputState back;
  std::string error;
  ASSERT_TRUE(ParseInputLine(FormatInputLine(in), back, error)) << error;
  EXPECT_EQ(back.held, in.held);
  EXPECT_EQ(back.pressed, in.pressed);
  EXPECT_EQ(back.released, in.released);
  EXPECT_EQ(back.moveStick, in.moveStick);
  EXPECT_EQ(back.aimStick, in.aimStick);
  EXPECT_EQ(back.pointerScreen, in.pointerScreen);
  EXPECT_TRUE(back.hasGamepad && back.pointerPresent && back.pointerHeld && back.focusLost);
  // The one pointer flag left unset above: present and held are both true, so this fails if a
  // neighbouring flag is read in its place.
  EXPECT_FALSE(back.pointerPressed);
  ASSERT_EQ(back.touches.size(), 2u);
  // The second touch is the one checked in detail, since its values come out right only if the
  // parser stepped over the first touch by the right number of fields.
  EXPECT_EQ(back.touches[1].id, 9);
  EXPECT_EQ(back.touches[1].phase, Touch::Phase::Ended);
  EXPECT_EQ(back.touches[1].screen, (Vec2{30.5f, 1}));
}

TEST(Journal, MalformedLinesAreRefused) {
  // In order: no fields at all; three fields instead of twelve; a first field that is not a hex
  // number; twelve fields that differ from the first twelve of the next line just in the last, 1
  // instead of 0, with nothing after it; a word left over after a full line; and a first field of
  // ten hex digits, which does not fit 32 bits.
  const char* lines[] = {"",
                         "1 0 0",
                         "zz 0 0 0 0 0 0 0 0 0 0 0",
                         "1 0 0 3f800000 0 0 0 0 0 0 0 1",
                         "1 0 0 3f800000 0 0 0 0 0 0 0 0 extra",
                         "ffffffffff 0 0 0 0 0 0 0 0 0 0 0"};
  for (const char* line : lines) {
    InputState in;
    // Declared inside the loop so that it starts empty for each line; a message left from the line
    // before would otherwise satisfy the check that a refusal gives a reason.
    std::string error;
    EXPECT_FALSE(ParseInputLine(line, in, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

TEST(Journal, QuotedTextsComeBackExactly) {
  // The length 8 is needed for the text with a zero byte: built from the bare literal, the string
  // would stop at the zero and be just "nul". The last two texts hold control bytes and a two-byte
  // UTF-8 letter.
  const std::string texts[] = {
      "",         "PLAIN_KEY",  "two words", "say \"hi\"", "back\\slash", "new\nline\ttab", std::string("nul\0byte", 8),
      "\x7f\x01", "caf\xc3\xa9"};
  for (const std::string& t : texts) {
    // Shaped like a preference line of the header. The second text has a "!" added, so a reader
    // that returned the first text twice would be caught, even when the first is empty.
    std::string line = "pref " + Quote(t) + " " + Quote(t + "!");
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << t;
    // Position 4 is the blank after "pref", so ReadQuoted has to step over leading space. It
    // leaves pos just past the closing quote, which is where the second call carries on; after
    // both, pos must be the length of the line.
    size_t pos = 4;
    std::string a, b;
    ASSERT_TRUE(ReadQuoted(line, pos, a) && ReadQuoted(line, pos, b)) << line;
    EXPECT_EQ(a, t);
    EXPECT_EQ(b, t + "!");
    EXPECT_EQ(pos, line.size());
  }
  // Nothing to read, no opening quote, no closing quote, an unknown escape, a hex escape with one
  // digit instead of two, and a text that ends in the middle of an escape.
  for (const char* bad : {"", "plain", "\"open", "\"bad \\q\"", "\"half \\x4\"", "\"trailing \\"}) {
    size_t pos = 0;
    std::string out;
    EXPECT_FALSE(ReadQuoted(bad, pos, out)) << bad;
  }
}

TEST(Journal, AReplayStoreTakesTheHeaderAndOnlyTheDisplaySettingsOfTheProfile) {
  auto profile = PrefStore::InMemory();
  profile->SetFloat(prefs::kMusicVolume, 0.25f);
  profile->SetInt(prefs::kDamageCounterActivation, 0);
  profile->SetString(prefs::kPlayerName, "Ann");
  profile->SetInt(prefs::kAutoAimActivation, 1);
  profile->SetInt(prefs::kCrystalNumber, 7);
  // Of the five settings the volume, the damage numbers and the player's name are left out, and
  // the two that bear on play remain, as text and in key order.
  EXPECT_EQ(RecordedPrefs(*profile),
            (std::vector<std::pair<std::string, std::string>>{{"AUTO_AIM_ACTIVATION", "1"}, {"CRYSTAL_NUMBER", "7"}}));

  // CRYSTAL_NUMBER is in both the header (50) and the profile (7), so the value read back shows
  // which one wins; SMGLEVEL is in the header alone.
  JournalHeader header{
      .version = 2, .seed = 4, .scene = "GamePlay", .prefs = {{"CRYSTAL_NUMBER", "50"}, {"SMGLEVEL", "2"}}};
  auto v2 = ReplayStore(header, profile.get());
  // Two keys from the header and three from the profile. Auto-aim is missing although the profile
  // has it: it changes play, and the header does not record it.
  EXPECT_EQ(v2->Keys(), (std::vector<std::string>{"CRYSTAL_NUMBER", "DAMAGE_COUNTER_ACTIVATION", "MUSIC_VOLUME",
                                                  "PlayerName", "SMGLEVEL"}))
      << "the profile's auto-aim is not the recorded run's";
  EXPECT_EQ(v2->GetInt(prefs::kCrystalNumber), 50);
  EXPECT_EQ(v2->GetFloat(prefs::kMusicVolume), 0.25f);
  EXPECT_FALSE(v2->persistent());
  // A version-1 header carries no preferences, so there is nothing to tell the recorded settings
  // from the profile's own, and the whole profile is taken.
  auto v1 = ReplayStore(JournalHeader{.version = 1, .seed = 4, .scene = "GamePlay", .prefs = {}}, profile.get());
  EXPECT_EQ(v1->Keys(), profile->Keys()) << "a version-1 journal replays on a copy of the profile";
  EXPECT_EQ(ReplayStore(header, nullptr)->Keys(), (std::vector<std::string>{"CRYSTAL_NUMBER", "SMGLEVEL"}));
  // Writes made during a replay stay in its own store: auto-aim set to 0 here must still read 1 in
  // the profile.
  v2->SetInt(prefs::kAutoAimActivation, 0);
  EXPECT_EQ(profile->GetInt(prefs::kAutoAimActivation), 1);
}

}  // namespace
}  // namespace rf::app

namespace rf::testing_app {
namespace {

TEST(CombatRun, AReplayEndsInTheSameStateAsTheRecordedRun) {
  std::string journal = Tmp("bot-run.journal");
  GameRun recorded = PlaySeasoned("record", "--bot --seed 3 --seconds 20 --record " + journal);
  ASSERT_EQ(recorded.code, 0) << recorded.out;
  // No --bot here: the inputs come from the journal, so an equal hash means the recorded lines
  // alone reproduce the run.
  GameRun replayed = PlaySeasoned("replay", "--seed 3 --seconds 20 --replay " + journal);
  ASSERT_EQ(replayed.code, 0) << replayed.out;
  EXPECT_EQ(recorded.summary["state_hash"], replayed.summary["state_hash"]);
  EXPECT_EQ(recorded.summary["kills"], replayed.summary["kills"]);
  GameRun plain = PlaySeasoned("plain", "--bot --seed 3 --seconds 20");
  EXPECT_EQ(plain.summary["state_hash"], recorded.summary["state_hash"]) << "recording changes nothing";
  // The control for the checks above. With no bot and no journal the state must differ, otherwise
  // equal hashes would say nothing about the inputs.
  GameRun idle = PlaySeasoned("idle", "--seed 3 --seconds 20");
  EXPECT_NE(idle.summary["state_hash"], recorded.summary["state_hash"]) << "the inputs matter";
}

// A profile as the first start leaves it (the game run once), with `change` then made to its store.
std::string Profile(const std::string& name, const std::function<void(PrefStore&)>& change) {
  std::string dir = FreshDir(name);
  GameRun first = PlayIn(dir, "--frames 1");
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not compile
  // in a function that returns one.
  EXPECT_EQ(first.code, 0) << first.out;
  auto store = PrefStore::Open(dir + "/prefs.sqlite");
  change(*store);
  return dir;
}

// Every key and value of a data folder's store.
std::map<std::string, std::string> Contents(const std::string& dir) {
  auto store = PrefStore::Open(dir + "/prefs.sqlite");
  std::map<std::string, std::string> out;
  // Values are read as text whatever type they were set with, so two snapshots of a store can be
  // compared with a plain ==.
  for (const std::string& key : store->Keys()) out[key] = store->GetString(key);
  return out;
}

// The game's content with a revolver whose rounds explode: explosions shake the camera and sound.
std::string ExplosiveContent() {
  std::string dir = Tmp("explosive-content");
  // A copy left by an earlier run has to go first: without an overwrite option, copying onto files
  // that already exist is an error.
  std::filesystem::remove_all(dir);
  std::filesystem::copy(RINGFIRE_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
  std::string gun = dir + "/templates/revolver.json";
  std::ifstream in(gun);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  in.close();
  const std::string piercing = "\"initPiercing\": 1,";
  size_t at = text.find(piercing);
  EXPECT_NE(at, std::string::npos) << gun;
  // The anchor ends in a comma and so does the inserted text, so the JSON stays valid whichever
  // member follows. If the anchor is not found the file is written back as it was, and the check
  // above has already failed the test.
  if (at != std::string::npos) text.insert(at + piercing.size(), " \"explosive\": true, \"explosiveRadius\": 1.5,");
  // The unnamed stream is closed at the end of this statement, so the whole file is on disk before
  // the game loads it.
  std::ofstream(gun) << text;
  return dir;
}

TEST(CombatRun, WhatOnlyShowsOrSoundsNeverChangesTheRun) {
  std::string journal = Tmp("shown.journal");
  // Built once and shared by the runs below, so that they all load the same modified content; a
  // difference in the hash then comes from the case's setting or screen.
  const std::string run = "--seed 2 --seconds 40 --content " + ExplosiveContent();
  GameRun recorded = PlayIn(Profile("shown-record", [](PrefStore&) {}), "--bot " + run + " --record " + journal);
  ASSERT_EQ(recorded.code, 0) << recorded.out;
  ASSERT_GT(recorded.summary["kills"].get<int>(), 5) << "enough happens for damage numbers, shakes and sounds";
  struct Case {
    const char* name;
    const char* key;  // a setting changed in the store before the run (null: none)
    float value;
    const char* args;  // more options
  };
  const Case cases[] = {
      {"no-damage-numbers", prefs::kDamageCounterActivation, 0, ""},
      {"no-camera-shake", prefs::kCameraShakeActivition, 0, ""},
      {"silent-music", prefs::kMusicVolume, 0, ""},
      {"silent-sounds", prefs::kSfxVolume, 0, ""},
      {"loud", prefs::kSfxVolume, 0.5f, ""},
      {"tall-screen", nullptr, 0, "--screen 720x1280"},
      {"wide-screen", nullptr, 0, "--screen 2560x1080"},
  };
  // Each case runs twice on its profile. The bot run plays afresh and would diverge if the game or
  // the bot's choices depended on the setting or the screen; the replay feeds in the recorded
  // inputs and would diverge if they were read differently.
  for (const Case& c : cases) {
    std::string dir = Profile(std::string("shown-") + c.name, [&](PrefStore& store) {
      // The store is typed and the table is not: keys with VOLUME in their name are written as
      // floats, the others as whole numbers. The two screen cases have no key and leave the
      // profile as the first start made it.
      if (c.key && std::string(c.key).find("VOLUME") != std::string::npos)
        store.SetFloat(c.key, c.value);
      else if (c.key)
        store.SetInt(c.key, static_cast<int>(c.value));
    });
    GameRun bot = PlayIn(dir, "--bot " + run + " " + c.args);
    EXPECT_EQ(bot.summary["state_hash"], recorded.summary["state_hash"]) << c.name << " (the bot)\n" << bot.out;
    // This uses the folder the bot has just played in. Progress the bot may have saved there does
    // not matter, since the replay takes its playing settings from the journal's header.
    GameRun replayed = PlayIn(dir, "--replay " + journal + " " + run + " " + c.args);
    EXPECT_EQ(replayed.summary["state_hash"], recorded.summary["state_hash"]) << c.name << " (the replay)\n"
                                                                              << replayed.out;
  }
}

TEST(CombatRun, AReplayPlaysAsRecordedOnAnyProfileAndLeavesItAlone) {
  // The recording's profile: auto-aim on, further on in the chapter, talents bought, the gun upgraded.
  std::string recordDir = Profile("profile-record", [](PrefStore& store) {
    store.SetInt(prefs::kAutoAimActivation, 1);
    store.SetInt(prefs::kCurrentStage, 1);
    store.SetInt("DamageUpLEVEL", 3);
    store.SetInt("HealthUpLEVEL", 2);
    store.SetInt("RevolverLEVEL", 2);
    store.SetInt(prefs::kCrystalNumber, 999);
    // Quotes and a line break in the name would also upset the journal's line format if the name
    // were ever written to it.
    store.SetString(prefs::kPlayerName, "Recorder \"one\"\nsecond line");
  });
  // The replaying one: first-start defaults, fewer guns, its own name and volume.
  std::string replayDir = Profile("profile-replay", [](PrefStore& store) {
    store.DeleteKey("SMGIS_UNLOCKED");
    store.SetInt(prefs::kCrystalNumber, 3);
    store.SetFloat(prefs::kMusicVolume, 0.3f);
    store.SetString(prefs::kPlayerName, "Replayer");
  });
  std::string journal = Tmp("profile.journal");
  const std::string run = "--seed 5 --seconds 30";
  GameRun recorded = PlayIn(recordDir, "--bot " + run + " --record " + journal);
  ASSERT_EQ(recorded.code, 0) << recorded.out;
  std::ifstream file(journal);
  std::string text((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(text.find("Recorder"), std::string::npos) << "the player's name stays out of a journal";
  EXPECT_EQ(text.find(prefs::kMusicVolume), std::string::npos) << "and so do the display settings";

  // Taken after the profile is prepared and before the replay, to be compared with the store once
  // the game has exited.
  std::map<std::string, std::string> before = Contents(replayDir);
  // No --seed is given, so the 5 in the summary can come just from the journal. The length is not
  // taken from it and is passed again.
  GameRun replayed = PlayIn(replayDir, "--replay " + journal + " --seconds 30");
  ASSERT_EQ(replayed.code, 0) << replayed.out;
  EXPECT_EQ(replayed.summary["state_hash"], recorded.summary["state_hash"]);
  EXPECT_EQ(replayed.summary["seed"], 5) << "the seed comes from the journal";
  EXPECT_EQ(Contents(replayDir), before) << "a replay never changes the saved profile";
  // The same seed and bot on the replaying profile must end elsewhere; if the two profiles played
  // alike, the equal hash above would not show that the header's preferences were used.
  GameRun own = PlayIn(replayDir, "--bot " + run);
  EXPECT_NE(own.summary["state_hash"], recorded.summary["state_hash"]) << "the profiles do play differently";

  std::string empty = FreshDir("profile-none");
  GameRun bare = PlayIn(empty, "--replay " + journal + " --seconds 30");
  EXPECT_EQ(bare.summary["state_hash"], recorded.summary["state_hash"]) << bare.out;
  EXPECT_FALSE(std::filesystem::exists(empty + "/prefs.sqlite")) << "a replay makes no profile either";
}

// Journals from before the header named the scene were all recorded from
// the run's own scene, and replay from there: version 1 (no prefs) and 2.
TEST(CombatRun, VersionOneAndTwoJournalsStillReplay) {
  std::string v3 = Tmp("old.journal.v3");
  GameRun recorded = Play("old-record", "--scene GamePlay --bot --seed 3 --seconds 10 --record " + v3);
  ASSERT_EQ(recorded.code, 0) << recorded.out;
  // Takes the new journal apart: preference lines and input lines are kept in their order and the
  // header line is dropped, so that older headers can be put in front of the same inputs.
  std::vector<std::string> prefs, frames;
  {
    std::ifstream in(v3);
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("pref ", 0) == 0)
        prefs.push_back(line);
      else if (line.rfind("ringfire-input", 0) != 0)
        frames.push_back(line);
  }
  struct Old {
    const char* name;
    std::string header;
    bool withPrefs;
  };
  // The version 2 header has to state how many preference lines follow, as a wrong count is
  // refused. Version 1 has none, so its replay relies on its own folder's profile playing like the
  // recording's.
  const Old olds[] = {{"v1", "ringfire-input 1 seed 3", false},
                      {"v2", "ringfire-input 2 seed 3 prefs " + std::to_string(prefs.size()), true}};
  for (const Old& old : olds) {
    std::string path = Tmp(std::string("old.journal.") + old.name);
    {
      std::ofstream out(path);
      out << old.header << "\n";
      if (old.withPrefs)
        for (auto& p : prefs) out << p << "\n";
      for (auto& f : frames) out << f << "\n";
    }
    // Neither scene nor seed is on the command line: the seed comes from the old header, and the
    // scene, which those headers do not name, must turn out to be GamePlay.
    GameRun replayed = Play(std::string("old-replay-") + old.name, "--replay " + path + " --seconds 10");
    ASSERT_EQ(replayed.code, 0) << old.name << "\n" << replayed.out;
    EXPECT_EQ(replayed.summary["scene"], "GamePlay") << old.name;
    EXPECT_EQ(replayed.summary["state_hash"], recorded.summary["state_hash"]) << old.name;
  }
}

TEST(CombatRun, BadJournalsAreRefusedWithTheReason) {
  std::string wrongSeed = Tmp("seed.journal");
  GameRun rec = Play("seed", "--bot --seed 4 --frames 10 --record " + wrongSeed);
  ASSERT_EQ(rec.code, 0) << rec.out;
  std::string garbage = Tmp("garbage.journal");
  {
    std::ofstream f(garbage);
    f << "ringfire-input 1 seed 1\n0 0 0 zz\n";
  }
  std::string notOne = Tmp("notone.journal");
  {
    std::ofstream f(notOne);
    f << "hello\n";
  }
  struct Case {
    std::string args, says;
  };
  // The stream is a temporary that closes at the end of its statement, so the file is complete by
  // the time its path is returned.
  auto write = [](const std::string& name, const std::string& text) {
    std::string path = Tmp(name);
    std::ofstream(path) << text;
    return path;
  };
  std::string negative = write("negative.journal", "ringfire-input 2 seed -3 prefs 0\n");
  std::string wordSeed = write("word.journal", "ringfire-input 1 seed three\n");
  std::string badPref = write("pref.journal", "ringfire-input 2 seed 1 prefs 2\npref \"A\" \"1\"\npref B 2\n");
  // The line does start with the letters "pref", but an "s" follows where a blank belongs, so
  // matching the first four letters is not enough.
  std::string joined = write("joined.journal", "ringfire-input 2 seed 1 prefs 1\nprefs\"A\" \"1\"\n");
  std::string shortPrefs = write("short.journal", "ringfire-input 2 seed 1 prefs 3\npref \"A\" \"1\"\n");
  // It also lacks a scene and a preference count, yet the expected message is about the version,
  // so that has to be judged first.
  std::string future = write("future.journal", "ringfire-input 9 seed 1\n");
  std::string noScene = write("noscene.journal", "ringfire-input 3 seed 1 prefs 0\n");
  std::string bareScene = write("barescene.journal", "ringfire-input 3 seed 1 scene GamePlay prefs 0\n");
  std::string gameplay = Tmp("gameplay.journal");
  GameRun fromGameplay = Play("scene", "--scene GamePlay --frames 5 --record " + gameplay);
  ASSERT_EQ(fromGameplay.code, 0) << fromGameplay.out;
  // The garbage and not-a-journal cases pass --seed 1, the seed in the garbage header, so that a
  // seed mismatch cannot be the complaint. The two bad-seed cases expect the file's path in the
  // message as well as the line.
  const Case cases[] = {
      {"--seed 5 --replay " + wrongSeed, "was recorded with --seed 4, not 5"},
      {"--seed 1 --replay " + garbage, "line 2: expected 12 fields"},
      {"--seed 1 --replay " + notOne, "line 1: not an input journal"},
      {"--seed 1 --replay " + Tmp("missing.journal"), "cannot read"},
      {"--replay " + negative, negative + "\" line 1: the seed \"-3\" is not a whole number >= 0"},
      {"--replay " + wordSeed, wordSeed + "\" line 1: the seed \"three\" is not a whole number >= 0"},
      {"--replay " + badPref, "line 3: expected pref \"KEY\" \"VALUE\""},
      {"--replay " + joined, "line 2: expected pref \"KEY\" \"VALUE\""},
      {"--replay " + shortPrefs, "line 2: the header promises 3 prefs, the file ends after 1"},
      {"--replay " + future, "line 1: journal version 9 is not supported"},
      {"--replay " + noScene, "line 1: expected scene \"NAME\" after the seed"},
      {"--replay " + bareScene, "line 1: expected scene \"NAME\" after the seed"},
      {"--scene Horde --replay " + gameplay, "was recorded from the scene \"GamePlay\", not \"Horde\""},
  };
  for (const Case& c : cases) {
    GameRun r = Play("bad", c.args + " --frames 5");
    // Exit code 2 is the refusal itself; a crash or a run that went ahead would end with another
    // code.
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

}  // namespace
}  // namespace rf::testing_app
