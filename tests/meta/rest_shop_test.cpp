// The rest shop in the real gameplay scene: when it opens and what it
// stops, its prices, buying (with the confirmation, by the mouse and by the
// keys), locked and undeliverable offers, banking once a visit, the growth
// of the crystals carried on, the drones it sends away at the next stage
// end, and the extra card choice that waits for the shop to close.
#include "meta/rest_shop.h"

#include <vector>

#include "loadout/dismissable_drone.h"
#include "loadout/memoricall_item_holder.h"
#include "loadout/weapon_holder_item.h"
#include "meta/shop_drone.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "player/player_level_manager.h"
#include "rest_shop_fixture.h"
#include "run/run_opening.h"

namespace rf::testing_shop {
namespace {

// Follows one whole visit: the greeter marks the stage end, the shop opens after its delay and
// holds the time scale at 0, and continuing undoes the hold and moves the stored stage index from
// 0 to 1. The music pitch is read a second after opening and again a second after closing, so a
// gradual change has time to finish.
TEST_F(RestShopTest, AStageEndOpensTheShopAfterItsDelayWithTheGameStoppedAndTheMusicLowered) {
  StartRun();
  ASSERT_TRUE(StepUntil([&] { return scene().FindObjectOfType<ShopDrone>() != nullptr; }, 60 * 5))
      << "the greeter comes at the stage end";
  // The greeter's first appearance stands for the stage end, so this must be read before stepping
  // on to the shop; the difference is then compared with the shop's own delay, within 0.05.
  double ended = Time::time();
  EXPECT_FALSE(shop().IsOpen());
  ASSERT_TRUE(ReachShop());
  EXPECT_NEAR(Time::time() - ended, shop().startRestMenuDelay, 0.05);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(Shown("Rest Shop Panel"));
  Seconds(1);
  EXPECT_NEAR(AudioPlayer::musicPitch(), 0.9f, 1e-3);
  for (int r = kHeal; r <= kDefender; ++r) EXPECT_NE(shop().Row(r), nullptr) << "row " << r;
  EXPECT_FALSE(Named("Next Stage Button") == nullptr);
  Continue();
  EXPECT_FALSE(shop().IsOpen());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kCurrentStage), 1) << "the next stage started";
  Seconds(1);
  EXPECT_NEAR(AudioPlayer::musicPitch(), 1.0f, 1e-3);
}

// Chapter case: 25 x 1.5 = 37.5, sold at 37, where rounding would give 38. Endless case: 10
// percent for each of 4 stages on top of 1 makes 1.4, and 25 x 1.4 = 35.
TEST_F(RestShopTest, RowsArePricedByTheStageMultiplierDroppingTheFraction) {
  struct Case {
    const char* what;
    bool endless;
    float multiplier, pricePerStage;
    int stageIndex;
    float expectMultiplier;
    int expectPrice;  // of a base price of 25
  };
  for (const Case& c : {Case{"chapter x1.5", false, 1.5f, 0, 0, 1.5f, 37},
                        Case{"endless stage 4 at 10 percent", true, 1, 10, 4, 1.4f, 35}}) {
    SCOPED_TRACE(c.what);
    // The new catalogue replaces the ChapterManager instance, so it has to come before the endless
    // flag, which is set on that instance.
    UseShortStages(3, c.multiplier, c.pricePerStage);
    ChapterManager::Instance().SetInfinityGame(c.endless);
    StartRun();
    shop().weaponSpawn.Price = 25;
    ASSERT_TRUE(ReachShop());
    // The index is written once the shop is open, when no stage is running, and the shop is then
    // started again so that the price and its label come from this stage. Only the endless case
    // depends on it.
    PlayerPrefs::SetInt(prefs::kCurrentStage, c.stageIndex);
    shop().StartRestShop();  // the rows again, at that stage
    EXPECT_FLOAT_EQ(ChapterManager::Instance().GetStagePriceMultyplier(), c.expectMultiplier);
    EXPECT_EQ(shop().RowPrice(kGun), c.expectPrice);
    EXPECT_EQ(PriceText(kGun), std::to_string(c.expectPrice));
    EXPECT_EQ(shop().weaponSpawn.Price, 25) << "the offer keeps its base price";
  }
}

