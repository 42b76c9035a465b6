// The settings screen: every change is stored at once and is there again
// after a restart, a missing camera-shake key is switched on, resolution
// levels scale the native size (halves to even), the damage-number and
// auto-aim switches reach the scene at once, and Back closes an open
// drop-down list first, then the screen; choosing another language builds
// the menu again in it.
#include "ui/options.h"

#include <fstream>
#include <functional>

#include "common/pref_keys.h"
#include "common/texts.h"
#include "menu_fixture.h"
#include "platform/display.h"
#include "platform/gui_focus.h"
#include "platform/gui_widgets.h"
#include "platform/scene.h"
#include "player/player.h"
#include "weapons/damage_counter.h"

namespace rf::testing_menu {
namespace {

// Adds the settings screen to the menu fixture. Display requests are shared by the whole process,
// not held by the engine, so each test begins by emptying them; the settings themselves live in
// the store that MenuTest opens in the test's own folder.
class OptionsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Display::TakeRequest();  // nothing left over from another test
  }
  // The search includes inactive objects, so the screen is found while its panel is closed. A
  // scene with Options in it must be loaded first.
  Options& options() { return *scene().FindObjectOfType<Options>(true); }
  // Looks the widget up anew on each call, because loading a scene or changing the language
  // replaces the objects. The name must exist in the current scene and carry a W, since the result
  // is dereferenced directly.
  template <class W>
  W& Widget(const std::string& name) {
    return *Find(name)->GetComponent<W>();
  }
};

TEST_F(OptionsTest, TheStoredCameraShakeIsShownAndAMissingOneIsSwitchedOnAndStored) {
  struct Case {
    const char* what;
    int stored;  // -1: no key
    bool on;
  };
  for (Case c : {Case{"stored off", 0, false}, Case{"stored on", 1, true}, Case{"never stored", -1, true}}) {
    SCOPED_TRACE(c.what);
    // Emptying the store makes the FirstLaunch below a real first launch in every case, with
    // nothing left from the case before.
    PlayerPrefs::DeleteAll();
    FirstLaunch();
    // The key is changed after FirstLaunch, so whatever the set-up stored cannot hide the case
    // under test, and before LoadMenu, so the screen finds it when it starts.
    if (c.stored < 0)
      PlayerPrefs::DeleteKey(prefs::kCameraShakeActivition);
    else
      PlayerPrefs::SetInt(prefs::kCameraShakeActivition, c.stored);
    LoadMenu();
    EXPECT_EQ(Widget<gui::Toggle>("Camera Shake Toggle").isOn(), c.on);
    // For the missing key this checks the write as well as the display: the toggle shows on and a
    // 1 is now stored.
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::kCameraShakeActivition), c.on ? 1 : 0);
  }
}

TEST_F(OptionsTest, EverySettingIsStoredAtOnceAndSurvivesARestart) {
  FirstLaunch();
  LoadMenu();
  // The values go in through the widgets, not through PlayerPrefs, so what is found after the
  // restart was stored by the screen's own change handling.
  Widget<gui::Slider>("Music Slider").SetValue(0.25f);
  Widget<gui::Slider>("Sfx Slider").SetValue(0.5f);
  Widget<gui::Toggle>("Damage Counter Toggle").SetIsOn(false);
  Widget<gui::Toggle>("Auto Aim Toggle").SetIsOn(true);
  Widget<gui::Toggle>("Camera Shake Toggle").SetIsOn(false);
  Widget<gui::Dropdown>("Resolution Dropdown").SetValue(2);
  if (!Display::IsPhone()) Widget<gui::Toggle>("Full Screen Toggle").SetIsOn(true);

  // A restart: the menu goes, the store is closed, the file opened afresh.
  engine.LoadScene("Demo");
  // OpenStore drops the open store before it opens the file again, so the values read below come
  // from the disk. The scene has to go first, because the menu's objects need the store until they
  // are gone.
  OpenStore();
  // The raw keys are read before FirstLaunch runs again, so the set-up cannot be what put them
  // there.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(prefs::kMusicVolume), 0.25f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(prefs::kSfxVolume), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kDamageCounterActivation), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kAutoAimActivation), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kCameraShakeActivition), 0);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kResolationLevel), 2);
  if (!Display::IsPhone()) {
    EXPECT_EQ(PlayerPrefs::GetInt(prefs::kFullScreen), 1);
  }

  FirstLaunch();  // a later start leaves stored settings alone
  // The widget changes above asked for a screen mode too. Dropping that request leaves the one
  // made by LoadMenu as the only one that can be taken below.
  Display::TakeRequest();
  LoadMenu();
  EXPECT_FLOAT_EQ(Widget<gui::Slider>("Music Slider").value(), 0.25f);
  EXPECT_FLOAT_EQ(Widget<gui::Slider>("Sfx Slider").value(), 0.5f);
  EXPECT_FALSE(Widget<gui::Toggle>("Damage Counter Toggle").isOn());
  EXPECT_TRUE(Widget<gui::Toggle>("Auto Aim Toggle").isOn());
  EXPECT_FALSE(Widget<gui::Toggle>("Camera Shake Toggle").isOn());
  EXPECT_EQ(Widget<gui::Dropdown>("Resolution Dropdown").value(), 2);
  Display::Request applied = Display::TakeRequest();
  EXPECT_TRUE(applied.fullScreenChanged && applied.fullScreen) << "the stored screen is applied at the start";
}

