/*
 * Makes the four meta component types known to the component registry in one call, so that
 * templates and scenes can use them.
 */
#include "meta/meta_register.h"

#include "meta/rest_shop.h"
#include "meta/rest_shop_icon.h"
#include "meta/rest_shop_item_holder.h"
#include "meta/shop_drone.h"
#include "platform/templates.h"

namespace rf {

void RegisterMeta() {
  Components::Register<RestShop>();
  Components::Register<RestShopItemHolder>();
  Components::Register<RestShopIconView>();
  Components::Register<ShopDrone>();
}

}  // namespace rf
