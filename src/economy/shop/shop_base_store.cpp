// The real-money half of the shop: starting store purchases, and granting what the store reports once per transaction.
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/localised_formats.h"
#include "data/content/records/content_bundle_data.h"
#include "data/content/records/record_kinds.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/records/currency_data.h"
#include "economy/shop/i_shop_ui.h"
#include "economy/shop/pending_transaction_data.h"
#include "economy/shop/shop_base.h"
#include "economy/shop/shop_items.h"
#include "engine/async/waits.h"
#include "online/analytics/analytics_system.h"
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

namespace {

// The product id is read from each concrete kind in turn, so a new kind of real-money record needs
// its own cast here. A record of any other kind gives an empty string.
std::string ProductIdOf(const ContentDataObject& record) {
    if (const auto* premium = dynamic_cast<const ContentPremiumData*>(&record)) return premium->ProductID;
    if (const auto* bundle = dynamic_cast<const ContentBundleData*>(&record)) return bundle->ProductID;
    if (const auto* subscription = dynamic_cast<const ContentSubscriptionData*>(&record))
        return subscription->ProductID;
    return {};
}

}  // namespace

void ShopBase::StartRealMoneyPurchase(const ContentDataObject& record, bool nec, RewardSourceType source) {
    // The store is asked for products only once it has initialised. Before that, the null product
    // takes the same exit as an unknown or unavailable one.
    const Platform::Product* product = StoreInitialised ? Platform::Store().FindProduct(ProductIdOf(record)) : nullptr;
    // This completion has no TransactionBegin_ before it and no wait overlay, so listeners cannot
    // count on the two events coming in pairs.
    if (!product || !product->Available) return TransactionComplete_.Raise(TransactionEventArgs{});
    ServerWait::Show();
    // Stored before the store is called, because GrantPurchaseAsync reads it back when the
    // purchase is reported.
    PendingNEC = nec;
    Platform::Store().StartPurchase(product->Id);
    // Set before the event, so that handlers of TransactionBegin_ already see a pending
    // transaction.
    TransactionPending_ = true;
    TransactionBegin_.Raise();
    PendingIAPSource = source;
}

// Searches the lists on sale now, so the answer can change between runs. Packs come first and win
// if a bundle has the same product id; refs whose record cannot be had are passed over.
std::optional<ContentDataRefBase> ShopBase::FindByProduct(std::string_view productId) const {
    for (const ContentDataRefBase& ref : GetAvailableItemsOfType<ContentPremiumData>())
        if (const auto record = ref.GetBaseContentDataObject(); record && ProductIdOf(*record) == productId) return ref;
    for (const ContentDataRefBase& ref : GetAvailableItemsOfType<ContentBundleData>())
        if (const auto record = ref.GetBaseContentDataObject(); record && ProductIdOf(*record) == productId) return ref;
    return std::nullopt;
}

Platform::PurchaseProcessing ShopBase::ProcessPurchase(const Platform::Purchase& purchase) {
    PendingIAPPurchases.push_back(purchase);
    const auto record = FindByProduct(purchase.ProductId);
    if (!record) {
        // Kept pending, not completed: the payment was taken, and a later run whose shop sells the product again
        // can still grant it.
        Engine::Log::Warning("The store reported a purchase of '{}', which the shop does not sell now",
                             purchase.ProductId);
        // Erases by id rather than popping the last entry, so a transaction reported twice leaves
        // no entry behind.
        std::erase_if(PendingIAPPurchases,
                      [&](const auto& kept) { return kept.TransactionId == purchase.TransactionId; });
        EndTransaction(TransactionEventArgs{});
        return Platform::PurchaseProcessing::Pending;
    }
    // The grant runs on detached after this call returns. Pending tells the store to keep the
    // transaction open until GrantPurchaseAsync confirms it; completing it here would lose the
    // purchase if the game stopped before the rewards were saved.
    GrantPurchaseAsync(*record, purchase).Forget();
    return Platform::PurchaseProcessing::Pending;
}

// Grants, records the id, saves, confirms to the store, then forgets the id, and the order is what
// prevents double grants. Say T1 is granted and pushed, and the game stops before confirming: the
// store reports T1 again, its id is found, the rewards are skipped and only the confirmation runs.
Engine::Task<> ShopBase::GrantPurchaseAsync(ContentDataRefBase record, Platform::Purchase purchase) {
    auto& database = *CoreManager::DB();
    const auto pending = co_await database.Await<PendingTransactionData>();
    const auto currency = co_await database.Await<CurrencyData>();

    std::vector<RewardData> results;
    if (!pending->PendingTransactionIDs.ContainsValue(purchase.TransactionId)) {
        results = RealMoneyRewards(record);
        if (auto* analytics = CoreManager::Get<Analytics::AnalyticsSystem>()) {
            const auto data = record.GetBaseContentDataObject();
            analytics->TrackRealMoneyPurchase(data ? data->ID : std::string(), PendingIAPSource);
        }
        co_await CoreManager::Require<Data::Database::IRewardReceiver>().ApplyRewards(results, true);
        if (!currency->IsPayingUser_.Value()) currency->IsPayingUser_.SetValue(true);
        pending->PendingTransactionIDs.AddAndWrap(purchase.TransactionId);
        // The id goes to the cloud with the items, before the store hears of it: a purchase reported again after an
        // interruption is then only confirmed.
        co_await database.PushDataChangesAsync();
    }

    // Reached on both paths, since a repeated report also needs confirming or the store would go
    // on reporting it.
    Platform::Store().ConfirmPurchase(purchase.TransactionId);
    std::erase_if(PendingIAPPurchases, [&](const auto& kept) { return kept.TransactionId == purchase.TransactionId; });
    // The id is forgotten only after the store was told. In the other order, an interruption
    // between the two steps would let a repeated report be granted a second time.
    co_await ConfirmIAPPurchase(purchase.TransactionId);

    co_await Engine::NextUpdate();
    // For a repeated report the results are present but empty, so ShopContent finds no gains and
    // shows no reward pop-up.
    EndTransaction(TransactionEventArgs{.Success = true, .NEC = PendingNEC, .Results = std::move(results)});
    PendingNEC = false;
}

