// The menus' small effects on a real engine and canvas, a frame of 1/60 s at
// a time: panel switches (at once, faded with the objects switched at the
// midpoint, through the black screen, cut short by a newer switch, wired to
// buttons), single-panel fades side by side, popups, button press animations
// and locks, hold buttons, the shaker's jitter and punch, the confirmation
// panel, self-hiding objects, scroll lists that open at the top, and the F3
// tuning panel. Everything but the shaker runs on real time, so it works at
// time scale 0 as well.
#include "ui/ui_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../platform/gui_fixture.h"
#include "../player/run_fixture.h"
#include "platform/gui_builder.h"
#include "platform/gui_widgets.h"
#include "platform/time.h"

namespace rf {
namespace {

class UiEffects : public testing_gui::Ui {
 protected:
  void SetUp() override {
    Ui::SetUp();
    Time::SetTimeScale(1);
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    Ui::TearDown();
  }
  Scene& scene() { return engine->activeScene(); }
  GameObject* Panel(const std::string& name, bool shown) {
    GameObject* p = gui::AddPanel(canvas, name, {gui::Anchor::Center, {0, 0}, {400, 300}});
    p->SetActive(shown);
    p->GetComponent<gui::CanvasGroup>()->alpha = shown ? 1 : 0;
    return p;
  }
  static gui::CanvasGroup& Group(GameObject* o) { return *o->GetComponent<gui::CanvasGroup>(); }
  static bool TakesInput(GameObject* o) { return Group(o).interactable && Group(o).blocksRaycasts; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  template <class P>
  int FramesUntil(P done, int most = 600) {
    for (int i = 0; i < most; ++i) {
      if (done()) return i;
      Frame();
    }
    return done() ? most : -1;
  }
};

// ---------------------------------------------------------------- PanelTransition

struct SwitchCase {
  const char* name;
  bool fade, blackFade;
  float timeScale;
};

TEST_F(UiEffects, APanelSwitchSwapsThePanelsAtOnceOrFadesThemWithTheObjectsSwitchedAtTheMidpoint) {
  const SwitchCase cases[] = {
      {"at once", false, false, 1},
      {"at once, black screen asked", false, true, 1},
      {"faded", true, false, 1},
      {"faded through black", true, true, 1},
      {"faded while the game is paused", true, true, 0},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* close = Panel("Close", true);
    GameObject* open = Panel("Open", false);
    GameObject* enable = Panel("Enable", false);
    GameObject* disable = Panel("Disable", true);
    auto* black = gui::AddImage(canvas, "Black", {gui::Anchor::Stretch, {0, 0}, {0, 0}}, {0, 0, 0, 0});
    black->gameObject().SetActive(false);
    auto& pt = PanelTransition::Of(scene());
    pt.blackScreen = "Black";
    Frame();
    Time::SetTimeScale(c.timeScale);

    pt.ActivateTransition(3, close, open, c.fade, c.blackFade, enable, disable);
    EXPECT_TRUE(open->activeSelf());
    EXPECT_TRUE(TakesInput(open));
    if (c.fade) {
      // Before the midpoint nothing but the alphas move; at it the objects switch and the screen is black.
      int frames = 0;
      float blackBefore = 0;
      while (!enable->activeSelf() && frames < 60) {
        EXPECT_GT(Group(close).alpha, 0.49f);
        EXPECT_FALSE(TakesInput(close)) << "a panel on its way out takes no clicks or keys";
        EXPECT_TRUE(disable->activeSelf());
        if (c.blackFade) {
          EXPECT_TRUE(black->gameObject().activeSelf());
          EXPECT_GE(black->color.a, blackBefore) << "the black screen darkens toward the midpoint";
          blackBefore = black->color.a;
        }
        Frame();
        ++frames;
      }
      EXPECT_GE(frames, 9) << "a speed of 3 takes a sixth of a second to the midpoint";
      EXPECT_LE(frames, 11);
      EXPECT_LE(Group(close).alpha, 0.5f);
      EXPECT_GT(Group(close).alpha, 0.3f);
      EXPECT_FALSE(disable->activeSelf());
      if (c.blackFade) {
        // Full black at the midpoint, and the first step of the way back taken in the same frame.
        EXPECT_NEAR(black->color.a, 0.9f, 1e-4f);
      }
      EXPECT_TRUE(pt.switching());
      int rest = FramesUntil([&] { return !pt.switching(); });
      EXPECT_GE(rest, 9);
      EXPECT_LE(rest, 12);
    }
    EXPECT_FALSE(pt.switching());
    EXPECT_FALSE(close->activeSelf());
    EXPECT_FALSE(TakesInput(close));
    EXPECT_FLOAT_EQ(Group(close).alpha, 0);
    EXPECT_FLOAT_EQ(Group(open).alpha, 1);
    EXPECT_TRUE(enable->activeSelf());
    EXPECT_FALSE(disable->activeSelf());
    EXPECT_FALSE(black->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(black->color.a, 0);
    Time::SetTimeScale(1);
    for (GameObject* o : {close, open, enable, disable, &black->gameObject()}) Destroy(o);
    Frame();
  }
}

TEST_F(UiEffects, ANewSwitchStopsTheRunningOneAndClearsItsBlackScreen) {
  GameObject* a = Panel("A", true);
  GameObject* b = Panel("B", false);
  GameObject* c = Panel("C", false);
  auto* black = gui::AddImage(canvas, "Black", {gui::Anchor::Stretch, {0, 0}, {0, 0}}, {0, 0, 0, 0});
  auto& pt = PanelTransition::Of(scene());
  pt.blackScreen = "Black";
  Frame();
  pt.ActivateTransition(2, a, b, true, true);
  Frames(5);
  float aAlpha = Group(a).alpha;
  ASSERT_GT(aAlpha, 0.5f);
  pt.ActivateTransition(2, b, c, false, false);
  EXPECT_FALSE(pt.switching());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FALSE(black->gameObject().activeSelf()) << "no black screen left over the new panel";
  Frames(60);
  EXPECT_FLOAT_EQ(Group(a).alpha, aAlpha) << "the stopped switch moves nothing more";
  EXPECT_TRUE(a->activeSelf());
}

TEST_F(UiEffects, SingleFadesRunSideBySideAndTakeInputOnlyWhenDone) {
  GameObject* in = Panel("In", false);
  GameObject* out = Panel("Out", true);
  GameObject* still = Panel("Still", false);
  auto& pt = PanelTransition::Of(scene());
  Frame();
  pt.ManualOnlyFadeActivation(2, in, 1, true, true);    // half a second in
  pt.ManualOnlyFadeActivation(4, out, 0, false, true);  // a quarter of a second out
  pt.ManualOnlyFadeActivation(2, still, 0.7f, true, false);
  EXPECT_TRUE(still->activeSelf()) << "without a fade: shown at once, alpha left as it was";
  EXPECT_FLOAT_EQ(Group(still).alpha, 0);
  EXPECT_TRUE(TakesInput(still));
  Frames(6);
  EXPECT_NEAR(Group(in).alpha, 0.2f, 0.04f);
  EXPECT_NEAR(Group(out).alpha, 0.6f, 0.08f);
  EXPECT_FALSE(TakesInput(in));
  Frames(12);
  EXPECT_FALSE(out->activeSelf()) << "faded out and hidden";
  EXPECT_TRUE(in->activeSelf());
  EXPECT_FALSE(TakesInput(in));
  Frames(14);
  EXPECT_FLOAT_EQ(Group(in).alpha, 1);
  EXPECT_TRUE(TakesInput(in));
  // A newer fade of the same panel takes over from the older one.
  pt.ManualOnlyFadeActivation(1, in, 0, true, true);
  Frames(3);
  pt.ManualOnlyFadeActivation(10, in, 1, true, true);
  Frames(10);
  EXPECT_FLOAT_EQ(Group(in).alpha, 1);
  Frames(60);
  EXPECT_FLOAT_EQ(Group(in).alpha, 1);
  EXPECT_TRUE(TakesInput(in));
}

TEST_F(UiEffects, ButtonsRunTheRecordsTheyAreWiredTo) {
  GameObject* menu = Panel("Menu", true);
  GameObject* options = Panel("Options", false);
  GameObject* popup = Panel("Popup", false);
  auto* toOptions = gui::AddButton(menu, "To Options", "Options", {});
  auto* showPopup = gui::AddButton(menu, "Show Popup", "Popup", {});
  auto* pt = scene().CreateObject("Transitions")->AddComponent<PanelTransition>();
  PanelTransition::Transition t;
  t.ActionButton = "To Options";
  t.CloseThisPanel = "Menu";
  t.OpenThisPanel = "Options";
  t.NormalFade = false;
  pt->allPanelTransitions = {t};
  PanelTransition::OnlyFade f;
  f.ActionButton = "Show Popup";
  f.Panel = "Popup";
  f.Fade = false;
  pt->allPanelOnlyFades = {f};
  Frame();
  showPopup->Click();
  EXPECT_TRUE(popup->activeSelf());
  toOptions->Click();
  EXPECT_TRUE(options->activeSelf());
  EXPECT_FALSE(menu->activeSelf());
}

// ---------------------------------------------------------------- PopUpScreen

TEST_F(UiEffects, APopupShownTwiceRestartsFromClearWithTheSecondTexts) {
  GameObject* box = Panel("Popup", false);
  auto* header = gui::AddLabel(box, "Header", "", {});
  auto* details = gui::AddLabel(box, "Details", "", {});
  auto* popup = box->AddComponent<PopUpScreen>();
  popup->headerText = "Header";
  popup->detailsText = "Details";
  Time::SetTimeScale(0);  // popups run on real time
  popup->ActivatePopup(2, "First", "one");
  EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(header->text, "First");
  Frames(30);
  EXPECT_NEAR(Group(box).alpha, 0.5f, 0.05f);
  popup->ActivatePopup(2, "Second", "two");
  EXPECT_FLOAT_EQ(Group(box).alpha, 0);
  EXPECT_EQ(header->text, "Second");
  EXPECT_EQ(details->text, "two");
  Frames(61);
  EXPECT_FLOAT_EQ(Group(box).alpha, 1);
  Frames(100);  // into the two seconds' hold
  EXPECT_FLOAT_EQ(Group(box).alpha, 1);
  EXPECT_GE(FramesUntil([&] { return Group(box).alpha == 0; }), 55);

  popup->ActivatePopup(5);
  EXPECT_EQ(header->text, "Second") << "without texts the popup keeps its own";
  Frames(30);
  box->SetActive(false);
  EXPECT_FLOAT_EQ(Group(box).alpha, 0) << "hiding resets the alpha";
}

// ---------------------------------------------------------------- ButtonController

TEST_F(UiEffects, ButtonsShrinkAndGrowBackOnRealTimeUnlessLocked) {
  struct Case {
    const char* name;
    bool normalClick, locked;
  };
  const Case cases[] = {
      {"click", true, false},
      {"click, locked", true, true},
      {"hold", false, false},
      {"hold, locked", false, true},
  };
  Time::SetTimeScale(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* button = gui::AddButton(canvas, "Button", "Go", {gui::Anchor::Center, {0, 0}, {200, 80}});
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    auto* bc = button->gameObject().AddComponent<ButtonController>();
    bc->normalClick = c.normalClick;
    bc->SetIntract(!c.locked);
    EXPECT_EQ(button->interactable, !c.locked) << "a locked button looks disabled";
    Vec2 at = Centre(button);
    Down(at);
    float smallest = button->gameObject().localScale().x;
    for (int i = 0; i < 6; ++i) {  // held for a tenth of a second
      Move(at);
      smallest = std::min(smallest, button->gameObject().localScale().x);
    }
    Up(at);
    for (int i = 0; i < 20; ++i) {
      Frame();
      smallest = std::min(smallest, button->gameObject().localScale().x);
    }
    if (c.locked) {
      EXPECT_FLOAT_EQ(smallest, 1) << "a locked button keeps its scale";
      EXPECT_EQ(clicks, 0);
    } else {
      EXPECT_LT(smallest, 0.85f);
      EXPECT_GE(smallest, 0.8f - 1e-5f);
      EXPECT_EQ(clicks, 1);
    }
    EXPECT_FLOAT_EQ(button->gameObject().localScale().x, 1) << "back at its scale";
    EXPECT_FLOAT_EQ(button->gameObject().localScale().y, 1);
    Destroy(&button->gameObject());
    Frame();
  }
}

TEST_F(UiEffects, AButtonShownAgainIsBackAtItsScale) {
  auto* button = gui::AddButton(canvas, "Button", "Go", {gui::Anchor::Center, {0, 0}, {200, 80}});
  button->gameObject().SetLocalScale({1.5f, 1.5f});
  auto* bc = button->gameObject().AddComponent<ButtonController>();
  bc->normalClick = false;
  Vec2 at = Centre(button);
  Down(at);
  Frames(3);
  ASSERT_LT(button->gameObject().localScale().x, 1.5f);
  button->gameObject().SetActive(false);
  button->gameObject().SetActive(true);
  EXPECT_EQ(button->gameObject().localScale(), Vec2(1.5f, 1.5f));
}

// ---------------------------------------------------------------- PressingButton

TEST_F(UiEffects, AHoldButtonIsDownWhileHeldByThePointerOrItsKey) {
  struct Case {
    const char* name;
    bool holdButton;
  };
  for (const Case& c : {Case{"hold button", true}, Case{"plain button", false}}) {
    SCOPED_TRACE(c.name);
    gui::Button* button =
        c.holdButton ? gui::AddHoldButton(canvas, "Fire", "Fire", {}) : gui::AddButton(canvas, "Fire", "Fire", {});
    button->hotkey = rf::Key::Confirm;
    auto* pressing = button->gameObject().AddComponent<PressingButton>();
    Vec2 at = Centre(button);
    Down(at);
    EXPECT_TRUE(pressing->PointerDown);
    Move(at);
    EXPECT_TRUE(pressing->PointerDown);
    Up(at);
    EXPECT_FALSE(pressing->PointerDown);
    Key(rf::Key::Confirm, true);
    Key(rf::Key::Confirm, true);
    EXPECT_TRUE(pressing->PointerDown) << "Confirm held";
    Key(rf::Key::Confirm, false);
    EXPECT_FALSE(pressing->PointerDown);
    Destroy(&button->gameObject());
    Frame();
  }
}

// ---------------------------------------------------------------- UIShaker

TEST_F(UiEffects, TheShakerJittersWithinItsStrengthOnGameTime) {
  auto* label = gui::AddLabel(canvas, "Combo", "x3", {gui::Anchor::Center, {100, 50}, {80, 40}});
  auto* shaker = label->gameObject().AddComponent<UIShaker>();
  auto* rt = label->rectTransform();
  const Vec2 home = rt->anchoredPosition;
  struct Case {
    float multiplier;
    float reach;  // maxShakeIntensity x clamp(multiplier, 0, 5) / 5
  };
  const Case cases[] = {{0, 0}, {2.5f, 10}, {5, 20}, {50, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    shaker->SetShakeMultiplier(c.multiplier);
    float farthest = 0;
    std::vector<Vec2> seen;
    for (int i = 0; i < 120; ++i) {
      Frame();
      Vec2 d = rt->anchoredPosition - home;
      farthest = std::max({farthest, std::fabs(d.x), std::fabs(d.y)});
      seen.push_back(rt->anchoredPosition);
    }
    EXPECT_LE(farthest, c.reach + 1e-3f);
    if (c.reach > 0) {
      EXPECT_GT(farthest, c.reach * 0.1f) << "it does move";
    } else {
      EXPECT_EQ(rt->anchoredPosition, home);
    }
  }
  Time::SetTimeScale(0);
  Vec2 frozen = rt->anchoredPosition;
  Frames(30);
  EXPECT_EQ(rt->anchoredPosition, frozen) << "the jitter runs on game time";
}

TEST_F(UiEffects, APunchGrowsAndShrinksBackAndAPunchWhileOneRunsStartsOverFromRest) {
  auto* label = gui::AddLabel(canvas, "Score", "100", {});
  auto* shaker = label->gameObject().AddComponent<UIShaker>();
  shaker->shakeMultiplier = 0;
  GameObject& o = label->gameObject();
  Frame();
  shaker->PunchScale();
  Frames(9);  // 0.15 s: the top of a 0.3 s punch
  EXPECT_NEAR(o.localScale().x, 1.2f, 0.03f);
  shaker->PunchScale();
  EXPECT_FLOAT_EQ(o.localScale().x, 1) << "restarted from the rest scale";
  Frames(4);
  EXPECT_GT(o.localScale().x, 1.05f);
  EXPECT_LT(o.localScale().x, 1.15f);
  Time::SetTimeScale(0);
  float held = o.localScale().x;
  Frames(2);
  held = o.localScale().x;
  Frames(30);
  EXPECT_FLOAT_EQ(o.localScale().x, held) << "the punch runs on game time";
  Time::SetTimeScale(1);
  Frames(30);
  EXPECT_EQ(o.localScale(), Vec2(1, 1));
}

// ---------------------------------------------------------------- AcceptionPanel, DisableTimer, ScrollBarReset

TEST_F(UiEffects, TheConfirmationPanelRunsTheActionOfTheButtonPressed) {
  GameObject* panel = Panel("Sure", true);
  auto* yes = gui::AddButton(panel, "Yes", "Yes", {});
  auto* no = gui::AddButton(panel, "No", "No", {});
  auto* ap = panel->AddComponent<AcceptionPanel>();
  ap->acceptBtn = "Yes";
  ap->cancelBtn = "No";
  std::vector<std::string> done;
  ap->Acception([&] { done.push_back("bought"); }, [&] { done.push_back("kept"); });
  yes->Click();
  no->Click();
  ap->Acception([&] { done.push_back("sold"); }, nullptr);
  Frame();
  yes->Click();
  no->Click();
  EXPECT_EQ(done, (std::vector<std::string>{"bought", "kept", "sold"}));
}

TEST_F(UiEffects, AnObjectWithADisableTimerHidesItselfOnRealTimeEachTimeItIsShown) {
  GameObject* note = Panel("Note", false);
  note->AddComponent<DisableTimer>()->time = 0.5f;
  Time::SetTimeScale(0);
  note->SetActive(true);
  Frames(20);
  note->SetActive(false);
  note->SetActive(true);  // shown again: the half second starts over
  Frames(25);
  EXPECT_TRUE(note->activeSelf());
  EXPECT_GE(FramesUntil([&] { return !note->activeSelf(); }, 30), 3);
  EXPECT_FALSE(note->activeSelf());
}

TEST_F(UiEffects, AScrollListOpensAtTheTopEachTimeItIsShown) {
  GameObject* panel = Panel("Collection", true);
  auto* scroll = gui::AddScrollView(panel, "List", {gui::Anchor::Center, {0, 0}, {300, 200}});
  for (int i = 0; i < 20; ++i)
    gui::AddLabel(scroll->contentObject(), "Row " + std::to_string(i), "row", {gui::Anchor::Top, {0, 0}, {280, 40}});
  panel->AddComponent<ScrollBarReset>();
  Time::SetTimeScale(0);
  Layout();
  scroll->SetVerticalNormalizedPosition(0);
  Layout();
  ASSERT_LT(scroll->verticalNormalizedPosition(), 0.5f);
  panel->SetActive(false);
  panel->SetActive(true);
  Frames(2);
  Layout();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

}  // namespace

// ---------------------------------------------------------------- VariableMenu

namespace testing_run {
namespace {

class VariableMenuTest : public RunTest {
 protected:
  void PressF3() {
    engine.input().SetKey(Key::Debug3, true);
    Step();
    engine.input().SetKey(Key::Debug3, false);
    Step();
  }
};

TEST_F(VariableMenuTest, F3OpensThePanelAndConfirmingRetunesTheFirstGunAndThePlayer) {
  MakeRun(false);
  auto* menu = scene().CreateObject("VariableMenu")->AddComponent<VariableMenu>();
  Weapon* gun = scene().FindObjectsOfType<Weapon>(true).front();
  gun->currentDamage = 99;  // an upgrade, dropped when the gun starts again from its tuning
  Step();
  EXPECT_FALSE(menu->isOpen());
  PressF3();
  ASSERT_TRUE(menu->isOpen());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  ASSERT_EQ(VariableMenu::FieldNames().size(), 16u);
  for (const std::string& name : VariableMenu::FieldNames()) ASSERT_NE(menu->Field(name), nullptr) << name;
  EXPECT_FLOAT_EQ(std::stof(menu->Field("initFireRate")->text()), gun->initFireRate) << "filled from the gun";

  menu->Field("initDamage")->SetText("12.5");
  menu->Field("initMagazineSize")->SetText("30");
  menu->Field("initFireRate")->SetText("not a number");
  menu->Field("initReloadTime")->SetText("-4");  // kept to the field's range
  menu->Field("walkSpeed")->SetText("1.25");
  menu->Field("runSpeed")->SetText("4");
  float fireRate = gun->initFireRate;
  menu->Confirm();
  EXPECT_FALSE(menu->isOpen());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(gun->initDamage, 12.5f);
  EXPECT_FLOAT_EQ(gun->currentDamage, 12.5f);
  EXPECT_EQ(gun->initMagazineSize, 30);
  EXPECT_EQ(gun->currentMagazineSize, 30);
  EXPECT_FLOAT_EQ(gun->initFireRate, fireRate) << "an unreadable field keeps its value";
  EXPECT_FLOAT_EQ(gun->initReloadTime, 0);
  EXPECT_FLOAT_EQ(player->currentWalkSpeed, 1.25f);
  EXPECT_FLOAT_EQ(player->currentRunSpeed, 4);

  PressF3();
  EXPECT_TRUE(menu->isOpen());
  EXPECT_EQ(menu->Field("initDamage")->text(), "12.5") << "filled from the gun as it is now";
  menu->Field("initDamage")->SetText("1");
  PressF3();
  EXPECT_FALSE(menu->isOpen()) << "F3 again closes it without applying";
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(gun->initDamage, 12.5f);
}

}  // namespace
}  // namespace testing_run
}  // namespace rf
