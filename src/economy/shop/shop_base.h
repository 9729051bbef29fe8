// The shop's rules, whatever game sells through them: currency purchases, store purchases granted once per
// transaction, and conversions. Every change of currencies is one list of rewards, a cost being a negative quantity.
//
// Lives on a boot-scene object for the whole run. The store's callbacks arrive on the main loop.
#pragma once

#include "data/content/i_content_layer.h"
#include "economy/shop/i_shop.h"
#include "engine/scene/component.h"

namespace Studio::Shop {

// One object serves three sides: the engine as a component, the game as IShop, and the platform
// store as its listener. A real-money purchase begins in StartRealMoneyPurchase and ends in a
// later callback, so what must survive between the two sits in the Pending members. Those describe
// one purchase at a time, and a second start overwrites them.
class ShopBase : public Engine::Component, public IShop, public Platform::IStoreListener {
public:
    static void Describe(Engine::Type<ShopBase>& type);

    IShopUI* ShopUI() const override { return ShopUI_; }
    const CurrencyIconTable* IconTable() const override { return IconTable_.get(); }
    Engine::Color InsufficientCurrencyColor() const override { return {1, 0, 1, 1}; }
    Engine::Event<>& TransactionBegin() override { return TransactionBegin_; }
    Engine::Event<const TransactionEventArgs&>& TransactionComplete() override { return TransactionComplete_; }
    Engine::AsyncManualResetEvent& InitialisedWaitHandle() override { return InitialisedWaitHandle_; }
    // Set after a failed store start as well as a good one, so passing it means that the store has
    // answered, not that it can sell.
    Engine::AsyncManualResetEvent& IAPInitialisedWaitHandle() override { return IAPInitialisedWaitHandle_; }

    Engine::Task<> InitialiseAsync() override;

    // Only the address is kept. The screen must therefore deregister before it is destroyed, as
    // ShopContent::Depopulate does.
    void RegisterShopUI(IShopUI& shopUI) override { ShopUI_ = &shopUI; }
    // Clears whichever screen is registered, so a caller first checks that ShopUI() is still
    // itself.
    void DeregisterShopUI() override { ShopUI_ = nullptr; }

    const ContentList& GetAvailableItemsOfType(std::type_index kind) const override;
    using IShop::GetAvailableItemsOfType;

    void PurchaseItem(const Data::Content::ContentDataRefBase* dataRef, bool nec = false,
                      Data::Database::RewardSourceType source = Data::Database::RewardSourceType::Shop) override;
    void PurchaseDaily(int index, const DailyStoreItemData& desired) override;
    Engine::Task<bool> ConvertCurrency(int scRequired) override;

    /// Performs the purchase that waited for a not-enough-currency pop-up.
    void ConfirmPurchase();

    bool TransactionPending() const { return TransactionPending_; }
    const std::optional<Data::Content::ContentDataRefBase>& PendingPurchase() const { return PendingPurchase_; }
    const std::optional<DailyStorePurchase>& PendingDailyPurchase() const { return PendingDailyPurchase_; }

    // The store's listener

    void OnInitialised() override;
    void OnInitialiseFailed() override;
    Platform::PurchaseProcessing ProcessPurchase(const Platform::Purchase& purchase) override;
    void OnPurchaseFailed(const std::string& productId, Platform::PurchaseFailureReason reason) override;

protected:
    virtual void OnDailyPurchaseComplete() {}

private:
    void BuildCatalogue();
    std::optional<Data::Content::ContentDataRefBase> FindAvailable(const Data::Content::ContentDataRefBase& ref) const;
    /// The available premium pack, then bundle, that sells that product.
    std::optional<Data::Content::ContentDataRefBase> FindByProduct(std::string_view productId) const;
    void StartRealMoneyPurchase(const Data::Content::ContentDataObject& record, bool nec,
                                Data::Database::RewardSourceType source);
    void EndTransaction(TransactionEventArgs args);

    Engine::Task<> PerformPurchaseAsync();
    Engine::Task<> PerformDailyPurchaseAsync();
    // Takes both arguments by value because the coroutine outlives the ProcessPurchase call that
    // starts it, and references to the caller's objects would dangle.
    Engine::Task<> GrantPurchaseAsync(Data::Content::ContentDataRefBase record, Platform::Purchase purchase);
    // More than a lookup: for a bundle it also marks the active bundle as purchased and refreshes
    // the bundle views, so it is called only when a purchase is really granted.
    std::vector<Data::Database::RewardData> RealMoneyRewards(const Data::Content::ContentDataRefBase& record);
    Engine::Task<> ConfirmIAPPurchase(std::string transactionID);

    Engine::AsyncManualResetEvent InitialisedWaitHandle_;
    Engine::AsyncManualResetEvent IAPInitialisedWaitHandle_;
    IShopUI* ShopUI_ = nullptr;
    std::shared_ptr<CurrencyIconTable> IconTable_;
    Engine::Event<> TransactionBegin_;
    Engine::Event<const TransactionEventArgs&> TransactionComplete_;

    // Lists are keyed by record type. A failed store start empties the real-money lists, after
    // which FindByProduct finds nothing.
    Engine::OrderedMap<std::type_index, ContentList> AvailableItems;
    bool TransactionPending_ = false;
    std::optional<Data::Content::ContentDataRefBase> PendingPurchase_;
    std::optional<DailyStorePurchase> PendingDailyPurchase_;
    // Kept for analytics, since the store's report does not say where in the game the purchase
    // began.
    Data::Database::RewardSourceType PendingIAPSource = Data::Database::RewardSourceType::Invalid;
    bool StoreInitialised = false;
    // Purchases reported by the store and not yet settled, dropped by transaction id.
    std::vector<Platform::Purchase> PendingIAPPurchases;
    bool PendingNEC = false;
};

}  // namespace Studio::Shop
