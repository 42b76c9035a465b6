// The player's item manager in a real run: what the HUD offers while holders
// overlap the collector, the get and change panels, the first-time
// dialogues, the final memoricall and the scroll panel.
#include "loadout/player_item_manager.h"

#include <gtest/gtest.h>

#include "loadout/memorical_ui_holder.h"
#include "loadout_fixture.h"
#include "platform/audio.h"
#include "platform/gui_widgets.h"
#include "run/game_manager.h"
#include "weapons/scroll_holder.h"
#include "weapons/weapon.h"

namespace rf::testing_loadout {

// What the test's end portal is made of: one per portal opened.
class PortalMark : public Component {
  RF_COMPONENT(PortalMark)
};

namespace {

// Two holders of one kind in range: the last entered is offered; leaving it
// offers the earlier one again; taking the offered one offers the earlier.
struct OverlapCase {
  // Only a label for failure messages; the two flags below decide what the test does.
  const char* kind;
  bool guns;
  bool leave;  // leave the later one (else take it)
};

// Joins the loadout fixture with a parameter, so each case starts from a run of its own.
class Overlap : public LoadoutTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(Overlap, TheLastEnteredIsOfferedAndTheEarlierComesBack) {
  const OverlapCase& c = GetParam();
  StartRun();
  PlayerItemManager& m = items();
  LyingPickup *first, *second;
  // The manager keeps the offered gun and the offered memoricall in separate fields. Casting both
  // to LyingPickup lets one set of checks serve both kinds.
  auto offered = [&]() -> LyingPickup* {
    return c.guns ? static_cast<LyingPickup*>(m.weaponHolder) : static_cast<LyingPickup*>(m.memoricallHolder);
  };
  auto shown = [&] { return c.guns ? m.changeWeaponBtnShown() : m.getMemoricallBtnShown(); };
  if (c.guns) {
    first = GunHolder();
    second = GunHolder();
  } else {
    first = MemoHolder(Memo("a"));
    second = MemoHolder(Memo("b"));
  }
  // The trigger calls are made by hand, so the order of entering is certain: first, then second.
  first->OnTriggerEnter(collector());
  second->OnTriggerEnter(collector());
  EXPECT_EQ(offered(), second) << c.kind;
  EXPECT_TRUE(shown());
  if (c.leave) {
    second->OnTriggerExit(collector());
  } else if (c.guns) {
    // A gun is taken by one click, while a memoricall needs two steps: the click opens its panel
    // and GetMemoricall accepts it.
    m.OnClickChangeWeapon();
  } else {
    m.OnClickGetMemoricall();
    m.GetMemoricall(m.selectableMemoricall);
  }
  EXPECT_EQ(offered(), first) << c.kind;
  EXPECT_TRUE(shown());
  EXPECT_EQ(Alive(second), c.leave) << "a taken holder shrinks away, a left one stays";
  if (!c.guns) {
    // The memoricall that a panel would accept has to go back together with the holder, or the
    // button would offer one and give the other.
    EXPECT_EQ(m.selectableMemoricall, Memo("a"));
  }
  // Nothing else is in range now, so the offer must end up null and the button hidden.
  first->OnTriggerExit(collector());
  EXPECT_FALSE(shown());
  EXPECT_EQ(offered(), nullptr);
}

// The four cases are every pairing of the two flags.
INSTANTIATE_TEST_SUITE_P(Holders, Overlap,
                         ::testing::Values(OverlapCase{"gun, left", true, true}, OverlapCase{"gun, taken", true, false},
                                           OverlapCase{"memoricall, left", false, true},
                                           OverlapCase{"memoricall, taken", false, false}));

// Three memoricalls fill the unlocked slots, so accepting a fourth can't simply add it.
TEST_F(LoadoutTest, FullSlotsOpenTheChangePanelAndClosingKeepsEverything) {
  StartRun();
  PlayerItemManager& m = items();
  for (const char* id : {"a", "b", "c"}) Take(Memo(id));
  ASSERT_EQ(m.memoricalls.size(), 3u);
  MemoricallItemHolder* fourth = MemoHolder(Memo("d"));
  fourth->OnTriggerEnter(collector());
  m.OnClickGetMemoricall();
  EXPECT_TRUE(m.getPanelOpen());
  // With no slot free, accepting closes the get panel and opens the change panel instead. The
  // fourth is not held until a cell is clicked.
  m.GetMemoricall(m.selectableMemoricall);
  EXPECT_FALSE(m.getPanelOpen());
  ASSERT_TRUE(m.changePanelOpen());
  EXPECT_EQ(Time::timeScale(), 0) << "the game stays stopped";
  ASSERT_EQ(m.changingCells.size(), 5u);
  // The panel shows five cells. Cells 0 to 2 carry the held memoricalls in slot order and can be
  // swapped; cells 3 and 4 are locked.
  for (int i = 0; i < 5; ++i) {
    MemoricalUiHolder& cell = *m.changingCells[i];
    EXPECT_EQ(cell.IsUnlocked, i < 3) << i;
    EXPECT_EQ(cell.changingCondition, i < 3) << i;
    EXPECT_EQ(cell.arrowIconObject->activeSelf(), i < 3) << i;
    EXPECT_EQ(cell.lockIconObject->activeSelf(), i >= 3) << i;
    if (i < 3) {
      EXPECT_EQ(cell.memoricall, m.memoricalls[i]) << i;
    }
  }
  m.changingCells[3]->OnClickBtn();  // locked: nothing
  EXPECT_TRUE(m.changePanelOpen());
  m.CloseChangeMemoricalPanel();
  EXPECT_FALSE(m.changePanelOpen());
  EXPECT_EQ(Time::timeScale(), 1);
  // Order matters as well as content: closing must not shuffle the slots.
  EXPECT_EQ(m.memoricalls, (std::vector<Memoricall*>{Memo("a"), Memo("b"), Memo("c")}));
  EXPECT_TRUE(Alive(fourth)) << "the holder stays in the arena";
  EXPECT_EQ(m.memoricallHolder, fourth) << "and is still offered";
}

TEST_F(LoadoutTest, ReplacingSlotOneStopsTheOldBeforeStartingTheNew) {
  StartRun();
  PlayerItemManager& m = items();
  for (const char* id : {"a", "b", "c"}) Take(Memo(id, true));
  MemoricallItemHolder* fourth = MemoHolder(Memo("d", true));
  fourth->OnTriggerEnter(collector());
  m.OnClickGetMemoricall();
  m.GetMemoricall(m.selectableMemoricall);
  // Drops what was logged while the slots were filled, so the log holds the swap alone: "-" for a
  // stop, "+" for a start.
  MemoLog().clear();
  // Cell 1 is the middle one, so a swap that hit a neighbour or appended at the end would show in
  // the order checked below.
  m.changingCells[1]->OnClickBtn();
  EXPECT_EQ(MemoLog(), (std::vector<std::string>{"-" + Memo("b")->MemoricallId, "+" + Memo("d")->MemoricallId}));
  EXPECT_EQ(m.memoricalls, (std::vector<Memoricall*>{Memo("a"), Memo("d"), Memo("c")}));
  EXPECT_EQ(m.unlockedMemoricallsUiHolders[0]->memoricall, Memo("a"));
  EXPECT_EQ(m.unlockedMemoricallsUiHolders[1]->memoricall, Memo("d"));
  EXPECT_EQ(m.unlockedMemoricallsUiHolders[2]->memoricall, Memo("c"));
  EXPECT_FALSE(m.changePanelOpen());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(Alive(fourth)) << "taken";
  EXPECT_TRUE(Memo("b")->HaveMemoricallCollected()) << "a replaced memoricall stays collected";
}

TEST_F(LoadoutTest, TheFirstTryAndTheFirstAcceptancePlayTheirDialoguesOnce) {
  // Zero stands for a dialogue not yet played. Both values turn to 1 in the course of the test.
  PlayerPrefs::SetInt(prefs::kFirstMemoricallTryToGet, 0);
  PlayerPrefs::SetInt(prefs::kFirstMemoricallAquired, 0);
  StartRun();
  WithoutTheGamesDialogueBox();
  // The held dialogue records its lines and ends only when Finish is called, so the state in
  // between can be checked.
  auto* dialogue = scene().CreateObject("Dialogue")->AddComponent<HeldDialogue>();
  PlayerItemManager& m = items();
  m.firstMemoricallTryToGetDialogs = {"try"};
  m.firstMemoricallGotDialogs = {"got"};
  MemoricallItemHolder* h = MemoHolder(Memo("a"));
  h->OnTriggerEnter(collector());
  m.OnClickGetMemoricall();
  ASSERT_EQ(dialogue->played.size(), 1u);
  EXPECT_EQ(dialogue->played[0], std::vector<std::string>{"try"});
  EXPECT_FALSE(m.getPanelOpen()) << "the panel waits for the dialogue";
  EXPECT_EQ(Time::timeScale(), 0);
  dialogue->Finish();
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kFirstMemoricallTryToGet), 1);
  EXPECT_TRUE(m.getPanelOpen()) << "then it opens";
  // Accepting starts the second dialogue, and time runs again only after that one has finished.
  m.GetMemoricall(m.selectableMemoricall);
  ASSERT_EQ(dialogue->played.size(), 2u);
  EXPECT_EQ(dialogue->played[1], std::vector<std::string>{"got"});
  dialogue->Finish();
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kFirstMemoricallAquired), 1);
  EXPECT_EQ(Time::timeScale(), 1);
  // A second memoricall goes the whole way again, now with both values at 1, so the count of
  // dialogues must stay at two.
  Take(Memo("b"));
  EXPECT_EQ(dialogue->played.size(), 2u) << "neither dialogue again";
  EXPECT_EQ(m.memoricalls.size(), 2u);
}