TEST_F(OptionsTest, AResolutionLevelScalesTheNativeSizeWithHalvesToEven) {
  FirstLaunch();
  // The native size is taken from these two stored keys. They are written after FirstLaunch, which
  // may store a size of its own, and before the menu loads.
  PlayerPrefs::SetInt(prefs::kWidthResolation, 1080);
  PlayerPrefs::SetInt(prefs::kHeightResolation, 2400);
  LoadMenu();
  // Drops what loading the menu asked for, so the next request comes from the level change: 1080 x
  // 0.75 is 810 and 2400 x 0.75 is 1800.
  Display::TakeRequest();
  options().OnResolationDropDownChange(1);  // 0.75
  Display::Request r = Display::TakeRequest();
  EXPECT_EQ(r.width, 810);
  EXPECT_EQ(r.height, 1800);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kResolationLevel), 1);

  struct Case {
    int size;
    float factor;
    int scaled;
  };
  // Both odd sizes land on a half and go to the even neighbour: 1081 x 0.5 is 540.5 and gives 540,
  // while 1083 x 0.5 is 541.5 and gives 542. Plain rounding up would give 541 for the first.
  for (Case c : {Case{1080, 0.75f, 810}, Case{1081, 0.5f, 540}, Case{1083, 0.5f, 542}, Case{2400, 1, 2400}})
    EXPECT_EQ(ScaleToEven(c.size, c.factor), c.scaled) << c.size << " x " << c.factor;
  // HalfToEven must agree with ScaleToEven at a factor of 0.5, for a half that goes down and for
  // one that goes up.
  EXPECT_EQ(HalfToEven(1081), 540);
  EXPECT_EQ(HalfToEven(1083), 542);
}

TEST_F(OptionsTest, TheHalfResolutionSetterAsksForHalfTheDisplayFullScreen) {
  Display::SetDisplaySize(1080, 2400);
  scene().CreateObject("Setter")->AddComponent<ResolutionSetter>();
  // The setter makes its request once a frame has run, not while it is being added.
  Step();
  Display::Request r = Display::TakeRequest();
  // The display size is global, so it is set to 1920 x 1080 again before the checks, and later
  // tests do not see the portrait size.
  Display::SetDisplaySize(1920, 1080);
  EXPECT_EQ(r.width, 540);
  EXPECT_EQ(r.height, 1200);
  EXPECT_TRUE(r.fullScreenChanged && r.fullScreen);
}

