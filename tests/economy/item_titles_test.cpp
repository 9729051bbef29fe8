#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/rewards/reward_data.h"
#include "support/hub_fixture.h"

namespace Studio::Shop {
namespace {

using Data::Database::ItemData;

class ItemTitlesTest : public Testing::HubFixture {};

TEST_F(ItemTitlesTest, AnItemWithoutARecordIsNamedByTheShopsCurrencyTable) {
    const std::pair<ItemData, const char*> cases[] = {
        {{.RewardType = Core::HardCurrencyGameObjectType::TypeID, .Quantity = 50}, "CURRENCY_GEMS"},
        {{.RewardType = Core::HardCurrencyGameObjectType::TypeID, .Quantity = 5000}, "CURRENCY_GEMS"},
        {{.RewardType = Core::IronGameObjectType::TypeID, .Quantity = 3}, "CURRENCY_IRON"},
    };
    for (const auto& [item, key] : cases) {
        ASSERT_FALSE(Presentation::Localised(key).empty()) << key;
        EXPECT_EQ(item.GetMetaData().Title, Presentation::Localised(key)) << key;
    }
    // A kind that the table does not name has no title.
    const ItemData unnamed{.RewardType = Core::FreeGameObjectType::TypeID, .Quantity = 1};
    EXPECT_EQ(unnamed.GetMetaData().Title, "");
}

}  // namespace
}  // namespace Studio::Shop
