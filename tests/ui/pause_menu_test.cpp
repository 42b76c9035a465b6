// The pause menu in the real gameplay scene: what pauses and what resumes,
// when a pause is refused, the upgrades taken and their details, and
// abandoning the run, which ends it as a death.
#include "ui/pause_menu.h"

#include <vector>

#include "platform/audio.h"
#include "platform/display.h"
#include "player/player_level_manager.h"
#include "player/upgrade_icon_view.h"
#include "run_menus_fixture.h"

namespace rf::testing_menus {
namespace {

// Judges a pause by the panel being visible, which lasts through its fade out. A resumed game can
// therefore still count as Paused for a moment, and tests that need the running state look at the
// time scale or at ResumedAndFadedOut.
class PauseMenuTest : public RunMenusTest {
 protected:
  bool Paused() { return Shown("Pause Panel"); }
  // Pauses with the key and waits for the panel's fade in, as a player does before pressing its buttons.
  bool PauseAndWaitForTheMenu() {
    Press(Key::Pause);
    // Gives false at once if the key did not open the panel, so a refused pause is not waited on.
    return Paused() && StepUntil([&] { return TakesInput("Pause Panel"); }, 60);
  }
  // After a resume: the panel takes no input at once and is gone once it has faded out.
  bool ResumedAndFadedOut() {
    // The order matters: input has to be refused right now, before any frame is stepped, and after
    // that the panel has time to fade away.
    return !TakesInput("Pause Panel") && StepUntil([&] { return !Paused(); }, 60);
  }
  // The live children of an object.
  std::vector<GameObject*> Children(const std::string& name) {
    std::vector<GameObject*> out;
    // Objects marked for destruction can still be in the list of children. Counting them would mix
    // the icons or effect lines being replaced with the new ones.
    for (GameObject* c : Object(name)->children())
      if (!c->destroying()) out.push_back(c);
    return out;
  }
};

// Nothing has been taken and nothing clicked, so both placeholders show, one for the list and one
// for the details, and the details' content stays hidden.
TEST_F(PauseMenuTest, PausingWithNoUpgradesShowsTheNoUpgradeTextAndAnEmptyDetailArea) {
  StartRun();
  Press(Key::Pause);
  ASSERT_TRUE(Paused());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(Shown("Upgrades/None"));
  EXPECT_TRUE(Children("Icons").empty());
  EXPECT_TRUE(Shown("No Info"));
  EXPECT_FALSE(Shown("Details/Content"));
}

TEST_F(PauseMenuTest, ThePauseKeyPausesAndThePauseOrBackKeyResumes) {
  struct Case {
    const char* what;
    std::vector<Key> resume;
  };
  // Esc is both keys at once: it resumes once and does not pause again.
  for (const Case& c : {Case{"Pause", {Key::Pause}}, Case{"Back", {Key::Back}}, Case{"Esc", {Key::Pause, Key::Back}}}) {
    SCOPED_TRACE(c.what);
    StartRun();
    Press(Key::Pause);
    ASSERT_TRUE(Paused());
    // The later comparison is exact on purpose: game time must not advance at all while the menu
    // is open, not just slow down.
    double frozen = Time::time();
    Seconds(0.5);
    EXPECT_EQ(Time::time(), frozen) << "game time stands still";
    EXPECT_NEAR(AudioPlayer::musicPitch(), 0.9f, 1e-4) << "the music's paused pitch";
    // The keys go down together and stay down for one frame. Calling Press for each would spread
    // them over several frames, and the Esc case would no longer test both in the same frame.
    for (Key k : c.resume) engine.input().SetKey(k, true);
    Step();
    for (Key k : c.resume) engine.input().SetKey(k, false);
    Step();
    // Checked before the fade out is waited for: the game has to run from the moment of resuming
    // and not when the panel is gone.
    EXPECT_EQ(Time::timeScale(), 1) << "the game runs at once";
    EXPECT_TRUE(ResumedAndFadedOut());
    EXPECT_EQ(Time::timeScale(), 1);
    // Running on for half a second shows that the second key of Esc does not bring the pause back
    // later, and that game time and music pitch have returned to normal.
    Seconds(0.5);
    EXPECT_FALSE(Paused());
    EXPECT_GT(Time::time(), frozen);
    EXPECT_NEAR(AudioPlayer::musicPitch(), 1.0f, 1e-4);
  }
}

TEST_F(PauseMenuTest, APausePressWhileThePanelFadesOutPausesAgain) {
  StartRun();
  ASSERT_TRUE(PauseAndWaitForTheMenu());
  // The same key now resumes: the time scale is back at 1 while the panel is still visible, which
  // is the state the next press must turn round.
  Press(Key::Pause);
  ASSERT_EQ(Time::timeScale(), 1);
  ASSERT_TRUE(Paused()) << "still fading out";
  Press(Key::Pause);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(StepUntil([&] { return TakesInput("Pause Panel"); }, 60)) << "the panel fades in again and takes input";
  // A fade out that was interrupted but not cancelled would hide the panel or restart time after a
  // delay, so the state is checked again a second later.
  Seconds(1);
  EXPECT_TRUE(Paused());
  EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(PauseMenuTest, ALostFocusAndTheHudButtonShowThePauseMenu) {
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  // Three separate routes into the same pause. The first calls the handler straight away as the
  // window would, the second goes through the input state, and the third through the button.
  const Case cases[] = {
      {"the window's focus handler", [] { Display::FocusHandler()(false); }},
      {"a lost focus in the input (a replay)",
       [this] {
         // The flag stays set for one frame and is cleared by hand, so the Step that follows in
         // the loop does not see a second loss of focus.
         engine.input().focusLost = true;
         Step();
         engine.input().focusLost = false;
       }},
      {"the HUD's pause button", [this] { Click("Pause Button"); }},
  };
  for (const Case& c : cases) {
    StartRun();
    ASSERT_TRUE(Display::FocusHandler()) << "the run sets the game's pause path";
    c.act();
    Step();
    EXPECT_TRUE(Paused()) << c.what;
    EXPECT_EQ(Time::timeScale(), 0) << c.what;
    // Calls the handler as if the window had its focus back, which must leave the pause alone.
    Display::FocusHandler()(true);
    EXPECT_TRUE(Paused()) << c.what << ": the player resumes, not the returning focus";
  }
}

TEST_F(PauseMenuTest, NoPauseWhileTheRunIsOverTheCardsAreOpenOrThePlayerIsDying) {
  struct Case {
    const char* what;
    std::function<void()> hold;
  };
  // Each entry brings a fresh run into a state that refuses a pause. An ASSERT inside a lambda
  // leaves just the lambda, so the checks in the loop still run after it.
  const Case cases[] = {
      {"the run is over", [this] { ASSERT_TRUE(DieAndWaitForTheResult()); }},
      {"the card panel is open",
       [this] {
         auto* levels = scene().FindObjectOfType<PlayerLevelManager>(true);
         // These points are enough for a level, but the card panel opens some frames later, so the
         // case waits until it reports itself open.
         levels->GetXP(100);
         ASSERT_TRUE(StepUntil([&] { return levels->IsPanelOpen(); }, 120));
       }},
      {"the player is dying", [this] { player().PlayerDeath(); }},
  };
  for (const Case& c : cases) {
    StartRun();
    c.hold();
    // The states hold different time scales, for example 0 on the result screen. The refused pause
    // is therefore compared with the scale found here and not with 1.
    float scale = Time::timeScale();
    Press(Key::Pause);
    EXPECT_FALSE(Paused()) << c.what;
    // The HUD's button is a second way in and must be refused under the same conditions as the
    // key.
    Click("Pause Button");
    Step();
    EXPECT_FALSE(Paused()) << c.what << " (the HUD's button)";
    EXPECT_EQ(Time::timeScale(), scale) << c.what;
  }
}

TEST_F(PauseMenuTest, AbandoningCountsAsADeathWithTheCarriedCrystalsLost) {
  StartRun();
  int before = Banked();
  gm().GetCrystal(6);
  ASSERT_TRUE(PauseAndWaitForTheMenu());
  Click("Pause Panel/Home Button");
  // Checked without stepping a frame, so the click itself has to kill the player; the result panel
  // follows after the dying has played out.
  EXPECT_TRUE(player().dead) << "the player dies at once";
  EXPECT_TRUE(ResumedAndFadedOut());
  ASSERT_TRUE(StepUntil([&] { return Shown("Result Panel"); }, 600));
  // The result holds its final numbers as soon as the panel is shown, while the text still counts
  // up and is read after the wait below.
  EXPECT_EQ(loserMenu().result().lostCrystals, 6);
  // Keeps an abandoned run apart from one that left through the portal: it is reported as a plain
  // death.
  EXPECT_FALSE(loserMenu().result().endGame);
  Seconds(3.5);
  EXPECT_EQ(Text("Lost"), "6");
  EXPECT_EQ(Banked(), before) << "nothing carried is banked";
  EXPECT_STREQ(GameManager::lastEndedBy, "abandon") << "the summary tells it from a death";
}

// A catalogue of two three-level upgrades and a repeatable one, with effect lines.
void UseUpgrades(const testing::ContentCopy& content) {
  // Builds three levels named after the id, so A gives A 1, A 2 and A 3. Each has the same three
  // effects: a plain one, a drawback and a long one, in the order the detail checks rely on.
  auto levels = [](const std::string& id) {
    std::string out;
    for (int l = 1; l <= 3; ++l)
      out += std::string(l > 1 ? "," : "") + R"({"name": ")" + id + " " + std::to_string(l) +
             R"(", "EffectsDescriptions": [ {"Effect": "+10% damage"},
                 {"Effect": "-5% fire rate", "BadEffect": true}, {"Effect": "a long line", "BigText": true} ]})";
    return out;
  };
  // A and B are ordinary upgrades with three levels. P stands among the public ones with a single
  // level, so taking it twice repeats that level and does not reach a second one.
  std::string json = R"({"upgrades": [
      {"type": "DamageUpgrade", "UpgradeID": "A", "upgradeLevels": [)" +
                     levels("A") + R"(]},
      {"type": "DamageUpgrade", "UpgradeID": "B", "upgradeLevels": [)" +
                     levels("B") + R"(]} ],
    "publicUpgrades": [ {"type": "PublicDamageUpgrade", "UpgradeID": "P", "IsPublicUpgrade": true,
                         "upgradeLevels": [ {"name": "P"} ]} ]})";
  // Replaces the catalogue for the whole process, so it has to be called before the run starts and
  // before Instance is used. The texts are moved into the test's content copy first.
  UpgradeManager::SetInstance(
      UpgradeManager::FromJson(Content::Value::Parse(content.TakeTexts(json)), "test upgrades"));
}

