// The badges that the town raises on entry for what waits elsewhere: a summon that the shards pay for.
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "online/badges/i_ig_notifications_system.h"
#include "support/hub_fixture.h"
#include "world/hub/hub_controller.h"

namespace Korvex::Buildings {
namespace {

using Studio::Core::CoreManager;
using Studio::InGameNotifications::IGNType;

constexpr int Mercenary = 1066723517;

/// 39 sorcerer's shards, where a summon of that quality costs 40.
class TownBadges : public Testing::HubFixture {
protected:
    TownBadges() { SavePatch = R"({"CurrencyData": {"_SubData": {"s-1509755354": {"_Count": {"Value": 39}}}}})"; }

    static bool Raised(IGNType type) { return CoreManager::IGN()->IsNotificationActive(type); }
};

TEST_F(TownBadges, TheSummonBadgeWaitsForAKindThatPaysForOneHero) {
    auto* hub = CoreManager::Get<HubController>();
    ASSERT_NE(hub, nullptr);
    hub->CheckSummonNotification();
    EXPECT_FALSE(Raised(IGNType::SummonCanSummon));

    CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>()->AddCurrency(
        Studio::Core::HeroShardGameObjectType::TypeID, 10, Mercenary);
    hub->CheckSummonNotification();
    EXPECT_TRUE(Raised(IGNType::SummonCanSummon));
}

}  // namespace
}  // namespace Korvex::Buildings