std::vector<RewardData> ShopBase::RealMoneyRewards(const ContentDataRefBase& record) {
    const auto data = record.GetBaseContentDataObject();
    // A cast from a null record gives null, so a missing record passes both casts and ends in the
    // empty list below.
    if (const auto* premium = dynamic_cast<const ContentPremiumData*>(data.get())) {
        return {{Core::HardCurrencyGameObjectType::TypeID, premium->Quantity, RewardSourceType::Shop,
                 premium->InterfaceName}};
    }
    const auto* bundle = dynamic_cast<const ContentBundleData*>(data.get());
    if (!bundle) return {};
    std::vector<RewardData> rewards = bundle->GetRewards();
    // The tracking fields are rewritten on this local list, so the bundle record itself stays as
    // it was.
    for (RewardData& reward : rewards) {
        reward.TrackingSource = RewardSourceType::Shop;
        reward.TrackingSourceData = bundle->InterfaceName;
    }
    // Uses Get without waiting, which relies on GrantPurchaseAsync having awaited CurrencyData
    // first. The flag is set before the views below run Setup, so that they can draw the bundle as
    // bought.
    CoreManager::DB()->Get<CurrencyData>()->ActiveBundle.Purchased.SetValue(true);
    if (ShopUI_) {
        for (ShopItemBase* item : ShopUI_->ShopItems()) {
            if (item->ShopItemDataRef && item->ShopItemDataRef->Kind() == typeid(ContentBundleData)) item->Setup();
        }
    }
    return rewards;
}

Engine::Task<> ShopBase::ConfirmIAPPurchase(std::string transactionID) {
    auto& database = *CoreManager::DB();
    const auto pending = co_await database.Await<PendingTransactionData>();
    auto& ids = pending->PendingTransactionIDs;
    // An id that is already gone is no error: nothing is removed and no push is spent.
    if (const auto entry = ids.Find([&](const auto& id) { return id.Value() == transactionID; })) {
        ids.Remove(*entry);
        co_await database.PushDataChangesAsync();
    }
}

void ShopBase::OnPurchaseFailed(const std::string& productId, Platform::PurchaseFailureReason reason) {
    ServerWait::Hide();
    Engine::Log::Warning("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", productId,
                         Engine::EnumName(reason));
    // Cleared before the event. A handler that starts another purchase sets it to true again, and
    // clearing it afterwards would wipe that out.
    TransactionPending_ = false;
    TransactionComplete_.Raise(TransactionEventArgs{.FailureReason = reason});
}

void ShopBase::OnInitialised() {
    StoreInitialised = true;
    // The record type comes in through an empty tag argument, so one lambda can price both kinds
    // through their typed refs. A product that the store does not know leaves the record's
    // CostString untouched.
    const auto price = [&]<class T>(std::type_identity<T>) {
        for (const ContentDataRefBase& ref : GetAvailableItemsOfType<T>()) {
            const Data::Content::ContentDataRef<T> typed(ref.HashID());
            const auto record = typed.Get();
            if (!record) continue;
            if (const Platform::Product* product = Platform::Store().FindProduct(record->ProductID)) {
                // A product that the store lists without a price is not for sale, and shows none.
                record->CostString = product->Available
                                         ? Core::CoreUtilities::GetLocalisedPrice(product->Price, product->Currency)
                                         : std::string();
                typed.Overwrite(*record);
            }
        }
    };
    price(std::type_identity<ContentPremiumData>{});
    price(std::type_identity<ContentBundleData>{});
    // Set after both pricing passes, so that whoever waits on the handle reads records with their
    // prices filled in.
    IAPInitialisedWaitHandle_.Set();
    if (auto* core = CoreManager::Instance()) core->ReadyToPreload();
}

void ShopBase::OnInitialiseFailed() {
    for (const std::type_index kind :
         {std::type_index(typeid(ContentPremiumData)), std::type_index(typeid(ContentBundleData)),
          std::type_index(typeid(ContentSubscriptionData))}) {
        // The lists are emptied but their keys stay, so the shop offers nothing for real money
        // while currency wares remain.
        if (ContentList* list = AvailableItems.Find(kind)) list->clear();
    }
    // Set on failure too, or code waiting for the store would wait for the rest of the run.
    // StoreInitialised stays false, which makes StartRealMoneyPurchase end at once.
    IAPInitialisedWaitHandle_.Set();
    if (auto* core = CoreManager::Instance()) core->ReadyToPreload();
}

}  // namespace Studio::Shop
