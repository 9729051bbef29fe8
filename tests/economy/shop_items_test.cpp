// The market's item views: the "new" mark, which needs a screen that has not seen the record, and the countdown of
// the bundle's card.
#include <gtest/gtest.h>

#include "core/core_manager.h"
#include "core/time/timer_manager.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/record_kinds.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/i_shop_ui.h"
#include "economy/shop/shop_items.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "support/hub_fixture.h"

namespace Studio::Shop {
namespace {

using Core::CoreManager;
using Data::Content::ContentFreemiumData;

/// A store screen that has seen nothing.
class UnseenScreen : public IShopUI {
public:
    PurchaseConfirmation* PurchaseConfirmationPopUp() const override { return nullptr; }
    std::vector<ShopItemBase*> ShopItems() const override { return {}; }
    bool HasSeenContent(int) const override { return false; }
    const std::vector<DailyStoreItemData>& DailyItemData() const override { return Offers; }
    void ShowPurchaseConfirmation(std::shared_ptr<Engine::Sprite>, const std::string&, const std::string&,
                                  const Engine::Text&, const std::string&, int) override {}
    void HidePurchaseConfirmation() override {}
    std::vector<DailyStoreItemData> Offers;
};

class ShopItemsTest : public Testing::HubFixture {};

TEST_F(ShopItemsTest, TheNewMarkShowsOnlyOnAScreenThatHasNotSeenTheRecord) {
    auto& content = CoreManager::Require<Data::Content::IContentLayer>();
    const int hashID = content.GetDataRefBase("GoldSack")->HashID();
    auto record = content.GetDataObject<ContentFreemiumData>(hashID);
    record->New = true;
    content.OverwriteDataObject(hashID, *record);

    Engine::SceneObject& view = Build(R"(
        Rect: {}
        Button: {}
        ShopItemBase: {CostTextComponent: Cost, ButtonComponent: ., New: New}
        Children: {Cost: {Text: {}}, New: {Rect: {}}}
    )");
    auto* item = view.GetComponent<ShopItemBase>();
    item->ContentID = hashID;
    item->GetShopItemData();

    // The premium pop-ups and the bundle modal set items up while no store screen is registered.
    IShop& shop = CoreManager::Require<IShop>();
    shop.DeregisterShopUI();
    item->Setup();
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_FALSE(view.FindChild("New")->ActiveSelf());

    UnseenScreen screen;
    shop.RegisterShopUI(screen);
    item->Setup();
    EXPECT_TRUE(view.FindChild("New")->ActiveSelf());
    shop.DeregisterShopUI();
}

// The card's countdown has two parts, and an empty minute is one of them: seconds never stand next to the hours,
// where they read as minutes.
TEST_F(ShopItemsTest, TheBundlesCountdownWritesAnEmptyMinute) {
    Play("go to state Market under Hub\nwait 2");
    auto& offer = CoreManager::DB()->Get<Data::Database::CurrencyData>()->ActiveBundle;
    ASSERT_GT(offer.Expiry.Value(), Core::TimerManager::GetTime()) << "the market offers a bundle";
    const auto countdown = [] {
        const Engine::SceneObject* time = Engine::Scenes().FindObject("Bundle/Timer/Time");
        if (!time) throw std::runtime_error("no countdown on the bundle's card");
        return time->GetComponent<Engine::Text>()->GetText();
    };
    for (const auto& [left, shown] : std::vector<std::pair<double, std::string>>{
             {7 * 3600 + 22.5, "7h 0m"}, {3600 + 44.5, "1h 0m"}, {2 * 3600 + 330.0, "2h 5m"}}) {
        offer.Expiry.SetValue(Core::TimerManager::GetTime() + left);
        Play("wait 1.2");
        // The clock ran on by a second, or two at most, since the expiry was set.
        EXPECT_EQ(countdown(), shown) << left << " seconds left";
    }
}

}  // namespace
}  // namespace Studio::Shop
