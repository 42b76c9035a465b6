#pragma once
// The real "GamePlay" scene with its rest shop, on a catalogue of a chapter
// of short quiet stages (no enemies come; each ends after a second), and
// helpers to reach the shop, read its rows and drive it with the mouse and
// the keys.
#include <gtest/gtest.h>

#include <string>

#include "../ui/run_menus_fixture.h"
#include "meta/rest_shop.h"
#include "meta/rest_shop_item_holder.h"
#include "platform/gui.h"
#include "platform/gui_focus.h"
#include "support/mouse_click.h"

namespace rf::testing_shop {

class RestShopTest : public testing_menus::RunMenusTest {
 protected:
  // The rows, in the shop's order.
  enum Row { kHeal, kAttacker, kGun, kHealer, kMemoricall, kLauncher, kCard, kDefender };

  void SetUp() override {
    RunMenusTest::SetUp();
    UseShortStages(3, 1);
    // The player has seen the rest shop's pages; the test of the pages says otherwise.
    PlayerPrefs::SetInt(prefs::kRestShopTutorialPassed, 1);
  }

  // One chapter of `stages` stages of a second each, priced `multiplier`
  // times; the endless pools too, with `pricePerStage` percent a stage.
  void UseShortStages(int stages, float multiplier, float pricePerStage = 0) {
    std::string list;
    for (int i = 0; i < stages; ++i) {
      if (i) list += ",";
      list += R"({"name": "s)" + std::to_string(i) + R"(", "RestShopPriceMultiplier": )" + std::to_string(multiplier) +
              R"(, "SpawnArrangments": [ {"name": "a", "Duration": 1, "ActiveEnemies": []} ]})";
    }
    std::string pool = "[" + list + "]";
    std::string json = R"({"Chapters": [ {"name": "Chapter 1", "PersianName": "x", "stages": [)" + list +
                       R"(]} ], "InfinityWarSection": {"PricePerStage": )" + std::to_string(pricePerStage) +
                       R"(, "EasyStages": )" + pool + R"(, "NormalStages": )" + pool + R"(, "HardStages": )" + pool +
                       R"(, "NightmareStages": )" + pool + "}}";
    ChapterManager::SetInstance(
        ChapterManager::FromJson(Content::Value::Parse(content_.TakeTexts(json)), "test chapters"));
  }

  RestShop& shop() { return *scene().FindObjectOfType<RestShop>(true); }
  // Plays on until the shop is open; false when it never opens.
  bool ReachShop() {
    return StepUntil([&] { return shop().IsOpen(); }, 60 * 12);
  }
  RestShopItemHolder& RowAt(Row r) { return *shop().Row(r); }
  gui::Button& BuyButton(Row r) { return *RowAt(r).GetButton(); }
  std::string PriceText(Row r) {
    GameObject* o = RowAt(r).gameObject().Find("Buy Button/Price");
    return o ? o->GetComponent<gui::Label>()->text : "<no price>";
  }
  bool Asking() { return shop().IsAsking(); }
  int Carried() { return gm().UnsafeCrystals(); }

  // The mouse pressed and let go over the middle of the widget on `o`, a frame each.
  void MouseClick(GameObject* o) { testing_support::MouseClick(engine, o); }

  void MouseClick(const std::string& name) { MouseClick(Object(name)); }
  // Tab until `target` has the key focus (at most one lap of the screen); false when it never does.
  bool TabTo(gui::Widget* target) {
    for (int i = 0; i < 40; ++i) {
      if (gui::KeyFocus(engine) == target) return true;
      Press(Key::FocusNext);
    }
    return gui::KeyFocus(engine) == target;
  }
  gui::Button* Named(const std::string& name) {
    GameObject* o = Object(name);
    return o ? o->GetComponent<gui::Button>() : nullptr;
  }
  // Continue, answering yes, by the mouse.
  void Continue() {
    MouseClick("Next Stage Button");
    MouseClick("Rest Shop Yes");
  }
};

}  // namespace rf::testing_shop