TEST_F(PauseMenuTest, TheUpgradesTakenShowOneIconPerLevelInOrderAndTheirDetails) {
  UseUpgrades(content_);
  StartRun();
  UpgradeManager& um = UpgradeManager::Instance();
  // A is taken again after B, which tells sorting by upgrade from plain order of taking, and P
  // twice, which tests the repeat.
  for (const char* id : {"A", "B", "A", "P", "P"}) {
    Upgrade* u = um.Find(id);
    u->OnLevelUpgrade();
    um.UpgradeAchived(u);
  }
  ASSERT_TRUE(PauseAndWaitForTheMenu());
  EXPECT_FALSE(Shown("Upgrades/None"));
  std::vector<std::string> shown;
  std::vector<PauseMenuUpgradeHplder*> icons;
  for (GameObject* o : Children("Icons")) {
    auto* h = o->GetComponent<PauseMenuUpgradeHplder>();
    ASSERT_NE(h, nullptr);
    icons.push_back(h);
    shown.push_back(h->Level() ? h->Level()->name : "?");
  }
  // The icons follow the order in which each upgrade was first taken, with its levels side by
  // side: the second A comes before B 1 although it was taken later. P has one icon for each time
  // it was taken.
  EXPECT_EQ(shown, (std::vector<std::string>{"A 1", "A 2", "B 1", "P", "P"})) << "in the order taken, every level";

  // This icon is A 2, so the details must belong to the level that was clicked and not to the
  // upgrade's first level.
  icons[1]->btn->Click();
  EXPECT_TRUE(Shown("Details/Content"));
  EXPECT_FALSE(Shown("No Info"));
  EXPECT_TRUE(Shown("Upgrade Title"));
  EXPECT_FALSE(Shown("Memoricall Title"));
  EXPECT_EQ(Text("Details/Content", "Name"), "A 2");
  auto lines = Children("Effects");
  ASSERT_EQ(lines.size(), 3u);
  auto label = [](GameObject* o) { return o->GetComponent<gui::Label>(); };
  EXPECT_EQ(label(lines[0])->text, "+10% damage");
  EXPECT_EQ(label(lines[1])->color, pauseMenu().badEffectColor) << "a drawback in its colour";
  EXPECT_NE(label(lines[0])->color, pauseMenu().badEffectColor);
  EXPECT_TRUE(label(lines[2])->wrap) << "a long line wraps";

  // A memoricall's details replace the upgrade's.
  Memoricall* memo = Memoricalls::Get("pause-menu-test-memo");
  memo->memoricallName = "Old Compass";
  memo->memoricallEffects = {"Shows the way", "+1 slot"};
  // The handler is called directly with a memoricall made for the test, so no icon for it is
  // needed in the run.
  pauseMenu().OnClickMemoricall(memo);
  Step();
  EXPECT_TRUE(Shown("Memoricall Title"));
  EXPECT_FALSE(Shown("Upgrade Title"));
  EXPECT_EQ(Text("Details/Content", "Name"), "Old Compass");
  lines = Children("Effects");
  // Two lines, not five: the three effects of the upgrade must go when the details are replaced.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(label(lines[1])->text, "+1 slot");
  pauseMenu().OnClickMemoricall(nullptr);
  EXPECT_EQ(Text("Details/Content", "Name"), "Old Compass") << "no memoricall, no change";

  // Pausing again starts with the details empty.
  Press(Key::Pause);
  // The first press resumed and this one pauses again during the fade out, so the details are
  // emptied even though the panel was never hidden in between.
  Press(Key::Pause);
  EXPECT_TRUE(Shown("No Info"));
  // Still five: the icons are built again on each pause, and the earlier ones must not be kept
  // beside them.
  EXPECT_EQ(Children("Icons").size(), 5u);
}

TEST_F(PauseMenuTest, AMissingWidgetIsAContentErrorNamingTheFileAndTheWidget) {
  const std::string file = Content::PathOf(PauseMenu::kTemplate, "templates");
  struct Case {
    const char* path;
    const char* message;
  };
  // One case is a button and the other a container for created lines, so both kinds of reference
  // are covered. Each message begins with the template file, then the field, then what was not
  // found.
  for (const Case& c : {Case{"Pause Panel/Resume Button", "resumeBtn: no object \"Pause Panel/Resume Button\""},
                        Case{"Pause Panel/Details/Content/Effects", "effectsParent: no object"}}) {
    std::string message = ErrorWithout<PauseMenu>(c.path);
    EXPECT_NE(message.find(file + ": " + c.message), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace rf::testing_menus
