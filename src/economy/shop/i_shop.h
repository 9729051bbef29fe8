// The one place where the player spends currency on content items, buys real-money products and converts hard
// currency into soft. A scene service, reached as `CoreManager::Shop`.
#pragma once

#include <typeindex>

#include "data/save/rewards/reward_data.h"
#include "economy/shop/daily_store.h"
#include "engine/async/event.h"
#include "engine/async/signals.h"
#include "engine/base/geometry.h"
#include "platform/device/store.h"

namespace Studio::Data::Content {
class ContentDataRefBase;
}

namespace Studio::Shop {

class CurrencyIconTable;
class IShopUI;

/// How a transaction ended. A real-money purchase made from a not-enough-currency pop-up carries `NEC`.
struct TransactionEventArgs {
    bool Success = false;
    bool NEC = false;
    Platform::PurchaseFailureReason FailureReason = Platform::PurchaseFailureReason::Unknown;
    /// What was applied, costs included as negative quantities; none on failure.
    std::optional<std::vector<Data::Database::RewardData>> Results;
};

class IShop {
public:
    using ContentList = std::vector<Data::Content::ContentDataRefBase>;

    virtual ~IShop() = default;

    virtual IShopUI* ShopUI() const = 0;
    virtual const CurrencyIconTable* IconTable() const = 0;
    virtual Engine::Color InsufficientCurrencyColor() const = 0;

    /// Raised when a transaction starts performing.
    virtual Engine::Event<>& TransactionBegin() = 0;
    /// Raised when a transaction ends. At most one purchase performs at a time.
    virtual Engine::Event<const TransactionEventArgs&>& TransactionComplete() = 0;

    /// Set once the shop has listed its items.
    virtual Engine::AsyncManualResetEvent& InitialisedWaitHandle() = 0;
    /// Set once the store has initialised or failed to.
    virtual Engine::AsyncManualResetEvent& IAPInitialisedWaitHandle() = 0;

    /// Start-up awaits this once the save and the content tables have loaded.
    virtual Engine::Task<> InitialiseAsync() = 0;
    virtual Engine::Task<> RefreshBundleDataAsync() = 0;

    virtual void RegisterShopUI(IShopUI& shopUI) = 0;
    virtual void DeregisterShopUI() = 0;

    /// The shop-available records of that kind, in table order; empty for a kind with none.
    virtual const ContentList& GetAvailableItemsOfType(std::type_index kind) const = 0;
    template <class T>
    const ContentList& GetAvailableItemsOfType() const {
        return GetAvailableItemsOfType(typeid(T));
    }

    /// Buys for currency, or through the store for a premium pack or a bundle. `nec` and `source` matter only to the
    /// store. The outcome comes through the two events.
    virtual void PurchaseItem(const Data::Content::ContentDataRefBase* dataRef, bool nec = false,
                              Data::Database::RewardSourceType source = Data::Database::RewardSourceType::Shop) = 0;

    /// Buys the daily offer of slot `index`; `desired` is the offer the player saw. A stale offer is refused.
    virtual void PurchaseDaily(int index, const DailyStoreItemData& desired) = 0;

    /// Hard currency into `scRequired` soft currency; true when applied. Raises no transaction event.
    virtual Engine::Task<bool> ConvertCurrency(int scRequired) = 0;
};

}  // namespace Studio::Shop