// 5 - 1.5 = 3.5 health is missing, priced at 70, or 20 a point. Paying from 100 crystals leaves
// 30. With nothing missing the price falls to 0 and the row counts as sold rather than free.
TEST_F(RestShopTest, HealingIsPricedByTheHealthMissingAndSoldAtFullHealth) {
  StartRun();
  // Health is lowered before the shop opens because the price is already expected to be in place
  // on opening. The stages bring no enemies, so nothing else changes it.
  player().currentMaxHP = 5;
  player().hp = 1.5f;
  ASSERT_TRUE(ReachShop());
  EXPECT_EQ(shop().healthEmergency.Price, 70);
  EXPECT_FALSE(RowAt(kHeal).sold());
  gm().SetUnsafeCrystals(100);
  MouseClick(&BuyButton(kHeal).gameObject());
  ASSERT_TRUE(Asking());
  MouseClick("Rest Shop Yes");
  EXPECT_FLOAT_EQ(player().hp, 5);
  EXPECT_EQ(Carried(), 30);
  EXPECT_TRUE(RowAt(kHeal).sold());

  // At full health the row is sold from the start.
  Continue();
  ASSERT_TRUE(ReachShop());
  EXPECT_EQ(shop().healthEmergency.Price, 0);
  EXPECT_TRUE(RowAt(kHeal).sold());
  EXPECT_FALSE(BuyButton(kHeal).interactable);
}

// The expected values show halves going to the even number: 25 gives 37.5 and then 38, but 15
// gives 22.5 and then 22, and 3 gives 4.5 and then 4. Plain rounding up or dropping the fraction
// would fail one of them. Endless play leaves 25 as it is.
TEST_F(RestShopTest, ContinuingGrowsTheCarriedCrystalsByHalfInChapterPlayOnly) {
  struct Case {
    bool endless;
    int carried, expect;
  };
  for (const Case& c :
       {Case{false, 25, 38}, Case{false, 15, 22}, Case{false, 3, 4}, Case{false, 0, 0}, Case{true, 25, 25}}) {
    SCOPED_TRACE(std::to_string(c.carried) + (c.endless ? " endless" : " chapter"));
    ChapterManager::Instance().SetInfinityGame(c.endless);
    StartRun();
    ASSERT_TRUE(ReachShop());
    // Set with the shop already open, so the amount that grows is exactly this one, whatever the
    // stage gave.
    gm().SetUnsafeCrystals(c.carried);
    MouseClick("Next Stage Button");
    ASSERT_TRUE(Asking());
    EXPECT_EQ(Carried(), c.carried) << "nothing before the answer";
    MouseClick("Rest Shop Yes");
    EXPECT_EQ(Carried(), c.expect);
  }
}

TEST_F(RestShopTest, BankingIsOncePerVisitAndWhatIsBankedSurvivesDeath) {
  StartRun();
  int before = Banked();
  ASSERT_TRUE(ReachShop());
  gm().SetUnsafeCrystals(40);
  MouseClick("Bank Button");
  ASSERT_TRUE(Asking());
  MouseClick("Rest Shop No");
  EXPECT_EQ(Banked(), before) << "no is no";
  EXPECT_EQ(Carried(), 40);
  MouseClick("Bank Button");
  MouseClick("Rest Shop Yes");
  EXPECT_EQ(Banked(), before + 40);
  EXPECT_EQ(Carried(), 0);
  EXPECT_EQ(shop().bankedInRun, 40);
  EXPECT_FALSE(Named("Bank Button")->interactable) << "once a visit";
  // Whatever is pressed now, nothing more is banked.
  gm().SetUnsafeCrystals(10);
  MouseClick("Bank Button");
  EXPECT_FALSE(Asking());
  // These calls go past the disabled button, so the once-a-visit rule has to be kept by the shop's
  // own operations and not just by the button's state.
  shop().OnClickSaveCrystal();
  shop().SaveCrystals();
  EXPECT_EQ(Banked(), before + 40);
  Continue();
  ASSERT_TRUE(ReachShop());
  EXPECT_TRUE(Named("Bank Button")->interactable) << "the next visit banks again";
  Continue();
  // The player dies carrying crystals: the banked ones stay banked.
  ASSERT_TRUE(DieAndWaitForTheResult());
  // Exactly the 40 from the first visit: the crystals still carried at death, grown by the two
  // continues, add nothing to the bank.
  EXPECT_EQ(Banked(), before + 40);
}

