// The HUD's widgets follow the values pushed into the Presentor, and the
// level-up cards can be chosen with the mouse and with a finger.
#include <functional>

#include "../player/run_fixture.h"
#include "platform/content.h"
#include "platform/gui_widgets.h"
#include "platform/screen.h"
#include "player/upgrade_ui_holder.h"
#include "ui/card_panel.h"
#include "weapons/gun_icon.h"

namespace rf::testing_run {
namespace {

class HudTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // A fixed screen size keeps the layout, and so the points that are clicked and tapped, the
    // same in every run.
    Screen::SetSize(1280, 720);
  }
  std::vector<gui::Slider*> Segments() {
    std::vector<gui::Slider*> out;
    // InitializeHP can replace the segments, and those being destroyed may still hang under the
    // parent, so they are left out of the count.
    for (GameObject* c : hud->widgets.HpParent->children())
      if (!c->destroying()) out.push_back(c->GetComponent<gui::Slider>());
    return out;
  }
  // Presses and releases the mouse at a screen point, a frame each.
  void Click(Vec2 at) {
    InputState& in = engine.input();
    in.pointerScreen = at;
    in.pointerPresent = true;
    // Pressed is true for one frame and released for the next, like a real click. Released is
    // cleared after the last step so that the caller's next frame does not see it again.
    in.pointerPressed = in.pointerHeld = true;
    Step();
    in.pointerPressed = false;
    in.pointerHeld = false;
    in.pointerReleased = true;
    Step();
    in.pointerReleased = false;
  }
  void Tap(Vec2 at) {
    InputState& in = engine.input();
    // The same id in both frames makes them one finger going down and up. The list is emptied
    // afterwards, or the ended touch would be seen again on the next step.
    in.touches = {Touch{7, at, Touch::Phase::Began}};
    Step();
    in.touches = {Touch{7, at, Touch::Phase::Ended}};
    Step();
    in.touches.clear();
  }
  // The rectangle is known only after layout, so step the engine before asking for the centre of
  // something newly shown.
  Vec2 CenterOf(GameObject& o) { return o.GetComponent<gui::RectTransform>()->screenRect().center(); }
};

TEST_F(HudTest, HealthSegmentsAndTheGlowFollowThePlayersHealth) {
  MakeRun();
  Step();
  ASSERT_EQ(Segments().size(), 3u) << "one segment per point of the player's maximum health";
  // A maximum of 3.5 needs four segments. With 2.5 health the first two are full, the third is at
  // 2.5 - 2 = 0.5 and the fourth is empty.
  hud->InitializeHP(3.5f);
  hud->SetHpCondition(2.5f);
  Step();
  auto segs = Segments();
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_FLOAT_EQ(segs[0]->value(), 1);
  EXPECT_FLOAT_EQ(segs[2]->value(), 0.5f);
  EXPECT_FLOAT_EQ(segs[3]->value(), 0);
  EXPECT_FALSE(hud->widgets.glowScreen->gameObject().activeSelf());
  // This goes through the player instead of the HUD, so it also checks that damage is passed on to
  // the widgets.
  player->GetDamage(2);  // 3 -> 1
  Step();
  EXPECT_TRUE(hud->widgets.glowScreen->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Segments()[0]->value(), 1);
  EXPECT_FLOAT_EQ(Segments()[1]->value(), 0);
}