TEST_F(OptionsTest, TheDamageNumberAndAutoAimSwitchesReachTheSceneAtOnce) {
  // Puts the damage numbers, a player and the settings screen into one scene, so a switch has live
  // objects to act on without a whole run being started.
  engine.RegisterScene("Options In A Run", [](Scene& s) {
    s.CreateObject("Damage Numbers")->AddComponent<DamageCounter>();
    Templates::Instantiate("Player", {0, 0}, 0, nullptr, &s);
    Templates::Instantiate("Options", {0, 0}, 0, nullptr, &s);
  });
  FirstLaunch();
  LoadMenu("Options In A Run");
  auto* numbers = scene().FindObjectOfType<DamageCounter>(true);
  auto* player = scene().FindObjectOfType<Player>(true);
  ASSERT_TRUE(numbers && player);
  // The starting states must be the opposite of what the switches set below; otherwise the final
  // checks would pass without any change reaching the scene.
  ASSERT_TRUE(numbers->showing());
  ASSERT_FALSE(player->autoAim);
  Widget<gui::Toggle>("Damage Counter Toggle").SetIsOn(false);
  Widget<gui::Toggle>("Auto Aim Toggle").SetIsOn(true);
  EXPECT_FALSE(numbers->showing());
  EXPECT_TRUE(player->autoAim);
}

TEST_F(OptionsTest, TheOptionButtonOpensTheScreenAndBackClosesIt) {
  FirstLaunch();
  PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
  LoadMenu();
  ASSERT_TRUE(WaitForTheSwitch());
  // Back once the screen has faded in, and Back while it still fades in.
  for (bool waitForTheFade : {true, false}) {
    SCOPED_TRACE(waitForTheFade ? "after the fade" : "during the fade");
    Widget<gui::Button>("Options Button").Click();
    Step();
    // Input changes hands when a switch starts and visibility when it ends. One frame after the
    // click the options panel already takes input and the start panel does not, though both may
    // still be on screen.
    EXPECT_TRUE(TakesInput("Options Panel"));
    EXPECT_FALSE(TakesInput("Start Panel")) << "the start panel fades out";
    if (waitForTheFade) {
      ASSERT_TRUE(WaitForTheSwitch());
      EXPECT_TRUE(Shown("Options Panel"));
      EXPECT_FALSE(Shown("Start Panel"));
    }
    // On the second pass this arrives in the middle of the fade in, so the switch has to turn
    // round rather than be refused or queued.
    Press(Key::Back);
    EXPECT_FALSE(TakesInput("Options Panel"));
    EXPECT_TRUE(TakesInput("Start Panel"));
    EXPECT_FALSE(Shown("Quit Panel")) << "the Back that closed the settings does not also ask to quit";
    ASSERT_TRUE(WaitForTheSwitch());
    EXPECT_FALSE(Shown("Options Panel"));
    EXPECT_TRUE(Shown("Start Panel"));
  }
  // The two clicks come with no frame between them, so the back button has to undo a switch that
  // has just begun.
  Widget<gui::Button>("Options Button").Click();
  Widget<gui::Button>("Options Back Button").Click();
  EXPECT_TRUE(TakesInput("Start Panel"));
  ASSERT_TRUE(WaitForTheSwitch());
  EXPECT_TRUE(Shown("Start Panel"));
  EXPECT_FALSE(Shown("Options Panel"));
  if (!Display::IsPhone()) {
    EXPECT_EQ(Find("Key Table")->children().size(), 9u)
        << "move, aim, fire, dash, reload, pause, auto-aim, confirm, back";
  }
}

