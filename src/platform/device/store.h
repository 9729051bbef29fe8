// The store of real-money products, and what it tells the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/object.h"
#include "engine/reflect/enum_table.h"

namespace Platform {

enum class ProductKind { Consumable, Subscription };

struct Product {
    std::string Id;
    ProductKind Kind = ProductKind::Consumable;
    /// The store fills these in. The price is in hundredths of the currency, which is named by its three-letter code;
    /// the game writes it out in the player's language.
    bool Available = false;
    int64_t Price = 0;
    std::string Currency;
};

struct Purchase {
    std::string ProductId;
    std::string TransactionId;
};

ENGINE_ENUM(PurchaseFailureReason, Unknown, StoreUnavailable, ProductUnavailable, UserCancelled, PaymentDeclined);

enum class PurchaseProcessing { Complete, Pending };

/// Hears from the store, always on a later frame than the call that it answers.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;

    virtual void OnInitialised() = 0;
    virtual void OnInitialiseFailed() = 0;

    /// A purchase answered `Pending` is reported again at every launch until it is confirmed.
    virtual PurchaseProcessing ProcessPurchase(const Purchase& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
};

/// The store's own purchase dialog, which a device draws over the game: it names the product and its price, and the
/// player buys or cancels. Whoever shows it lives above the platform, and hands itself to the store.
class IPurchaseSheet {
public:
    virtual ~IPurchaseSheet() = default;

    /// Completes with true when the player buys, and with false when they cancel.
    virtual Engine::Task<bool> ConfirmAsync(Product product) = 0;
};

/// Real-money products, reached through `Platform::Store()`.
class IStore {
public:
    virtual ~IStore() = default;

    virtual void Initialise(std::vector<Product> catalogue, Engine::Ref<IStoreListener> listener) = 0;

    /// Null until the store has initialised, and for an id outside the catalogue.
    virtual const Product* FindProduct(std::string_view id) const = 0;
    /// Asks the player through the sheet, when one is set; a cancelled sheet fails the purchase as `UserCancelled`.
    virtual void StartPurchase(std::string productId) = 0;
    virtual void ConfirmPurchase(std::string_view transactionId) = 0;

    /// Without a sheet every purchase that the store can make goes through, as the scenario allows.
    virtual void SetPurchaseSheet(Engine::Ref<IPurchaseSheet> sheet) = 0;
};

}  // namespace Platform