TEST_F(HudTest, AHudTemplateWithoutAWidgetThePresentorShowsIsAContentError) {
  using Json = Content::Value;
  const std::string path = Content::PathOf("HUD", "templates");
  const Json shipped = Content::Load("HUD", "templates");
  // Returns a reference into the template so that the edit changes it in place. If the name is
  // missing, the failure is recorded and the node itself returned, which keeps the reference
  // valid.
  auto child = [](Json& node, const std::string& name) -> Json& {
    Json& children = node["children"];
    for (std::size_t i = 0; i < children.size(); ++i)
      if (children[i]["name"].AsString() == name) return children[i];
    ADD_FAILURE() << "the HUD template has no child \"" << name << "\"";
    return node;
  };
  // The list `list` without its item `index`.
  auto without = [](const Json& list, std::size_t index) {
    Json out = Json::MakeList();
    for (std::size_t i = 0; i < list.size(); ++i)
      if (i != index) out.Append(list[i]);
    return out;
  };
  // Each edit breaks one thing in the template, and message is the text expected after the file's
  // path in the error.
  struct Case {
    std::function<void(Json&)> edit;
    std::string message;
  };
  const std::size_t first = 0, second = 1;
  const Case cases[] = {
      {[&](Json& j) { child(child(j, "Infinity War"), "Combo")["name"] = "Combos"; },
       "children: no object \"Infinity War/Combo\""},
      {[&](Json& j) { child(child(j, "Gun"), "Gun Name")["components"][second] = Json::Parse(R"({"type": "Image"})"); },
       "children: \"Gun/Gun Name\" has no GunIconView"},
      {[&](Json& j) {
         child(j, "Reload Slider")["components"][first]["sizeDelta"] = Json::MakeList({300, 12});
       },
       "children: \"Reload Slider\": RectTransform.sizeDelta is 300 wide, but the Presentor's reloadSliderWidth is "
       "260"},
      {[&](Json& j) { j["components"] = without(j["components"], 1); }, "components: the canvas has no Presentor"},
  };
  for (const Case& c : cases) {
    // Every case edits a fresh copy, so the faults do not add up and each error has a single
    // cause.
    Json broken = shipped;
    c.edit(broken);
    Templates::Register("HUD", broken, path);
    try {
      BuildHud(scene());
      ADD_FAILURE() << "expected a content error: " << c.message;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(path + ": " + c.message), std::string::npos) << e.what();
    }
  }
  // Registering replaced the template under its name, so the shipped one is put back for whatever
  // builds a HUD next.
  Templates::Register("HUD", shipped, path);
  Step();
  EXPECT_EQ(scene().FindObjectOfType<Presentor>(true), nullptr) << "a broken HUD leaves nothing behind";
}

TEST_F(HudTest, TheReloadZoneSitsWhereTheWindowIsOnTheSlider) {
  MakeRun();
  hud->SetReloadSliderActive(true);
  // The slider runs from 0 to 2 and the window from 0.5 to 1.0, so the zone should cover 0.5 / 2 =
  // 0.25 to 1.0 / 2 = 0.5 of the bar's width. The 0.7 set next lies inside it.
  hud->InitializeReloadSlider(0, 2, 0.5f, 1.0f);
  hud->SetReloadSlider(0.7f, true);
  Step();
  Step();  // laid out with the new anchors
  Rect bar = hud->widgets.reloadSlider->gameObject().GetComponent<gui::RectTransform>()->screenRect();
  Rect zone = hud->widgets.overLoadZone->GetComponent<gui::RectTransform>()->screenRect();
  EXPECT_NEAR((zone.min.x - bar.min.x) / bar.width(), 0.25f, 0.01f);
  EXPECT_NEAR((zone.max.x - bar.min.x) / bar.width(), 0.5f, 0.01f);
  EXPECT_TRUE(hud->widgets.overLoadAlert->activeSelf());
  hud->SetReloadSliderActive(false);
  Step();
  EXPECT_FALSE(hud->widgets.reloadSlider->gameObject().activeSelf());
}

