// The shop and its not-enough-currency pop-ups, in the real game resting in the hub.
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/content_bundle_data.h"
#include "data/content/records/record_kinds.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "economy/popups/nec_popups.h"
#include "economy/popups/pop_up_handler.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/pending_transaction_data.h"
#include "economy/shop/shop_base.h"
#include "engine/base/files.h"
#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "presentation/ui/server_wait.h"
#include "support/hub_fixture.h"

namespace Studio::Shop {
namespace {

using Core::CoreManager;
using Core::ProjectSpecific::PopUpType;
using Data::Database::CurrencyData;

/// A child below the shallowest descendant of that name.
Engine::SceneObject* Part(Engine::SceneObject& root, std::string_view name, std::string_view path) {
    Engine::SceneObject* found = root.FindDescendant(name);
    return found ? found->FindChild(path) : nullptr;
}

/// The default save holds 500 gold and 50 gems; a contract costs 450 gold and a pouch gives 80 gems.
class ShopTest : public Testing::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Subscribe();
    }

    void Subscribe() {
        CoreManager::Require<IShop>().TransactionComplete().Subscribe(
            &Listener, [this](const TransactionEventArgs& args) { Outcomes.push_back(args); });
    }

    static Data::Content::ContentDataRefBase Record(std::string_view id) {
        return *CoreManager::Require<Data::Content::IContentLayer>().GetDataRefBase(id);
    }

    static void Buy(std::string_view id) {
        const auto record = Record(id);
        CoreManager::Require<IShop>().PurchaseItem(&record);
    }

    static CurrencyData& Currency() { return *CoreManager::DB()->Get<CurrencyData>(); }
    static int Contracts() {
        return Currency().GetCurrency(Core::GachaContractGameObjectType::TypeID, Record("GachaContractBasic").HashID());
    }

    static PopUpHandler& PopUps() { return CoreManager::Require<PopUpHandler>(); }
    static std::optional<PopUpType> TopKind() {
        const auto* top = PopUps().Top();
        return top ? std::optional(top->PopUpType) : std::nullopt;
    }
    static Engine::SceneObject& TopPopUp() { return *PopUps().Top()->Instance; }

    /// Taps the premium pop-up's first pack, and waits for the store's answer and what follows it. The store asks
    /// first in its own sheet, unless the scenario has it refuse the purchase.
    void BuyFirstPack(bool storeAsks = true) {
        Engine::SceneObject& popup = TopPopUp();
        Part(popup, "Pack1", "Buy")->GetComponent<Engine::Button>()->Click();
        if (storeAsks) AnswerStore("Buy");
        Wait(2);
    }

    /// Taps a button of the store's sheet, once it shows.
    void AnswerStore(const std::string& button) {
        Play("wait object StoreSheet/SheetCanvas/Window/Buttons/Buy within 5\ntap SheetCanvas/Window/Buttons/" +
             button);
    }

    static bool StoreAsks() { return Engine::Scenes().FindObject("StoreSheet/SheetCanvas") != nullptr; }

    Engine::Object Listener;
    std::vector<TransactionEventArgs> Outcomes;
};

TEST_F(ShopTest, APurchaseWithEnoughCurrencyChargesAndGrantsOnce) {
    Buy("GachaContractBasic");
    Buy("GachaContractBasic");  // refused: the first one is performing
    Wait(1);
    EXPECT_EQ(Currency().SC(), 50);
    EXPECT_EQ(Contracts(), 1);
    ASSERT_EQ(Outcomes.size(), 1u);
    EXPECT_TRUE(Outcomes[0].Success);
    ASSERT_TRUE(Outcomes[0].Results);
    EXPECT_EQ(Outcomes[0].Results->at(0).Quantity, -450);
    EXPECT_EQ(TopKind(), std::nullopt);
    Play("expect saved CurrencyData/_SoftCurrency 50");
}

TEST_F(ShopTest, ShortGoldIsConvertedFromGemsAndThePurchaseGoesOn) {
    Buy("GachaContractBasic");
    Wait(1);
    Buy("GachaContractBasic");  // 400 gold short: 40 of the 50 gems cover it
    ASSERT_EQ(TopKind(), PopUpType::NECConvert);
    const auto& convert = *TopPopUp().GetComponent<NECPopupConvert>();
    EXPECT_EQ(convert.RequiredToConvert, 40);
    EXPECT_EQ(Part(TopPopUp(), "Convert", "Price")->GetComponent<Engine::Text>()->GetText(), "40");

    TopPopUp().FindDescendant("Convert")->GetComponent<Engine::Button>()->Click();
    Wait(1);
    EXPECT_EQ(TopKind(), std::nullopt);
    EXPECT_EQ(Currency().HC(), 10);
    EXPECT_EQ(Currency().SC(), 0);
    EXPECT_EQ(Contracts(), 2);
    ASSERT_EQ(Outcomes.size(), 2u);
    EXPECT_TRUE(Outcomes[1].Success);
}