// With nobody to play the lines no finish will ever be reported, so the panel must open and the
// try be recorded within the click itself.
TEST_F(LoadoutTest, WithoutADialoguePlayerTheFirstTryGoesStraightOn) {
  PlayerPrefs::SetInt(prefs::kFirstMemoricallTryToGet, 0);
  StartRun();
  WithoutTheGamesDialogueBox();
  MemoHolder(Memo("a"))->OnTriggerEnter(collector());
  items().OnClickGetMemoricall();
  EXPECT_TRUE(items().getPanelOpen());
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kFirstMemoricallTryToGet), 1);
}

TEST_F(LoadoutTest, TheFinalMemoricallIsAcceptedOnce) {
  StartRun();
  // The template names PortalMark by its type, so the type is registered before a portal can be
  // made from it.
  Components::Register<PortalMark>();
  Templates::Register("Test Portal",
                      Content::Value::Parse(R"({"name": "Test Portal", "components": [{"type": "PortalMark"}]})"),
                      "test portal");
  scene().FindObjectOfType<GameManager>(true)->endPortal = "Test Portal";
  Memoricall* final = Memo("final", true);
  final->FinalChpterMemoricall = true;
  PlayerItemManager& m = items();
  MemoricallItemHolder* h = MemoHolder(final);
  // An ordinary holder lasts 30 s at normal durability, so 60 s is twice that.
  Seconds(60);
  EXPECT_TRUE(Alive(h)) << "a final memoricall never expires";
  h->OnTriggerEnter(collector());
  ASSERT_TRUE(m.getPanelOpen()) << "its panel opens on contact";
  EXPECT_FALSE(scene().Find("Release Button", true)->activeSelf()) << "it cannot be declined";
  gui::Button* accept = scene().Find("Accept Button", true)->GetComponent<gui::Button>();

  // Three acceptances follow with no frame between them: two clicks and one direct call, which
  // doesn't pass through the button. One portal and one start in the log show that the later ones
  // did nothing.
  accept->Click();
  accept->Click();  // the same frame
  m.GetMemoricall(final);
  EXPECT_EQ(scene().FindObjectsOfType<PortalMark>(true).size(), 1u) << "one portal";
  EXPECT_EQ(MemoLog(), std::vector<std::string>{"+" + final->MemoricallId});
  EXPECT_TRUE(m.memoricalls.empty()) << "it takes no slot";
  EXPECT_FALSE(Alive(h));
  EXPECT_EQ(Time::timeScale(), 1);
  // Takes the final mark off again, so the memoricall isn't left final after the test.
  final->FinalChpterMemoricall = false;
}

