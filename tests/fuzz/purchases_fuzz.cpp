// The sandbox store's purchases that were not yet confirmed, kept in the data folder and read when the store opens.
// Whatever the file holds, the store opens: a file that cannot be read is moved aside, and an entry that names no
// product is dropped alone.
#include <fstream>

#include "engine/application/application.h"
#include "engine/base/files.h"
#include "fuzz/fuzz_game.h"
#include "platform/device/sandbox/sandbox_store.h"

namespace {

struct Listener : Engine::Object, Platform::IStoreListener {
    void OnInitialised() override { Opened = true; }
    void OnInitialiseFailed() override { Closed = true; }
    Platform::PurchaseProcessing ProcessPurchase(const Platform::Purchase&) override {
        return Platform::PurchaseProcessing::Pending;
    }
    void OnPurchaseFailed(const std::string&, Platform::PurchaseFailureReason) override {}

    bool Opened = false;
    bool Closed = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Engine::TemporaryFolder folder;
    Fuzz::LaunchGame();
    const std::filesystem::path prices = folder.Path() / "store_prices.json";
    const std::filesystem::path ledger = folder.Path() / "unconfirmed_purchases.json";
    static const bool pricesWritten = [&] {
        Engine::WriteFile(prices, R"({"gems": {"Price": "0.99", "Currency": "USD"}})");
        return true;
    }();
    (void)pricesWritten;
    // Written plainly, since the game's own writer waits for the disk.
    std::ofstream(ledger, std::ios::binary | std::ios::trunc) << Fuzz::Text(data, size);

    Listener listener;
    const std::unique_ptr<Platform::IStore> store = Platform::MakeSandboxStore(prices, ledger);
    store->Initialise({{"gems"}}, listener);
    for (int frame = 0; frame < 10 && !listener.Opened && !listener.Closed; ++frame) Engine::App().Step(1.0 / 30);
    if (!listener.Opened) __builtin_trap();
    std::filesystem::remove(ledger.string() + ".damaged");
    return 0;
}
