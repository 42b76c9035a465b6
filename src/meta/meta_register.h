#pragma once
namespace rf {
// Registers the meta layer's components: the rest shop, its rows and icons, the shop drone.
void RegisterMeta();
}  // namespace rf
