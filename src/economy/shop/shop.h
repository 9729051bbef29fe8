// The game's shop: the colour of an unaffordable cost, and the order of start-up.
#pragma once

#include "economy/shop/shop_base.h"

namespace Studio::Data::Content {
class ContentBundleData;
}

namespace Studio::Data::Database {
class ActiveBundleData;
}

namespace Korvex::Economy {

class Shop : public Studio::Shop::ShopBase {
public:
    static void Describe(Engine::Type<Shop>& type);

    Engine::Color InsufficientCurrencyColor() const override { return InsufficientCurrencyColor_; }

    /// After the daily store's roll tables, and before the bundle offer.
    Engine::Task<> InitialiseAsync() override;
    /// Offers the bundle of the highest loop that the player has reached, for its own duration from now.
    Engine::Task<> RefreshBundleDataAsync() override;

    /// Starts an offer in `active` when `table` (in table order) has a new one for a player at `mapLoop`; true when it
    /// did. A running offer of the same loop goes on, live, expired or bought.
    static bool ChooseBundleOffer(const std::vector<std::shared_ptr<Studio::Data::Content::ContentBundleData>>& table,
                                  int mapLoop, Studio::Data::Database::ActiveBundleData& active, double now);

private:
    Engine::Color InsufficientCurrencyColor_{1, 0.3f, 0.3f, 1};
};

}  // namespace Korvex::Economy