TEST_F(RestShopTest, ALockedRowCannotBeBoughtByAnyInput) {
  StartRun();
  ASSERT_TRUE(ReachShop());
  // The two preconditions of the test: at shop level 0 a row that needs more than 0 is locked. The
  // large purse set next rules out a shortfall as the reason for a refusal.
  ASSERT_EQ(shop().shopLevel, 0);
  ASSERT_GT(shop().upgradeCarts.ShopLevelNeed, 0);
  gm().SetUnsafeCrystals(100000);
  EXPECT_TRUE(RowAt(kCard).locked());
  EXPECT_TRUE(RowAt(kCard).gameObject().Find("Locked Face")->activeSelf());
  EXPECT_FALSE(BuyButton(kCard).interactable);
  // The mouse, a click, the keys, and the shop's own operations.
  MouseClick(&BuyButton(kCard).gameObject());
  BuyButton(kCard).Click();
  EXPECT_FALSE(TabTo(&BuyButton(kCard))) << "the focus never lands on it";
  shop().OnClickBuyItems(shop().upgradeCarts);
  EXPECT_FALSE(Asking());
  // BuyItem is the purchase itself, without the question, so it must check the lock again;
  // otherwise crystals would be spent here.
  shop().BuyItem(shop().upgradeCarts);
  EXPECT_EQ(Carried(), 100000);
  EXPECT_FALSE(RowAt(kCard).sold());

  // From its level on, it is for sale.
  shop().SetShopLevel(shop().upgradeCarts.ShopLevelNeed);
  shop().StartRestShop();
  EXPECT_FALSE(RowAt(kCard).locked());
  EXPECT_TRUE(BuyButton(kCard).interactable);
}

TEST_F(RestShopTest, TooFewCrystalsOrAMissingDroneTemplateSpendNothing) {
  StartRun();
  ASSERT_TRUE(ReachShop());
  // One crystal short, the closest amount that must still be refused.
  gm().SetUnsafeCrystals(shop().RowPrice(kGun) - 1);
  MouseClick(&BuyButton(kGun).gameObject());
  EXPECT_FALSE(Asking()) << "a shortfall asks nothing";
  // A drone whose template is not there: the row is unavailable, and a
  // purchase made anyway spends nothing and says why.
  gm().SetUnsafeCrystals(1000);
  log::SetCapture(true);
  // Lines captured earlier are dropped, so a warning found below comes from the restart of the
  // shop or the purchase.
  log::ClearCaptured();
  shop().attackerDronePrefab = "No Such Drone";
  shop().StartRestShop();
  EXPECT_FALSE(BuyButton(kAttacker).interactable);
  // Called directly because the row's button is disabled. The missing template has to be noticed
  // before any crystals are taken or the drone is marked active.
  shop().BuyItem(shop().emergencyDrone);
  EXPECT_EQ(Carried(), 1000);
  EXPECT_FALSE(shop().AttackerDroneActivated);
  bool warned = false;
  for (const std::string& line : log::Captured())
    if (line.find("No Such Drone") != std::string::npos) warned = true;
  EXPECT_TRUE(warned);
  // Capture is a global switch, so it is turned off again for the tests that follow.
  log::SetCapture(false);
}

// A drone that counts how often it was sent away.
class CountingDrone : public Component, public IDismissableDrone {
  RF_COMPONENT(CountingDrone)
 public:
  // Static, so the count can be read without a pointer to the drone, even after the drone is gone.
  // It also outlives a test and needs a reset at the start of one.
  static inline int dismissed = 0;
  // Only counts and does not remove its object, so a repeated dismissal would show as a 2.
  void DeactivateDrone() override { ++dismissed; }
};

