/*
 * Sells a catalogue at prices read from one JSON file and keeps unconfirmed purchases in another.
 * Initialising and buying both travel through the scenario first, which can fail or cancel them,
 * and then answer the listener. A purchase enters the ledger before the listener hears of it and
 * leaves when it is confirmed, so one that was cut short is reported again after the next
 * successful initialisation.
 */
#include "platform/device/sandbox/sandbox_store.h"

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "platform/crypto.h"
#include "platform/json_file.h"
#include "platform/scenario.h"

namespace Platform {
namespace {

class SandboxStore final : public IStore {
public:
    SandboxStore(std::filesystem::path pricesFile, std::filesystem::path ledgerFile)
        : PricesFile_(std::move(pricesFile)), LedgerFile_(std::move(ledgerFile)) {}

    void Initialise(std::vector<Product> catalogue, Engine::Ref<IStoreListener> listener) override {
        // The listener is kept before the task starts, because the task answers through it.
        Listener_ = std::move(listener);
        InitialiseAsync(std::move(catalogue)).Forget();
    }

    const Product* FindProduct(std::string_view id) const override {
        // The pointer leads into `Products_`, so it must not be kept across another
        // initialisation, which replaces that list.
        const auto found = std::ranges::find(Products_, id, &Product::Id);
        return found == Products_.end() ? nullptr : &*found;
    }

    void StartPurchase(std::string productId) override { PurchaseAsync(std::move(productId)).Forget(); }

    void SetPurchaseSheet(Engine::Ref<IPurchaseSheet> sheet) override { Sheet_ = std::move(sheet); }

    void ConfirmPurchase(std::string_view transactionId) override {
        // An id that is not in the list erases nothing, and the file is then not rewritten.
        if (std::erase_if(Unconfirmed_, [&](const Purchase& kept) { return kept.TransactionId == transactionId; })) {
            SaveLedger();
        }
    }

private:
    Engine::Task<> InitialiseAsync(std::vector<Product> catalogue) {
        // The catalogue is opened only when the call may proceed, so a scenario's Fail and Cancel
        // both end in OnInitialiseFailed.
        const bool opened =
            co_await TravelAsync("store/initialise") == CallOutcome::Proceed && Open(std::move(catalogue));
        if (!Listener_) co_return;
        if (!opened) co_return Listener_->OnInitialiseFailed();
        // A copy, because Report can confirm a purchase and so erase it from `Unconfirmed_` while
        // the loop runs.
        const std::vector<Purchase> leftOver = Unconfirmed_;
        Listener_->OnInitialised();
        for (const Purchase& purchase : leftOver) Report(purchase);
    }

    bool Open(std::vector<Product> catalogue) try {
        const Json prices = ReadJsonFile(PricesFile_);
        for (Product& product : catalogue) SetPrice(product, prices);
        Unconfirmed_ = ReadLedger();
        // Assigned last, so a prices file that cannot be read leaves FindProduct answering as
        // before.
        Products_ = std::move(catalogue);
        return true;
    } catch (const std::exception& error) {
        Engine::Log::Error("The store cannot open. {}", error.what());
        return false;
    }

    /// An entry reads {"Price": "4.99", "Currency": "USD"}. A product without a sound one is not for sale.
    static void SetPrice(Product& product, const Json& prices) {
        const auto entry = prices.find(product.Id);
        if (entry == prices.end()) return;
        const auto text = [&](const char* field) {
            // `value` throws on anything but an object, hence the check. A price written as a
            // number, 4.99 without quotes, reads as an empty text.
            const Json value = entry->is_object() ? entry->value(field, Json()) : Json();
            return value.is_string() ? value.get<std::string>() : std::string();
        };
        const std::optional<double> price = Engine::ParseDouble(text("Price"));
        const std::string currency = text("Currency");
        // The range test is negated so that NaN, which fails both comparisons, is refused too. The
        // upper bound keeps the hundredths at 1e11 or less, well within int64_t.
        if (!price || !(*price >= 0 && *price <= 1e9) || currency.size() != 3) {
            Engine::Log::Warning(
                "The store's price of '{}' is not an amount and a currency code, so it is not for sale.", product.Id);
            return;
        }
        // Rounded, since 19.99 * 100.0 comes out just below 1999 and cutting off the fraction
        // would give 1998.
        product.Price = Engine::ToInt64(Engine::Round(*price * 100.0));
        product.Currency = currency;
        product.Available = true;
    }