TEST_F(LoadoutTest, AHeldMemoricallOpensNoPanelAndTheNoticeShowsItsTime) {
  StartRun();
  PlayerItemManager& m = items();
  Take(Memo("a"));
  // A second holder with the same memoricall can lie in the arena, but a held one can't be taken
  // twice: the click shows a notice instead of the panel.
  MemoricallItemHolder* again = MemoHolder(Memo("a"));
  again->OnTriggerEnter(collector());
  m.OnClickGetMemoricall();
  EXPECT_FALSE(m.getPanelOpen());
  EXPECT_TRUE(m.aquiredErrorShown());
  EXPECT_TRUE(scene().Find("Aquired Error", true)->activeSelf());
  // The notice lasts about 2 s: still up at 1.9 s, gone at 2.1 s. Both the manager's flag and the
  // object on screen are checked.
  Seconds(1.9);
  EXPECT_TRUE(m.aquiredErrorShown());
  Seconds(0.2);
  EXPECT_FALSE(m.aquiredErrorShown());
  EXPECT_FALSE(scene().Find("Aquired Error", true)->activeSelf());
}

TEST_F(LoadoutTest, APanelStopsTimeAndLeavingItRunsTimeAgain) {
  StartRun();
  PlayerItemManager& m = items();
  MemoHolder(Memo("a"))->OnTriggerEnter(collector());
  m.OnClickGetMemoricall();
  EXPECT_EQ(Time::timeScale(), 0);
  // Time is stopped here, so a fade or pitch change that ran on game time would never get anywhere
  // during these frames.
  Step(20);
  Seconds(0.5);  // the pitch moves on real time
  EXPECT_NEAR(AudioPlayer::musicPitch(), scene().FindObjectOfType<GameManager>(true)->GetMenuMusicPitch(), 1e-3);
  // The second argument finds inactive objects too, and the pointer is kept to check the menu
  // again once it has faded out.
  GameObject* menu = scene().Find("Get Memoricall Menu", true);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_EQ(menu->GetComponent<gui::CanvasGroup>()->alpha, 1) << "faded in on real time";
  EXPECT_EQ(menu->Find("Name")->GetComponent<gui::Label>()->text, Memo("a")->memoricallName);
  m.OnclickReleaseMemoricall();
  EXPECT_EQ(Time::timeScale(), 1);
  // The fade and the pitch need time to run back as well, so the menu is checked only after them.
  Step(20);
  Seconds(0.5);
  EXPECT_NEAR(AudioPlayer::musicPitch(), 1, 1e-3);
  EXPECT_FALSE(menu->activeSelf()) << "faded out";
  EXPECT_TRUE(m.memoricalls.empty());
  EXPECT_EQ(m.memoricallHolder->GetMemoricall(), Memo("a")) << "released: it can be taken later";
}

