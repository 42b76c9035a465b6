#pragma once
// One offer row of the rest shop: the offer's picture, name, description
// and price, its buy button, the "sold" mark, and one of two faces: the
// unlocked face, or the locked face that covers the buy button of an offer
// the shop's level does not reach yet. Made from the template "Rest Shop
// Item Holder"; the parts are found below the row by the paths in its
// tuning values.
#include <string>

#include "platform/handle.h"
#include "platform/object.h"

namespace rf {

class RestShopIconView;
namespace gui {
class Button;
class Label;
}  // namespace gui

class RestShopItemHolder : public Component {
  RF_COMPONENT(RestShopItemHolder)
 public:
  static constexpr const char* kTemplate = "Rest Shop Item Holder";

  // ---- Tuning values: objects below the row, by path.
  std::string icon = "Icon";  // a RestShopIconView
  std::string nameText = "Name";
  std::string descriptionText = "Description";
  std::string priceText = "Buy Button/Price";
  std::string buyBtn = "Buy Button";
  std::string saledIcon = "Sold";
  std::string unlockObj = "Unlocked Face";
  std::string lockObj = "Locked Face";
  std::string lockText = "Locked Face/Text";

  void Tune(Tuner& t) override;

  // Fills the row: picture, texts, price, and the locked face when
  // `locked` (its text tells the shop level needed).
  void Setup(const std::string& iconName, const std::string& name, const std::string& description, int price,
             bool locked, int levelNeed);
  // The sold look: the mark shown, the price hidden, the button locked.
  void ShowSold();
  // An offer that cannot be delivered now: the button locked, the price replaced by a dash.
  void ShowUnavailable();
  gui::Button* GetButton();
  bool locked() const { return locked_; }
  bool sold() const { return sold_; }

 private:
  void Wire();
  Ref<RestShopIconView> icon_;
  Ref<gui::Label> name_, description_, price_, lockText_;
  Ref<gui::Button> buy_;
  Ref<GameObject> sold_mark_, unlock_, lock_;
  bool wired_ = false, locked_ = false, sold_ = false;
};

}  // namespace rf
