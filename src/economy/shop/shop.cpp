#include "economy/shop/shop.h"

#include "data/save/rolls/game_rollable_managers.h"
#include "engine/reflect/type.h"

namespace Korvex::Economy {

void Shop::Describe(Engine::Type<Shop>& type) {
    type.Extends<Studio::Shop::ShopBase>();
    type.Field("InsufficientCurrencyColor", &Shop::InsufficientCurrencyColor_);
}

Engine::Task<> Shop::InitialiseAsync() {
    if (auto* daily = ShopDailyItemsRollableManager::Instance()) co_await daily->InitialisedWaitHandle.WaitAsync();
    co_await ShopBase::InitialiseAsync();
    co_await RefreshBundleDataAsync();
}

}  // namespace Korvex::Economy