TEST_F(ShopTest, AGoldShortfallThatGemsCannotCoverLeadsThroughAPackToThePurchase) {
    Buy("GoldSack");  // all 50 gems for 500 gold
    Wait(1);
    Buy("GachaContractBasic");
    Wait(1);
    Buy("GachaContractBasic");
    Wait(1);
    Buy("GachaContractBasic");  // 350 gold short, 35 gems needed, none held
    ASSERT_EQ(TopKind(), PopUpType::NECPurchase);
    EXPECT_EQ(TopPopUp().GetComponent<NECPopupPurchasePremium>()->RequiredToBuy, 35);
    EXPECT_EQ(Part(TopPopUp(), "Pack1", "Name")->GetComponent<Engine::Text>()->GetText(), "Pouch of gems");
    EXPECT_EQ(Part(TopPopUp(), "Pack1", "Buy/Label")->GetComponent<Engine::Text>()->GetText(), "$0.99");

    BuyFirstPack();
    EXPECT_EQ(TopKind(), std::nullopt);
    EXPECT_EQ(Currency().HC(), 80 - 35);
    EXPECT_EQ(Currency().SC(), 0);
    EXPECT_EQ(Contracts(), 3);
    ASSERT_EQ(Outcomes.size(), 5u);
    EXPECT_TRUE(Outcomes[3].NEC);
    EXPECT_TRUE(Outcomes[4].Success);
    EXPECT_FALSE(Outcomes[4].NEC);
    Play("expect saved CurrencyData/_HardCurrency 45");

    // The shop is free again: a pouch bought on its own is granted.
    Buy("GemsPouch");
    AnswerStore("Buy");
    Wait(2);
    EXPECT_EQ(Currency().HC(), 45 + 80);
}

