/*
 * Fills one offer row and switches it between its buyable, locked, sold and unavailable faces.
 * Each entry point that touches widgets calls Wire first, so a row works as soon as it is created.
 * Setup resets the row, so ShowSold and ShowUnavailable have to come after it.
 */
#include "meta/rest_shop_item_holder.h"

#include "common/texts.h"
#include "meta/rest_shop_icon.h"
#include "platform/gui_widgets.h"
#include "platform/tuning.h"
#include "platform/widget_finder.h"

namespace rf {

void RestShopItemHolder::Tune(Tuner& t) {
  t("icon", icon)("nameText", nameText)("descriptionText", descriptionText)("priceText", priceText)("buyBtn", buyBtn)(
      "saledIcon", saledIcon)("unlockObj", unlockObj)("lockObj", lockObj)("lockText", lockText);
}

void RestShopItemHolder::Wire() {
  // Later calls return here; a failed lookup throws before wired_ is set.
  if (wired_) return;
  WidgetFinder find(gameObject(), kTemplate);
  icon_ = find.Widget<RestShopIconView>("icon", icon);
  name_ = find.Widget<gui::Label>("nameText", nameText);
  description_ = find.Widget<gui::Label>("descriptionText", descriptionText);
  price_ = find.Widget<gui::Label>("priceText", priceText);
  buy_ = find.Widget<gui::Button>("buyBtn", buyBtn);
  sold_mark_ = find.Object("saledIcon", saledIcon);
  unlock_ = find.Object("unlockObj", unlockObj);
  lock_ = find.Object("lockObj", lockObj);
  lockText_ = find.Widget<gui::Label>("lockText", lockText);
  find.ThrowIfMissing();
  wired_ = true;
}

gui::Button* RestShopItemHolder::GetButton() {
  Wire();
  return buy_.get();
}

void RestShopItemHolder::Setup(const std::string& iconName, const std::string& name, const std::string& description,
                               int price, bool locked, int levelNeed) {
  Wire();
  locked_ = locked;
  sold_ = false;
  icon_->iconName = iconName;
  name_->text = name;
  description_->text = description;
  price_->text = std::to_string(price);
  // Undoes what ShowSold hides, so a row can be set up again.
  price_->gameObject().SetActive(true);
  sold_mark_->SetActive(false);
  unlock_->SetActive(!locked);
  lock_->SetActive(locked);
  texts::Format(lockText_->text, texts::Get("rest.item.shop_level"), {std::to_string(levelNeed)});
  // The locked face covers the button, and the button itself takes no press.
  buy_->interactable = !locked;
}

void RestShopItemHolder::ShowSold() {
  Wire();
  // The shop reads this mark through sold() to refuse a second purchase, even from a question
  // opened earlier.
  sold_ = true;
  sold_mark_->SetActive(true);
  price_->gameObject().SetActive(false);
  buy_->interactable = false;
}

void RestShopItemHolder::ShowUnavailable() {
  Wire();
  // Replaces the price text and leaves sold_ and locked_ as they were, so the shop's own delivery
  // check must refuse the purchase.
  price_->text = texts::Get("rest.item.unavailable");
  buy_->interactable = false;
}

}  // namespace rf
