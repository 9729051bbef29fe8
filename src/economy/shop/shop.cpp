/*
 * Orders the shop's start-up and picks the bundle offer. The daily roll tables come first, then
 * the base class lists the items, then the bundle is chosen from the content table, the player's
 * map loop and the offer in the save. The choice itself is a static function of its arguments, so
 * it needs no running services.
 */
#include "economy/shop/shop.h"

#include "core/core_manager.h"
#include "core/time/timer_manager.h"
#include "data/content/records/content_bundle_data.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/map_data.h"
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

Engine::Task<> Shop::RefreshBundleDataAsync() {
    using Studio::Core::CoreManager;
    using Studio::Data::Content::ContentBundleData;
    auto& database = *CoreManager::DB();
    const auto currency = co_await database.Await<Studio::Data::Database::CurrencyData>();
    const auto map = co_await database.Await<Map::MapData>();
    auto& content = CoreManager::Require<Studio::Data::Content::IContentLayer>();
    co_await content.AwaitTable<ContentBundleData>();

    std::vector<std::shared_ptr<ContentBundleData>> table;
    for (const auto& [hashID, ref] : content.GetTableContents<ContentBundleData>())
        if (auto record = ref.Get()) table.push_back(std::move(record));
    ChooseBundleOffer(table, map->LoopIndex.Value(), currency->ActiveBundle, Studio::Core::TimerManager::GetTime());
}

bool Shop::ChooseBundleOffer(const std::vector<std::shared_ptr<Studio::Data::Content::ContentBundleData>>& table,
                             int mapLoop, Studio::Data::Database::ActiveBundleData& active, double now) {
    std::optional<int> offerLoop;
    // Finds the highest loop not above the player's: with records for loops 0, 2 and 5, a player
    // at loop 3 gets 2.
    for (const auto& record : table)
        if (record->LoopIndex <= mapLoop && (!offerLoop || record->LoopIndex > *offerLoop))
            offerLoop = record->LoopIndex;
    // A table with nothing at or below the player's loop has no offer, and the running one stays.
    if (!offerLoop) return false;
    // If several records share that loop, the first in table order is used.
    const auto candidate =
        std::ranges::find_if(table, [&](const auto& record) { return record->LoopIndex == *offerLoop; });
    // A record that is not for sale ends the search; no lower loop is tried instead.
    if (!(*candidate)->AvailableShop) return false;
    // An expiry of 0 means that no offer was started, so a matching loop index alone does not
    // block the first one.
    if (active.Expiry.Value() != 0 && active.LoopIndex.Value() == *offerLoop) return false;

    active.LoopIndex.SetValue(*offerLoop);
    active.Purchased.SetValue(false);
    active.ShowInitialPopup.SetValue(false);
    active.ShownLastChancePopup.SetValue(false);
    // The record holds a duration, the save a point in time: 3600 at time 5000 gives 8600.
    active.Expiry.SetValue(now + (*candidate)->Expiry);
    return true;
}

}  // namespace Korvex::Economy