TEST_F(RestShopTest, ABoughtDroneServesOneStageAndIsSentAwayAtItsEndOnce) {
  Templates::Register("Test Launcher Drone", [](GameObject& root) { root.AddComponent<CountingDrone>(); });
  CountingDrone::dismissed = 0;
  StartRun();
  shop().luncherDronePrefab = "Test Launcher Drone";
  // Raised before the shop opens, so that the launcher row is for sale when it does.
  shop().SetShopLevel(3);
  ASSERT_TRUE(ReachShop());
  gm().SetUnsafeCrystals(1000);
  MouseClick(&BuyButton(kLauncher).gameObject());
  MouseClick("Rest Shop Yes");
  ASSERT_TRUE(shop().missleLuncherDroneActivated);
  GameObject* drone = shop().currentLuncherDrone.get();
  ASSERT_NE(drone, nullptr);
  // Only the distance from the player is checked; the direction is left open.
  EXPECT_NEAR(Distance(drone->position(), player().gameObject().position()), shop().droneSpawnRadius, 1e-3);
  Continue();
  EXPECT_EQ(CountingDrone::dismissed, 0) << "it serves through the stage";
  ASSERT_TRUE(ReachShop());
  EXPECT_EQ(CountingDrone::dismissed, 1);
  EXPECT_FALSE(shop().missleLuncherDroneActivated);
  Continue();
  ASSERT_TRUE(ReachShop());
  EXPECT_EQ(CountingDrone::dismissed, 1) << "nothing more to send away";
}

TEST_F(RestShopTest, TheExtraCardChoiceOpensOnlyAfterTheShopCloses) {
  StartRun();
  shop().SetShopLevel(3);
  ASSERT_TRUE(ReachShop());
  gm().SetUnsafeCrystals(1000);
  MouseClick(&BuyButton(kCard).gameObject());
  MouseClick("Rest Shop Yes");
  ASSERT_TRUE(RowAt(kCard).sold());
  auto* levels = scene().FindObjectOfType<PlayerLevelManager>(true);
  ASSERT_NE(levels, nullptr);
  // Gives the card choice ample time to open too early, while the shop holds the game.
  Seconds(3);
  EXPECT_FALSE(levels->IsPanelOpen()) << "not while the shop is open";
  Continue();
  EXPECT_TRUE(StepUntil([&] { return levels->IsPanelOpen(); }, 120));
  EXPECT_FALSE(shop().IsOpen());
}