TEST_F(HudTest, TextsAndTheModeAndBossWidgets) {
  MakeRun();
  // 125.7 seconds are 2 minutes and 5.7 seconds. The fraction is dropped and the seconds padded to
  // two digits, giving "2 : 05".
  hud->SetLeftStageTime(125.7f);
  hud->SetupHeatSlider(0, 10, 4, 2, 1.5f);
  levels->GetXP(30);
  Step();
  EXPECT_EQ(hud->widgets.leftStageTimeText->text, "2 : 05");
  EXPECT_EQ(hud->widgets.ComboText->text, "x1.5");
  EXPECT_FLOAT_EQ(hud->widgets.levelSlider->value(), 30);
  EXPECT_EQ(hud->widgets.levelSliderText->text, "0");
  EXPECT_FALSE(hud->widgets.infinityWarGroup->activeSelf()) << "hidden outside the endless mode";
  EXPECT_FALSE(hud->widgets.bossGroup->activeSelf());
  hud->SetInfinityWarWidgetsActive(true);
  hud->BossSliderInitialize(200);
  hud->SetBossName("The Hollow Tree");
  Step();
  EXPECT_EQ(hud->widgets.bossCaption->text, "The Hollow Tree") << "the boss's name over its bar";
  EXPECT_TRUE(hud->widgets.infinityWarGroup->activeSelf());
  EXPECT_TRUE(hud->widgets.bossGroup->activeSelf());
  EXPECT_FLOAT_EQ(hud->widgets.bossSlider->value(), 200);
  EXPECT_FALSE(hud->widgets.currentGunIcon->weaponIcon.empty()) << "the gun in hand, drawn";
}

TEST_F(HudTest, ACardIsChosenWithTheMouseOrAFinger) {
  MakeRun();
  levels->GetXP(100);
  ASSERT_TRUE(StepUntil([&] { return levels->IsPanelOpen(); }, 120));
  Step(2);  // the cards wake and are laid out
  auto cards = levels->GetCards();
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0]->keyLabel->text, "1");
  EXPECT_EQ(cards[0]->titleLabel->text, cards[0]->titleText);
  EXPECT_FALSE(cards[0]->titleText.empty());
  // Taken before the click, because the choice closes the panel and the level is checked after
  // that.
  Upgrade* second = cards[1]->upgrade.get();
  Click(CenterOf(cards[1]->gameObject()));
  EXPECT_FALSE(levels->IsPanelOpen());
  EXPECT_EQ(second->GetCurrentUpgradeLevelNumber(), 1);

  levels->GetXP(125);
  ASSERT_TRUE(StepUntil([&] { return levels->IsPanelOpen(); }, 120));
  Step(2);
  Upgrade* first = levels->GetCards()[0]->upgrade.get();
  // This card may offer the upgrade already raised by the mouse, so the test compares with the
  // level before the tap and not with 1.
  int before = first->GetCurrentUpgradeLevelNumber();
  Tap(CenterOf(levels->GetCards()[0]->gameObject()));
  EXPECT_FALSE(levels->IsPanelOpen());
  EXPECT_EQ(first->GetCurrentUpgradeLevelNumber(), before + 1);
}

TEST_F(HudTest, TheRefreshButtonShowsItsPriceAndRefreshesWhenClicked) {
  MakeRun();
  levels->SetRefreshLevel(2);
  // Opens the menu directly, without earning experience first.
  levels->UpgradeMenuSet();
  Step(2);
  auto* panel = scene().FindObjectOfType<UpgradeCardPanel>(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->refreshBtn->gameObject().activeSelf());
  EXPECT_TRUE(panel->freeText->activeSelf());
  EXPECT_FALSE(panel->priceText->activeSelf());
  // A copy of the old list. Its first pointer is only compared with the new one and never
  // followed, since the refresh may have destroyed that card.
  auto before = levels->GetCards();
  Click(CenterOf(panel->refreshBtn->gameObject()));
  EXPECT_TRUE(levels->refreshed);
  EXPECT_NE(levels->GetCards()[0], before[0]);
  EXPECT_FALSE(panel->refreshBtn->gameObject().activeSelf());
  EXPECT_TRUE(levels->IsPanelOpen()) << "a refresh keeps the panel open";
}

}  // namespace
}  // namespace rf::testing_run
