/*
 * Reads balances and the shortage colour through the core's services, with a plain fallback for
 * each when the service is absent.
 */
#include "screens/heroes/balances.h"

#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "economy/shop/i_shop.h"

namespace Korvex::HeroScreens {

using Studio::Core::CoreManager;

int HeldItems(int type, int hashID) {
    const auto* database = CoreManager::DB();
    const auto currency = database ? database->Get<Studio::Data::Database::CurrencyData>() : nullptr;
    // Without a record the player counts as holding nothing, so any positive cost is short.
    return currency ? currency->GetCurrencyDecrypted(type, hashID) : 0;
}

Engine::Color InsufficientColour() {
    const auto* shop = CoreManager::Shop();
    // A light red stands in while there is no shop.
    return shop ? shop->InsufficientCurrencyColor() : Engine::Color(1, 0.3f, 0.3f, 1);
}

}  // namespace Korvex::HeroScreens