    Engine::Task<> PurchaseAsync(std::string productId) {
        const CallOutcome outcome = co_await TravelAsync("store/purchase/" + productId);
        // Looked up after the wait, so the pointer is not held across it. A product that is not
        // for sale is refused as such, whatever the scenario chose.
        const Product* product = FindProduct(productId);
        if (!product || !product->Available) co_return Refuse(productId, PurchaseFailureReason::ProductUnavailable);
        if (outcome == CallOutcome::Cancel) co_return Refuse(productId, PurchaseFailureReason::UserCancelled);
        if (outcome == CallOutcome::Fail) co_return Refuse(productId, PurchaseFailureReason::PaymentDeclined);
        if (Sheet_) {
            // A copy, because the list may be replaced while the sheet is open.
            const Product asked = *product;
            if (!co_await Sheet_->ConfirmAsync(asked))
                co_return Refuse(productId, PurchaseFailureReason::UserCancelled);
        }

        const Purchase purchase{productId, Crypto::NewGuid()};
        // Saved before it is reported: if the game ends in between, the next launch finds the
        // purchase in the ledger. Nothing waits between adding and saving, so after a failed save
        // the last entry is still this one.
        Unconfirmed_.push_back(purchase);
        if (SaveLedger()) co_return Report(purchase);
        Unconfirmed_.pop_back();
        Refuse(productId, PurchaseFailureReason::StoreUnavailable);
    }

    void Refuse(const std::string& productId, PurchaseFailureReason reason) {
        if (Listener_) Listener_->OnPurchaseFailed(productId, reason);
    }

    void Report(const Purchase& purchase) {
        if (Listener_ && Listener_->ProcessPurchase(purchase) == PurchaseProcessing::Complete) {
            ConfirmPurchase(purchase.TransactionId);
        }
    }

    /// A ledger that cannot be read is moved aside, so that the store still opens; an entry that names no product is
    /// dropped alone.
    std::vector<Purchase> ReadLedger() const {
        if (!std::filesystem::exists(LedgerFile_)) return {};
        Json ledger;
        try {
            ledger = ReadJsonFile(LedgerFile_);
        } catch (const std::exception& error) {
            std::error_code ignored;
            // Without the move, the next SaveLedger would write over the damaged file. A move that
            // fails is ignored, and the store opens all the same.
            std::filesystem::rename(LedgerFile_, LedgerFile_.string() + ".damaged", ignored);
            Engine::Log::Error("The store's unconfirmed purchases cannot be read, and were moved aside. {}",
                               error.what());
            return {};
        }
        std::vector<Purchase> purchases;
        // The transaction id is the key: {"a1": "gems"} becomes a purchase of "gems" with the
        // transaction "a1".
        for (const auto& [transaction, product] : ledger.items()) {
            if (product.is_string()) {
                purchases.push_back({product.get<std::string>(), transaction});
            } else {
                Engine::Log::Warning("The unconfirmed purchase {} names no product, and is dropped", transaction);
            }
        }
        return purchases;
    }

    bool SaveLedger() const try {
        // The whole list is written anew each time; with nothing unconfirmed the file holds an
        // empty object.
        Json ledger = Json::object();
        for (const Purchase& purchase : Unconfirmed_) ledger[purchase.TransactionId] = purchase.ProductId;
        Engine::WriteFile(LedgerFile_, ToText(ledger));
        return true;
    } catch (const std::system_error& error) {
        Engine::Log::Error("The store cannot keep its purchases. {}", error.what());
        return false;
    }

    std::filesystem::path PricesFile_;
    std::filesystem::path LedgerFile_;
    Engine::Ref<IStoreListener> Listener_;
    Engine::Ref<IPurchaseSheet> Sheet_;
    std::vector<Product> Products_;
    std::vector<Purchase> Unconfirmed_;
};

}  // namespace

std::unique_ptr<IStore> MakeSandboxStore(std::filesystem::path pricesFile, std::filesystem::path ledgerFile) {
    return std::make_unique<SandboxStore>(std::move(pricesFile), std::move(ledgerFile));
}

}  // namespace Platform
