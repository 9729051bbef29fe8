/*
 * Tests what the device offers beside the cloud: the store, the name filter, links and the hashing
 * helpers. The store tests write a price file, point the settings folder at it before the
 * relaunch, and then initialise the store with a Shop that notes each callback in order. Purchases
 * stay unconfirmed across launches until the game confirms them, so the tests relaunch and compare
 * the full list of what the shop heard.
 */
#include "engine/base/files.h"
#include "platform/crypto.h"
#include "platform/device/profanity_filter.h"
#include "platform/device/sharing.h"
#include "platform/device/store.h"
#include "support/game_fixture.h"

namespace Platform {
namespace {

using testing::ElementsAre;
using DeviceTest = Testing::GameFixture;

struct Shop : Engine::Object, IStoreListener {
    void OnInitialised() override { Heard.push_back("open"); }
    void OnInitialiseFailed() override { Heard.push_back("closed"); }
    void OnPurchaseFailed(const std::string&, PurchaseFailureReason reason) override {
        Heard.push_back(Engine::EnumName(reason));
    }
    // Pending tells the store that the purchase is not settled, so it reports it again at the next
    // launch until ConfirmPurchase is called.
    PurchaseProcessing ProcessPurchase(const Purchase& purchase) override {
        Heard.push_back(purchase.ProductId);
        Transactions.push_back(purchase.TransactionId);
        return PurchaseProcessing::Pending;
    }

    std::vector<std::string> Heard;
    std::vector<std::string> Transactions;
};

TEST_F(DeviceTest, TheStoreReportsAPurchaseUntilItIsConfirmed) {
    const Engine::TemporaryFolder settings;
    // Only gems has a usable price. The others have text that is no number, a "nan" that a number
    // parser may accept, and a plain string where an object belongs.
    Engine::WriteFile(settings.Path() / "store_prices.json",
                      R"({"gems": {"Price": "0.99", "Currency": "USD"}, "odd": {"Price": "cheap", "Currency": "USD"},
                            "nan": {"Price": "nan", "Currency": "USD"}, "coins": "$1"})");
    Options.Platform.SettingsFolder = settings.Path();
    Shop shop;
    // The store starts anew with the game, so it is initialised after the relaunch, and the Step
    // lets its callbacks arrive.
    const auto launch = [&] {
        Play("relaunch");
        Store().Initialise({{"gems"}, {"unpriced"}, {"odd"}, {"nan"}, {"coins"}}, shop);
        Step();
    };

    launch();
    // Prices are whole hundredths: "0.99" becomes 99.
    EXPECT_EQ(Store().FindProduct("gems")->Price, 99);
    EXPECT_EQ(Store().FindProduct("gems")->Currency, "USD");
    for (const char* unsound : {"odd", "nan", "coins"}) EXPECT_FALSE(Store().FindProduct(unsound)->Available);
    // The rule covers one purchase, so the first gems is cancelled and the second goes through.
    Play("cancel store/purchase times 1");
    for (const char* product : {"gems", "unpriced", "gems"}) Store().StartPurchase(product);
    Step();
    launch();
    ASSERT_THAT(shop.Heard, ElementsAre("open", "UserCancelled", "ProductUnavailable", "gems", "open", "gems"));
    // The report after the relaunch is the same purchase and not a new one, so its transaction id
    // is unchanged.
    EXPECT_EQ(shop.Transactions[0], shop.Transactions[1]);

