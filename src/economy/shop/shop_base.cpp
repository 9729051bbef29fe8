/*
 * Lists what is for sale, hands the store its catalogue and carries out purchases one at a time. A
 * currency purchase is first noted as pending, then performed at once or after the
 * not-enough-currency popup has converted enough, when ConfirmPurchase picks it up. Performing it
 * sets TransactionPending_, raises TransactionBegin_, checks the balance again, applies cost and
 * goods together and raises TransactionComplete_. Premium packs and bundles leave this path early
 * for the store. TransactionPending_ is the shared lock: it must be cleared on each way out, or
 * later purchases are refused.
 */
#include "economy/shop/shop_base.h"

#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/items/item_titles.h"
#include "data/content/records/content_bundle_data.h"
#include "data/content/records/record_kinds.h"
#include "data/content/tables/content_table.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/records/currency_data.h"
#include "economy/currency/currency_icon_table.h"
#include "economy/popups/pop_up_handler.h"
#include "economy/shop/i_shop_ui.h"
#include "economy/shop/shop_content.h"
#include "economy/shop/shop_items.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "platform/services.h"
#include "presentation/ui/server_wait.h"

namespace Studio::Shop {

using Core::CoreManager;
using Data::Content::ContentBundleData;
using Data::Content::ContentDataObject;
using Data::Content::ContentDataRefBase;
using Data::Content::ContentPremiumData;
using Data::Content::ContentSubscriptionData;
using Data::Database::CurrencyData;
using Data::Database::RewardData;
using Data::Database::RewardSourceType;
using Presentation::ServerWait;

void ShopBase::Describe(Engine::Type<ShopBase>& type) {
    type.Field("IconTable", &ShopBase::IconTable_);
}

Engine::Task<> ShopBase::InitialiseAsync() {
    // Items without a record of their own take their names and icons from the table.
    if (IconTable_) Core::CoreManager::Provide<Core::IItemTitles>(IconTable_.get());
    auto& content = Core::CoreManager::Require<Data::Content::IContentLayer>();
    co_await content.InitialisedWaitHandle().WaitAsync();
    for (const auto& [kind, table] : content.ContentTables()) {
        ContentList& available = AvailableItems[kind];
        // Cleared first, so that running the initialisation again does not list items twice.
        available.clear();
        for (const int hashID : table->HashIDs()) {
            if (const auto record = table->GetDataObject(hashID); record && record->AvailableShop)
                available.emplace_back(kind, hashID);
        }
    }
    // The catalogue is built from the lists filled above, so it has to come after the loop;
    // waiters are released only once both are done.
    BuildCatalogue();
    InitialisedWaitHandle_.Set();
}

// Collects the product ids of the listed premium packs, bundles and subscriptions. The static cast
// relies on each list holding only records of the kind it is stored under. The store receives this
// object as its listener, so its answers come back here.
void ShopBase::BuildCatalogue() {
    std::vector<Platform::Product> catalogue;
    const auto add = [&]<class T>(std::type_identity<T>, Platform::ProductKind productKind) {
        for (const ContentDataRefBase& ref : GetAvailableItemsOfType<T>()) {
            if (const auto record = std::static_pointer_cast<T>(ref.GetBaseContentDataObject()))
                catalogue.push_back({record->ProductID, productKind});
        }
    };
    add(std::type_identity<ContentPremiumData>{}, Platform::ProductKind::Consumable);
    add(std::type_identity<ContentBundleData>{}, Platform::ProductKind::Consumable);
    add(std::type_identity<ContentSubscriptionData>{}, Platform::ProductKind::Subscription);
    Platform::Store().Initialise(std::move(catalogue), Engine::Ref<Platform::IStoreListener>(this));
}

const IShop::ContentList& ShopBase::GetAvailableItemsOfType(std::type_index kind) const {
    // Static, so that the reference returned for an unknown kind stays valid after the call.
    static const ContentList None;
    const ContentList* found = AvailableItems.Find(kind);
    return found ? *found : None;
}

std::optional<ContentDataRefBase> ShopBase::FindAvailable(const ContentDataRefBase& ref) const {
    for (const ContentDataRefBase& entry : GetAvailableItemsOfType(ref.Kind()))
        if (entry.HashID() == ref.HashID()) return entry;
    return std::nullopt;
}

// Refuses a null item, a second purchase during a running one and an item that is not listed. What
// remains goes to the store, is bought at once, or waits for the currency popup.
void ShopBase::PurchaseItem(const ContentDataRefBase* dataRef, bool nec, RewardSourceType source) {
    if (!dataRef) return Engine::Log::Error("Null object passed to Shop.PurchaseItem");
    if (TransactionPending_) return Engine::Log::Warning("Cannot make another purchase while one is pending");
    PendingNEC = false;

    const auto record = dataRef->GetBaseContentDataObject();
    if (!record || !FindAvailable(*dataRef)) {
        PendingPurchase_.reset();
        return Engine::Log::Warning("Trying to purchase item which is not currently available: {}",
                                    record ? record->ID : std::to_string(dataRef->HashID()));
    }
    if (dynamic_cast<const ContentPremiumData*>(record.get()) || dynamic_cast<const ContentBundleData*>(record.get()))
        return StartRealMoneyPurchase(*record, nec, source);

    // At most one of the two pending purchases may be set. ConfirmPurchase looks at the daily one
    // first, so a leftover there would be bought instead of this item.
    PendingDailyPurchase_.reset();
    PendingPurchase_ = *dataRef;
    const auto currency = CoreManager::DB()->Get<CurrencyData>();
    const int costType = record->GetCostType();
    const int cost = record->GetCostValue();
    if (currency->HasSufficientCurrency(costType, cost)) return PerformPurchaseAsync().Forget();

    auto& popUps = CoreManager::Require<PopUpHandler>();
    popUps.OnCurrencyConversionSuccessEvent.Subscribe(this, &ShopBase::ConfirmPurchase);
    // The popup is given only the shortfall: for a cost of 300 with 120 in hand it is 180.
    popUps.ShowNEC(costType, cost - currency->GetCurrency(costType));
}

// Runs when the popup reports a successful conversion. It buys whichever purchase is still noted,
// and does nothing when none is.
void ShopBase::ConfirmPurchase() {
    if (PendingDailyPurchase_) return PerformDailyPurchaseAsync().Forget();
    if (PendingPurchase_) PerformPurchaseAsync().Forget();
}

void ShopBase::PurchaseDaily(int index, const DailyStoreItemData& desired) {
    if (TransactionPending_) return Engine::Log::Warning("Cannot make another purchase while one is pending");
    PendingNEC = false;
    if (!ShopUI_ || index < 0) return;
    const std::vector<DailyStoreItemData>& shown = ShopUI_->DailyItemData();
    if (index >= static_cast<int>(shown.size())) return;
    // Copied, because the list belongs to the screen while the pending purchase has to last beyond
    // this call.
    const DailyStoreItemData offer = shown[index];
    const auto currency = CoreManager::DB()->Get<CurrencyData>();
    // The screen may have moved on to new offers since the tap, so the slot number alone is not
    // enough: price and reward must match too.
    if (!offer.SameOffer(desired) || !currency->CanPurchaseDailyItem(index)) return;

    const bool affordable = currency->HasSufficientCurrency(offer.CostType, offer.CostValue);
    PendingPurchase_.reset();
    PendingDailyPurchase_ = DailyStorePurchase{offer, index};
    if (affordable) return PerformDailyPurchaseAsync().Forget();

    auto& popUps = CoreManager::Require<PopUpHandler>();
    popUps.OnCurrencyConversionSuccessEvent.Subscribe(this, &ShopBase::ConfirmPurchase);
    popUps.ShowNEC(offer.CostType, offer.CostValue - currency->GetCurrency(offer.CostType));
}

// Checks the noted offer against the generated ones before it takes any currency, since time may
// have passed in the popup.
Engine::Task<> ShopBase::PerformDailyPurchaseAsync() {
    if (!PendingDailyPurchase_ || TransactionPending_) co_return;
    const DailyStorePurchase pending = *PendingDailyPurchase_;
    // A confirmation that crosses midnight still buys what the player saw.
    std::optional<DailyStoreItemData> offer;
    const auto today = ShopContent::GetDailyStoreItems(0);
    if (pending.Index >= static_cast<int>(today.size())) co_return;
    if (today[pending.Index].SameOffer(pending.Item)) {
        offer = today[pending.Index];
    } else {
        // Tapped just before midnight and confirmed just after, an offer no longer matches today's
        // slot but still matches yesterday's. One that matches neither is refused before
        // TransactionBegin_, so listeners see no transaction.
        const auto yesterday = ShopContent::GetDailyStoreItems(-1);
        if (pending.Index >= static_cast<int>(yesterday.size()) || !yesterday[pending.Index].SameOffer(pending.Item))
            co_return CoreManager::ShowCriticalError(Core::ErrorType::TimeSpoof);
        offer = yesterday[pending.Index];
    }
    // Taken off the pending slot before the first wait, so that a second confirmation finds
    // nothing to buy.
    PendingDailyPurchase_.reset();
    TransactionPending_ = true;
    TransactionBegin_.Raise();

    const auto currency = co_await CoreManager::DB()->Await<CurrencyData>();
    // The balance may have changed since the purchase was noted, so it is checked again here. A
    // refusal still raises the completion event, with Success false, so that listeners waiting
    // since TransactionBegin_ are released.
    if (!currency->HasSufficientCurrency(offer->CostType, offer->CostValue)) {
        CoreManager::ShowCriticalError(Core::ErrorType::InsufficientCurrency);
        TransactionPending_ = false;
        co_return TransactionComplete_.Raise(TransactionEventArgs{});
    }
    // Marked only after the balance check, so a refused purchase does not use up the slot.
    currency->MarkDailyItemPurchased(pending.Index);
    // The price goes in as a negative quantity beside the reward, so one call applies both: a
    // price of 50 becomes -50.
    std::vector<RewardData> results{
        {offer->CostType, -offer->CostValue, RewardSourceType::Shop, "Daily" + std::to_string(pending.Index)},
        offer->Reward,
    };
    co_await CoreManager::Require<Data::Database::IRewardReceiver>().ApplyRewards(results, true);
    co_await Engine::NextUpdate();
    // Cleared before the event, so that a listener can start another purchase from its handler.
    TransactionPending_ = false;
    TransactionComplete_.Raise(TransactionEventArgs{.Success = true, .Results = std::move(results)});
    // The screen may have closed during the waits above. If it is there, only the card of the
    // bought slot is set up again.
    if (ShopUI_) {
        for (ShopItemBase* item : ShopUI_->ShopItems()) {
            if (auto* daily = dynamic_cast<DailyShopItem*>(item); daily && daily->DailyIndex == pending.Index)
                daily->Setup();
        }
    }
    OnDailyPurchaseComplete();
}

// Follows the same steps as the daily purchase, but takes price and goods from the content record.
// A missing record ends the same way as too little currency.
Engine::Task<> ShopBase::PerformPurchaseAsync() {
    if (!PendingPurchase_) co_return;
    TransactionPending_ = true;
    TransactionBegin_.Raise();

    const auto record = PendingPurchase_->GetBaseContentDataObject();
    const auto currency = co_await CoreManager::DB()->Await<CurrencyData>();
    if (!record || !currency->HasSufficientCurrency(record->GetCostType(), record->GetCostValue())) {
        CoreManager::ShowCriticalError(Core::ErrorType::InsufficientCurrency);
        TransactionPending_ = false;
        co_return TransactionComplete_.Raise(TransactionEventArgs{});
    }
    const auto& content = CoreManager::Require<Data::Content::IContentLayer>();
    std::vector<RewardData> results{
        {record->GetCostType(), -record->GetCostValue(), RewardSourceType::Shop, record->InterfaceName},
        {content.GetGameObjectTypeFromContent(record.get()), record->Quantity, RewardSourceType::Shop},
    };
    // The type says what sort of thing is gained; the hash id says which record it is. The cost
    // entry has no such id.
    results[1].ObjectId = record->HashID;
    co_await CoreManager::Require<Data::Database::IRewardReceiver>().ApplyRewards(results, true);
    co_await Engine::NextUpdate();
    TransactionPending_ = false;
    TransactionComplete_.Raise(TransactionEventArgs{.Success = true, .Results = std::move(results)});
}

// Works out the hard price from the soft amount asked for, and changes nothing when the player
// holds too little. Both sides go into one ApplyRewards call, so the payment and the gain are
// handed over together.
Engine::Task<bool> ShopBase::ConvertCurrency(int scRequired) {
    const int hardAmount = Core::CoreUtilities::SoftToHard(scRequired);
    const auto currency = co_await CoreManager::DB()->Await<CurrencyData>();
    if (currency->HC() < hardAmount) {
        CoreManager::ShowCriticalError(Core::ErrorType::InsufficientCurrency);
        co_return false;
    }
    co_await CoreManager::Require<Data::Database::IRewardReceiver>().ApplyRewards(
        {{Core::HardCurrencyGameObjectType::TypeID, -hardAmount, RewardSourceType::CurrencyConversion},
         {Core::SoftCurrencyGameObjectType::TypeID, scRequired, RewardSourceType::CurrencyConversion}},
        true);
    co_return true;
}

// Hides the waiting display and releases the lock before it raises the event, so handlers run with
// the shop ready for the next purchase.
void ShopBase::EndTransaction(TransactionEventArgs args) {
    ServerWait::Hide();
    TransactionPending_ = false;
    TransactionComplete_.Raise(args);
}

}  // namespace Studio::Shop