// Goes through the same purchase three times: confirming the default answer, which is no, then
// Back, then a deliberate yes. Only the last may spend crystals.
TEST_F(RestShopTest, TheKeysBuyAndContinueNoIsTheDefaultAnswer) {
  StartRun();
  ASSERT_TRUE(ReachShop());
  gm().SetUnsafeCrystals(500);
  int price = shop().RowPrice(kMemoricall);
  ASSERT_TRUE(TabTo(&BuyButton(kMemoricall)));
  Press(Key::Confirm);
  ASSERT_TRUE(Asking());
  Step();  // the question's scope takes the keys at the next frame
  EXPECT_EQ(gui::KeyFocus(engine), Named("Rest Shop No"));
  Press(Key::Confirm);
  EXPECT_FALSE(Asking());
  EXPECT_EQ(Carried(), 500);
  // Again, with yes; Back answers an open question with no.
  ASSERT_TRUE(TabTo(&BuyButton(kMemoricall)));
  Press(Key::Confirm);
  Press(Key::Back);
  EXPECT_FALSE(Asking());
  EXPECT_TRUE(shop().IsOpen()) << "Back leaves the shop open";
  ASSERT_TRUE(TabTo(&BuyButton(kMemoricall)));
  Press(Key::Confirm);
  // The focus starts on the no button, so yes has to be reached with Tab before confirming.
  ASSERT_TRUE(TabTo(Named("Rest Shop Yes")));
  Press(Key::Confirm);
  EXPECT_EQ(Carried(), 500 - price);
  EXPECT_TRUE(RowAt(kMemoricall).sold());
  EXPECT_FALSE(BuyButton(kMemoricall).interactable);
  EXPECT_NE(scene().FindObjectOfType<MemoricallItemHolder>(), nullptr);
  ASSERT_TRUE(TabTo(Named("Next Stage Button")));
  Press(Key::Confirm);
  ASSERT_TRUE(TabTo(Named("Rest Shop Yes")));
  Press(Key::Confirm);
  EXPECT_FALSE(shop().IsOpen());
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(RestShopTest, TheMouseBuysAGunHolderBesideThePlayer) {
  StartRun();
  ASSERT_TRUE(ReachShop());
  gm().SetUnsafeCrystals(500);
  int price = shop().RowPrice(kGun);
  MouseClick(&BuyButton(kGun).gameObject());
  ASSERT_TRUE(Asking());
  MouseClick("Rest Shop Yes");
  EXPECT_FALSE(Asking());
  EXPECT_EQ(Carried(), 500 - price);
  auto* holder = scene().FindObjectOfType<WeaponHolderItem>();
  ASSERT_NE(holder, nullptr);
  // The holder lies at the player's position plus the shop's offset; a distance of 0 checks both
  // coordinates at once.
  EXPECT_NEAR(Distance(holder->gameObject().position(), player().gameObject().position() + shop().weaponSpawnPos), 0,
              1e-3);
  // The sold row takes no second purchase.
  MouseClick(&BuyButton(kGun).gameObject());
  EXPECT_FALSE(Asking());
  EXPECT_EQ(Carried(), 500 - price);
}

// Tutorial pages that stay up until the test lets them go.
class HeldTutorial : public Component, public ITutorialManager {
  RF_COMPONENT(HeldTutorial)
 public:
  std::vector<std::string> shown;
  // The continuation of the last StartTutorials call, kept until the test runs it; until then the
  // caller stays waiting.
  Then pending;
  void StartTutorials(const std::string& tutorial, Then then) override {
    shown.push_back(tutorial);
    pending = std::move(then);
  }
  // Runs its continuation at once, so this section never holds up the run.
  void StartAimTypeSection(Then then) override { then(); }
  void FadePanel() override {}
};

TEST_F(RestShopTest, TheFirstShopWaitsForItsTutorialAndLaterOnesShowNone) {
  // Undoes the fixture's set-up, which marks the pages as seen, and does so before the run starts.
  PlayerPrefs::SetInt(prefs::kRestShopTutorialPassed, 0);
  StartRun();
  // The game's own dialogue box and pages make way for the stand-in.
  for (IDialogueManager* box : scene().FindObjectsOfType<IDialogueManager>(true))
    if (auto* c = dynamic_cast<Component*>(box)) Destroy(&c->gameObject());
  // The search is by interface, which is not itself a Component, so the cast is needed to reach
  // the game object that is destroyed.
  for (ITutorialManager* pages : scene().FindObjectsOfType<ITutorialManager>(true))
    if (auto* c = dynamic_cast<Component*>(pages)) Destroy(&c->gameObject());
  Step();
  auto* tutorial = scene().CreateObject("Tutorial")->AddComponent<HeldTutorial>();
  ASSERT_TRUE(StepUntil([&] { return !tutorial->shown.empty(); }, 60 * 6));
  EXPECT_EQ(tutorial->shown, std::vector<std::string>{"restShopTutorial"});
  EXPECT_EQ(Time::timeScale(), 0) << "the pages stop the game";
  Seconds(5);
  EXPECT_FALSE(shop().IsOpen()) << "the shop waits for the pages";
  // Moved into a local before the call, so the callable stays alive even if running it replaces
  // the pending one or destroys the tutorial.
  Then done = std::move(tutorial->pending);
  done();
  EXPECT_EQ(PlayerPrefs::GetInt(prefs::kRestShopTutorialPassed), 1);
  ASSERT_TRUE(ReachShop());
  EXPECT_EQ(Time::timeScale(), 0) << "the shop holds the game after the pages";
  Continue();
  ASSERT_TRUE(ReachShop());
  EXPECT_EQ(tutorial->shown.size(), 1u) << "the pages show once";
}

}  // namespace
}  // namespace rf::testing_shop