TEST_F(ShopTest, ACancelledOrFailedPackGrantsNothingAndThePopUpStillSells) {
    Buy("GoldSack");
    Wait(1);
    Buy("GachaContractBasic");
    Wait(1);
    Buy("GachaContractBasic");
    Wait(1);
    Buy("GachaContractBasic");
    ASSERT_EQ(TopKind(), PopUpType::NECPurchase);

    Play("cancel store/purchase times 1\nfail store/purchase times 1");
    for (int attempt = 0; attempt < 2; ++attempt) BuyFirstPack(false);
    EXPECT_EQ(Currency().HC(), 0);
    EXPECT_EQ(Contracts(), 2);
    ASSERT_GE(Outcomes.size(), 5u);
    EXPECT_EQ(Outcomes[3].FailureReason, Platform::PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(Outcomes[4].FailureReason, Platform::PurchaseFailureReason::PaymentDeclined);
    ASSERT_EQ(TopKind(), PopUpType::NECPurchase);

    // Still listening: the next pack bought completes the waiting purchase.
    BuyFirstPack();
    EXPECT_EQ(TopKind(), std::nullopt);
    EXPECT_EQ(Contracts(), 3);
}

TEST_F(ShopTest, AStorePurchaseInterruptedByTheGameEndingIsGrantedOnceAtTheNextLaunch) {
    // The game ends at different moments once the player has bought in the store's sheet: as the store takes the
    // purchase, while it is reported, during the grant and after it. Ending while the sheet asks buys nothing (below).
    int expectedGems = 50;
    for (const int frames : {0, 1, 2, 3, 5, 8, 30}) {
        const auto pouch = Record("GemsPouch");
        CoreManager::Require<IShop>().PurchaseItem(&pouch);
        AnswerStore("Buy");
        Step(frames);
        Play("kill");
        ReachHub();
        Wait(2);
        expectedGems += 80;
        EXPECT_EQ(Currency().HC(), expectedGems) << frames << " frames";
    }
    Play("relaunch");
    ReachHub();
    Wait(2);
    EXPECT_EQ(Currency().HC(), expectedGems);
}

TEST_F(ShopTest, TheStoreAsksInItsOwnSheetAndACancelGrantsNothing) {
    const auto unchanged = [&](const char* when) {
        EXPECT_EQ(Currency().HC(), 50) << when;
        EXPECT_EQ(Currency().SC(), 500) << when;
        EXPECT_FALSE(Currency().ActiveBundle.Purchased.Value()) << when;
        EXPECT_FALSE(Currency().IsPayingUser_.Value()) << when;
        EXPECT_EQ(TopKind(), std::nullopt) << when;
        EXPECT_FALSE(StoreAsks()) << when;
        Play("expect saved CurrencyData/_HardCurrency 50");
    };

    // The sheet names the product and its price, and says that no money is taken.
    Buy("BundleWayfarer");
    Play(
        "wait object StoreSheet/SheetCanvas within 5\nexpect text \"Wayfarer's chest\"\nexpect text $4.99\n"
        "expect text \"This build of the game takes no money: nothing is charged, and the purchase is yours all the "
        "same.\"");
    // The shop's wait holds the screen under the sheet, but shows no hourglass of its own over it.
    EXPECT_TRUE(Presentation::ServerWait::Showing());
    Play("expect no object ServerWait/WaitCanvas/Hourglass");
    // While it asks, the shop takes no other purchase.
    Buy("GemsPouch");
    Buy("BundleWayfarer");
    Wait(1);
    EXPECT_TRUE(Outcomes.empty());
    AnswerStore("Cancel");
    Wait(2);
    ASSERT_EQ(Outcomes.size(), 1u);
    EXPECT_FALSE(Outcomes[0].Success);
    EXPECT_EQ(Outcomes[0].FailureReason, Platform::PurchaseFailureReason::UserCancelled);
    unchanged("after Cancel");

    // The back key cancels too, and so does the game ending while the sheet asks.
    Buy("GemsPouch");
    Play("wait object StoreSheet/SheetCanvas within 5\nback");
    Wait(2);
    ASSERT_EQ(Outcomes.size(), 2u);
    EXPECT_EQ(Outcomes[1].FailureReason, Platform::PurchaseFailureReason::UserCancelled);
    unchanged("after the back key");
    Buy("GemsPouch");
    Play("wait object StoreSheet/SheetCanvas within 5\nkill");
    ReachHub();
    Wait(2);
    unchanged("after a relaunch");

    // Bought, it is granted once, and the interface takes taps again.
    Subscribe();
    Outcomes.clear();
    Buy("GemsPouch");
    AnswerStore("Buy");
    Wait(2);
    EXPECT_EQ(Currency().HC(), 130);
    ASSERT_EQ(Outcomes.size(), 1u);
    EXPECT_TRUE(Outcomes[0].Success);
    EXPECT_TRUE(Engine::Input().Enabled);
}

TEST_F(ShopTest, AStorePurchaseOfAProductNoLongerSoldIsKeptPendingAndGrantsNothing) {
    auto& shop = dynamic_cast<ShopBase&>(CoreManager::Require<IShop>());
    // The store keeps such a purchase and reports it again at a later launch, whose shop may sell it again.
    EXPECT_EQ(shop.ProcessPurchase({"morvane.gems.retired", "t-1"}), Platform::PurchaseProcessing::Pending);
    ASSERT_EQ(Outcomes.size(), 1u);
    EXPECT_FALSE(Outcomes[0].Success);
    EXPECT_FALSE(shop.TransactionPending());
    Wait(1);
    EXPECT_EQ(Currency().HC(), 50);
}

TEST_F(ShopTest, AStoreThatFailsToOpenTakesOnlyTheRealMoneyProductsAway) {
    Play("fail store/initialise");
    Play("kill");
    ReachHub();
    Wait(1);
    auto& shop = CoreManager::Require<IShop>();
    EXPECT_TRUE(shop.IAPInitialisedWaitHandle().IsSet());
    EXPECT_TRUE(shop.GetAvailableItemsOfType<Data::Content::ContentPremiumData>().empty());
    EXPECT_TRUE(shop.GetAvailableItemsOfType<Data::Content::ContentBundleData>().empty());

    // A pouch is refused as not sold, without a transaction; gold still buys.
    Subscribe();
    Buy("GemsPouch");
    Wait(1);
    EXPECT_TRUE(Outcomes.empty());
    EXPECT_EQ(Currency().HC(), 50);
    Buy("GachaContractBasic");
    Wait(1);
    ASSERT_EQ(Outcomes.size(), 1u);
    EXPECT_TRUE(Outcomes[0].Success);
    EXPECT_EQ(Contracts(), 1);
}

/// The shop of a store whose price list has lost the pouch.
class UnpricedShopTest : public ShopTest {
protected:
    UnpricedShopTest() {
        std::filesystem::copy(Options.Platform.SettingsFolder, Settings.Path(),
                              std::filesystem::copy_options::recursive);
        Engine::WriteFile(Settings.Path() / "store_prices.json",
                          R"({"morvane.gems.chest": {"Price": "4.99", "Currency": "USD"}})");
        Options.Platform.SettingsFolder = Settings.Path();
    }

    const Engine::TemporaryFolder Settings;
};

TEST_F(UnpricedShopTest, AProductTheStoreHasNoPriceForShowsNoPrice) {
    const auto cost = [](std::string_view id) {
        return Data::Content::ContentDataRef<Data::Content::ContentPremiumData>(Record(id).HashID()).Get()->CostString;
    };
    EXPECT_EQ(cost("GemsChest"), "$4.99");
    EXPECT_EQ(cost("GemsPouch"), "");
}

TEST_F(ShopTest, ConversionsCostATenthInGemsRoundedDown) {
    struct Case {
        int Soft;
        int GemsHeld;
        bool Applied;
        int GemsAfter;
    };
    for (const Case& test : {Case{15, 50, true, 49}, Case{9, 49, true, 49}, Case{10, 0, false, 0}}) {
        Currency().HardCurrency_.SetValue(test.GemsHeld);
        const int gold = Currency().SC();
        EXPECT_EQ(Await(CoreManager::Require<IShop>().ConvertCurrency(test.Soft)), test.Applied) << test.Soft;
        EXPECT_EQ(Currency().HC(), test.GemsAfter) << test.Soft;
        EXPECT_EQ(Currency().SC(), gold + (test.Applied ? test.Soft : 0)) << test.Soft;
        EXPECT_EQ(CoreManager::Instance()->CriticalError().has_value(), !test.Applied) << test.Soft;
    }
}

}  // namespace
}  // namespace Studio::Shop