TEST_F(LoadoutTest, AScrollIsReadInItsPanel) {
  StartRun();
  PlayerItemManager& m = items();
  // The second field comes out as the panel's header and the third as its text.
  Scroll scroll{"S1", "First page", "Once upon a time"};
  auto* holder = Templates::Instantiate("Scroll Holder", {40, 40}, 0, nullptr, &scene())->GetComponent<ScrollHolder>();
  // The scroll is set before the contact, because the contact opens the panel with it at once.
  holder->SetScroll(scroll);
  holder->OnTriggerEnter(collector());
  EXPECT_TRUE(m.scrollPanelOpen());
  EXPECT_EQ(m.scrollHeader(), "First page");
  EXPECT_EQ(Time::timeScale(), 0);
  Step(20);
  GameObject* menu = scene().Find("Scroll Menu", true);
  EXPECT_EQ(menu->Find("Text")->GetComponent<gui::Label>()->text, "Once upon a time");
  menu->Find("Close Button")->GetComponent<gui::Button>()->Click();
  EXPECT_FALSE(m.scrollPanelOpen());
  EXPECT_EQ(Time::timeScale(), 1);
}

// The panels take the keys and the gamepad: Confirm clicks the focused
// button (accept, the get panel's first), Back leaves a panel.
TEST_F(LoadoutTest, ThePanelsWorkWithTheKeys) {
  StartRun();
  PlayerItemManager& m = items();
  MemoHolder(Memo("a"))->OnTriggerEnter(collector());
  m.OnClickGetMemoricall();
  // Twenty frames, a third of a second, pass between each opening or closing and the next key.
  Step(20);
  Press(Key::Back);
  EXPECT_FALSE(m.getPanelOpen()) << "Back releases";
  EXPECT_EQ(Time::timeScale(), 1);
  Step(20);
  // Back only released the offer and the holder is still in range, so the same memoricall can be
  // opened again and accepted with Confirm.
  m.OnClickGetMemoricall();
  Step(20);
  Press(Key::Confirm);
  EXPECT_EQ(m.memoricalls, std::vector<Memoricall*>{Memo("a")}) << "Confirm accepts";
  EXPECT_FALSE(m.getPanelOpen());
  Step(20);
  // Handed straight to the manager without a holder, since only the panel's answer to Back matters
  // here.
  m.OnGetScroll(Scroll{"S2", "Page", "Text"});
  Step(20);
  Press(Key::Back);
  EXPECT_FALSE(m.scrollPanelOpen());
}

// The run controller places holders from the templates the scene names: a
// gun holder that offers a gun other than the one in hand, a memoricall
// holder with a drawn offer.
TEST_F(LoadoutTest, TheRunControllerPlacesHolders) {
  // With a single memoricall in the chapter, the drawn offer can be known beforehand.
  UseChapter({"spawned-memo"});
  StartRun();
  GameManager& gm = *scene().FindObjectOfType<GameManager>(true);
  gm.SpawnNewGun(30, 30);
  gm.SpawnNewMemoricall(32, 30);
  Step(3);
  auto guns = scene().FindObjectsOfType<WeaponHolderItem>(true);
  auto memos = scene().FindObjectsOfType<MemoricallItemHolder>(true);
  // Asserted and not just expected, since the lines below index the first of each list.
  ASSERT_EQ(guns.size(), 1u);
  ASSERT_EQ(memos.size(), 1u);
  EXPECT_TRUE(guns[0]->onlyNewWeapon);
  // The gun is drawn, so the test can't name it; it can only rule out the one in hand.
  EXPECT_NE(guns[0]->weaponId, player().weapon->WeaponID);
  EXPECT_EQ(memos[0]->GetMemoricall(), Memoricalls::Get("spawned-memo"));
}

}  // namespace
}  // namespace rf::testing_loadout