TEST_F(OptionsTest, BackClosesAnOpenDropDownListFirstThenTheScreen) {
  struct Case {
    const char* what;
    std::function<void()> open;
  };
  // The lambdas find their widget when they are called, after the loop has loaded the menu for
  // that case; a reference taken here would belong to no loaded menu.
  const Case cases[] = {
      {"opened with the mouse", [this] { MouseClick("Resolution Dropdown"); }},
      {"opened with the keys",
       [this] {
         // Focus is set directly instead of being moved there with the arrow keys, so the case
         // does not depend on the order of the widgets on the screen.
         gui::SetKeyFocus(engine, &Widget<gui::Dropdown>("Resolution Dropdown"));
         Press(Key::Confirm);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FirstLaunch();
    PlayerPrefs::SetInt(prefs::kGameplayTutorialPassed, 1);
    LoadMenu();
    Widget<gui::Button>("Options Button").Click();
    ASSERT_TRUE(WaitForTheSwitch());
    // Taken after LoadMenu and used up to the end of this pass, during which no scene is loaded,
    // so the reference stays valid.
    auto& list = Widget<gui::Dropdown>("Resolution Dropdown");
    c.open();
    ASSERT_TRUE(list.expanded());
    // The list and the screen both answer Back. The open list has to use up this press; if the
    // screen saw it too, one press would close both.
    Press(Key::Back);
    EXPECT_FALSE(list.expanded());
    EXPECT_TRUE(TakesInput("Options Panel")) << "the Back that closed the list leaves the screen open";
    Press(Key::Back);
    EXPECT_FALSE(TakesInput("Options Panel"));
    ASSERT_TRUE(WaitForTheSwitch());
    EXPECT_TRUE(Shown("Start Panel"));
    EXPECT_FALSE(Shown("Options Panel"));
    EXPECT_FALSE(Shown("Quit Panel"));
  }
}

TEST_F(OptionsTest, ResolutionLevelsThatDoNotMatchTheDropDownAreAContentError) {
  // Starts from the shipped template and changes one array, so the mismatch is the one thing that
  // can be at fault in the copy.
  Json shipped = Json::parse(Content::Load("Options", "templates").Dump());
  shipped["name"] = "Broken Options";
  for (auto& c : shipped["components"])
    if (c["type"] == "Options") c["resMultiplier"] = Json::array({1, 0.5});
  // The path given here is no real file. It is the name under which the error reports the
  // template, which is why the check below looks for broken_options.json.
  Templates::Register("Broken Options", Content::Value::Parse(shipped.dump()), "content/templates/broken_options.json");
  FirstLaunch();
  // Creating the object must not raise the error, as this line is outside the try; the level count
  // is checked in the first frame after it.
  Templates::Instantiate("Broken Options", {0, 0}, 0, nullptr, &scene());
  try {
    Step();
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("broken_options.json: Options.resMultiplier: 2 levels"), std::string::npos)
        << e.what();
  }
}

// The texts come from a copy of the content with a second language ("xx":
// every English key, two of them changed).
TEST_F(OptionsTest, ChoosingAnotherLanguageBuildsTheMenuAgainInIt) {
  namespace fs = std::filesystem;
  fs::path content = dir_ / "content";
  // The whole content is copied into the test's folder, so the extra language is never written
  // into the shipped files.
  fs::copy(RINGFIRE_CONTENT_DIR, content, fs::copy_options::recursive);
  Json texts = Json::parse(std::ifstream(content / "texts" / "en.json"));
  texts["language.name"] = "Xx";
  texts["menu.start_button_label"] = "JOUER";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // content is read from the new root.
  std::ofstream(content / "texts" / "xx.json") << texts.dump(1);
  // Points the content at the copy for the length of the test. The cache is cleared on both
  // changes, or texts loaded under one root would still be served under the other.
  struct Root {
    // Members are initialised before the constructor's body runs, so this keeps the old root and
    // not the one being set.
    std::string saved = Content::Root();
    explicit Root(const fs::path& to) {
      Content::SetRoot(to.string());
      Content::ClearCache();
    }
    // A local object goes before TearDown runs, so the Demo scene that TearDown loads is built
    // from the shipped content again.
    ~Root() {
      Content::SetRoot(saved);
      Content::ClearCache();
    }
  } root(content);

  FirstLaunch();
  LoadMenu();
  EXPECT_EQ(Find("Start Button Label")->GetComponent<gui::Label>()->text, "PLAY");
  auto& list = Widget<gui::Dropdown>("Language Dropdown");
  // The list shows each file's language.name, and its positions are what SetValue takes: index 1
  // is the added language.
  ASSERT_EQ(list.options, (std::vector<std::string>{"English", "Xx"}));
  list.SetValue(1);
  EXPECT_EQ(texts::Language(), "xx");
  // The language changes at once, but the menu is rebuilt over the next frames. From here on the
  // old list and its reference must not be used, so the label and the dropdown are looked up
  // again.
  Step(3);
  GameObject* label = Find("Start Button Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<gui::Label>()->text, "JOUER");
  EXPECT_EQ(Widget<gui::Dropdown>("Language Dropdown").value(), 1) << "the new menu shows the language chosen";
}

}  // namespace
}  // namespace rf::testing_menu
