// The market's item views: the "new" mark, which needs a screen that has not seen the record.
#include <gtest/gtest.h>

#include "core/core_manager.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/record_kinds.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/i_shop_ui.h"
#include "economy/shop/shop_items.h"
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

}  // namespace
}  // namespace Studio::Shop
