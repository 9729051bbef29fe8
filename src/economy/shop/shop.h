// The game's shop: the colour of an unaffordable cost, and the order of start-up.
#pragma once

#include "economy/shop/shop_base.h"

namespace Korvex::Economy {

class Shop : public Studio::Shop::ShopBase {
public:
    static void Describe(Engine::Type<Shop>& type);

    Engine::Color InsufficientCurrencyColor() const override { return InsufficientCurrencyColor_; }

    /// After the daily store's roll tables, and before the bundle offer.
    Engine::Task<> InitialiseAsync() override;
    // TODO: the choice of the bundle offer; until it is built, the shop offers the bundles as the tables list them.
    Engine::Task<> RefreshBundleDataAsync() override { return {}; }

private:
    Engine::Color InsufficientCurrencyColor_{1, 0.3f, 0.3f, 1};
};

}  // namespace Korvex::Economy