    Store().ConfirmPurchase(shop.Transactions[0]);
    shop.Heard.clear();
    // Once confirmed, the purchase is not reported again: this launch adds just "open", and the
    // failing one after it "closed".
    launch();
    Play("fail store/initialise");
    launch();
    EXPECT_THAT(shop.Heard, ElementsAre("open", "closed"));
}

TEST_F(DeviceTest, AnUnreadableLedgerIsMovedAsideAndTheStoreStillOpens) {
    const Engine::TemporaryFolder settings;
    Engine::WriteFile(settings.Path() / "store_prices.json", R"({"gems": {"Price": "0.99", "Currency": "USD"}})");
    Options.Platform.SettingsFolder = settings.Path();
    // App() is called here because the ledger lies in the running game's data folder.
    const std::filesystem::path ledger = App().DataFolder() / "unconfirmed_purchases.json";
    Shop shop;
    const auto launch = [&](const std::string& kept) {
        Engine::WriteFile(ledger, kept);
        Play("relaunch");
        Store().Initialise({{"gems"}}, shop);
        Step();
    };

    ExpectError("cannot be read, and were moved aside");
    // Text cut off in the middle cannot be parsed, so the file is moved to a name ending in
    // ".damaged" and the store opens without purchases.
    launch(R"({"t1": )");
    EXPECT_TRUE(std::filesystem::exists(ledger.string() + ".damaged"));
    // This ledger can be parsed, but t1 has a number where a product id belongs. It is passed
    // over, and t2 is still reported.
    launch(R"({"t1": 5, "t2": "gems"})");
    EXPECT_THAT(shop.Heard, ElementsAre("open", "open", "gems"));
}

/// The player at the store's sheet, who answers each purchase in turn.
struct Sheet : Engine::Object, IPurchaseSheet {
    // Takes the next answer from the front, so Answers needs one entry for each question that the
    // store will ask.
    Engine::Task<bool> ConfirmAsync(Product product) override {
        Asked.push_back(product.Id + " " + std::to_string(product.Price));
        const bool buy = Answers.front();
        Answers.erase(Answers.begin());
        co_return buy;
    }

    std::vector<bool> Answers;
    std::vector<std::string> Asked;
};

TEST_F(DeviceTest, TheStoreSellsOnlyWhatThePlayerBuysInItsSheet) {
    const Engine::TemporaryFolder settings;
    Engine::WriteFile(settings.Path() / "store_prices.json", R"({"gems": {"Price": "0.99", "Currency": "USD"}})");
    Options.Platform.SettingsFolder = settings.Path();
    Shop shop;
    Sheet sheet;
    const auto launch = [&] {
        Play("relaunch");
        Store().Initialise({{"gems"}, {"unpriced"}}, shop);
        Store().SetPurchaseSheet(Engine::Ref<IPurchaseSheet>(&sheet));
        Step();
    };

    launch();
    // Two answers are enough for three purchases: the first gems is declined and the second
    // bought.
    sheet.Answers = {false, true};
    // A product that the store cannot sell is refused without asking.
    for (const char* product : {"gems", "unpriced", "gems"}) Store().StartPurchase(product);
    Step();
    EXPECT_THAT(sheet.Asked, ElementsAre("gems 99", "gems 99"));
    ASSERT_THAT(shop.Heard, ElementsAre("open", "UserCancelled", "ProductUnavailable", "gems"));
    // Only the purchase bought is kept unconfirmed, and reported again.
    launch();
    EXPECT_THAT(shop.Heard, ElementsAre("open", "UserCancelled", "ProductUnavailable", "gems", "open", "gems"));
}

TEST_F(DeviceTest, TheFilterSeesThroughDisguisesAndSparesHarmlessNames) {
    // Mixed case, dots and a digit in place of a letter do not hide a word. "Ass" is caught as a
    // word of its own, but not inside "Assassin".
    for (const char* name : {"xXB1tchXx", "S.h.i.t", "Big Ass"})
        EXPECT_TRUE(ProfanityFilter::ContainsBadWord(name)) << name;
    for (const char* name : {"Assassin", "Player54321", "Dickens"})
        EXPECT_FALSE(ProfanityFilter::ContainsBadWord(name)) << name;
}

TEST_F(DeviceTest, OnlyWebAndMailLinksOpen) {
    ExpectError("not a web or mail address");
    // The file link is reported as an error and does not enter the list of opened links.
    for (const char* link : {"file:///bin/sh", "https://morvane.example/"}) Sharing::OpenLink(link);
    EXPECT_THAT(Sharing::OpenedLinks(), ElementsAre("https://morvane.example/"));
}

TEST(Crypto, GivesTheStandardDigestsAndGuids) {
    // The expected values are the well-known digests of "abc".
    EXPECT_EQ(Crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The fixed 4 and the [89ab] are the version and variant digits of a random GUID.
    EXPECT_THAT(Crypto::NewGuid(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
}

}  // namespace
}  // namespace Platform
