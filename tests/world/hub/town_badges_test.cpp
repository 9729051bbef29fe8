// The badges that the town raises on entry for what waits elsewhere: a summon that the shards pay for, a building's
// daily reward.
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/map_data.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "online/badges/badge_components.h"
#include "online/badges/i_ig_notifications_system.h"
#include "support/hub_fixture.h"
#include "world/hub/building_collect_notification.h"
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

/// A town of the second act whose buildings have paid nothing yet today, but the barracks.
class TownDailyRewards : public Testing::HubFixture {
protected:
    TownDailyRewards() {
        SavePatch = std::string("{") + SecondActDayTaken + R"(,
            "BuildingData": {"_Buildings": [{"State": {"Value": "Forge"}, "Revealed": {"Value": true}},
                {"State": {"Value": "Barracks"}, "LastDailyClaimTime": {"Value": 1e12}}]}})";
    }

    /// Whether the chest is on the building's name in the town and on its button in the bar below.
    static std::pair<bool, bool> Chests(const std::string& building) {
        const auto shown = [](const std::string& path, const std::string& wearer) {
            const auto& badge = Find<Studio::InGameNotifications::IGNotificationComponent>(path);
            return badge.IsNotificationObjectActive() &&
                   Engine::Scenes().FindObject(path + wearer)->ActiveInHierarchy();
        };
        return {shown("Overlay/Headings/" + building, "/Default"), shown("Overlay/NavBar/" + building, "")};
    }
};

// A reward that waits in a building is seen from the town, on the building's name and on its button, until it is
// claimed; a building that has paid today wears no chest.
TEST_F(TownDailyRewards, AWaitingRewardWearsTheChestInTheTownUntilItIsClaimed) {
    Play("wait 1");
    EXPECT_EQ(Chests("Forge"), std::pair(true, true));
    EXPECT_EQ(Chests("Barracks"), std::pair(false, false));

    Play("go to state Forge under Hub\nwait 1");
    Find<BuildingCollectNotification>("ForgeRoot").Claim();
    Play("wait 1\ngo to state Hub\nwait 1");
    EXPECT_FALSE(CoreManager::IGN()->IsNotificationActive(IGNType::CollectForge));
    EXPECT_EQ(Chests("Forge"), std::pair(false, false));
}

/// A town of the first act, on the day its boss falls: the barracks has never paid, but pays only from the second act.
class TownDailyRewardsOfANewAct : public TownDailyRewards {
protected:
    TownDailyRewardsOfANewAct() {
        SavePatch = R"({
            "DailyLoginData": {"_ID": {"Value": "Vigil"}, "_NextClaimIndex": {"Value": 1}, "_LastClaimedTime": {"Value": 1e12}}})";
    }
};

// The act that opens the buildings' rewards is won in a battle, while the town is running: back in the town the chests
// stand at once, without a restart of the game.
TEST_F(TownDailyRewardsOfANewAct, TheRewardsThatANewActOpensWearTheirChestsAsTheTownIsEntered) {
    Play("wait 1");
    EXPECT_EQ(Chests("Barracks"), std::pair(false, false)) << "in the first act";
    CoreManager::DB()->Get<Map::MapData>()->LoopIndex.SetValue(1);
    Play("go to state Campaign under Hub\nwait 1\ngo to state Hub\nwait 1");
    EXPECT_TRUE(CoreManager::IGN()->IsNotificationActive(IGNType::CollectBarracks));
    EXPECT_EQ(Chests("Barracks"), std::pair(true, true)) << "in the second act";
}

/// A town of the third act, every building open and its daily reward waiting, on a screen of 1280 by 720.
class TownDailyRewardsAtTheEdges : public Testing::HubFixture {
protected:
    TownDailyRewardsAtTheEdges() {
        Options.Application.Size = {1280, 720};
        SavePatch = R"({
            "MapData": {"LoopIndex": {"Value": 2}},
            "DailyLoginData": {"_ID": {"Value": "Vigil"}, "_NextClaimIndex": {"Value": 1}, "_LastClaimedTime": {"Value": 1e12}},
            "BuildingData": {"_Buildings": [{"State": {"Value": "Forge"}, "Revealed": {"Value": true}},
                {"State": {"Value": "Guild"}, "Revealed": {"Value": true}},
                {"State": {"Value": "Caravan"}, "Revealed": {"Value": true}}]}})";
    }
};

// The chest on a name at the screen's edge is whole on the screen, as the name is, wherever the town is dragged: in
// Spanish, whose names are the longest, the guild hall's stands at the edge from the start.
TEST_F(TownDailyRewardsAtTheEdges, TheChestOnANameStaysOnTheScreen) {
    const float width = 1280;
    CoreManager::Loc()->SetLanguage(Studio::Presentation::Language::Spanish);
    Play("quit\nlaunch\nwait state Hub within 60\nwait no object LoadingScreen within 30");
    for (const char* drag : {"wait 1", "drag 0.3 0.5 0.7 0.5 over 0.3\nwait 1", "drag 0.8 0.5 0.2 0.5 over 0.3\nwait 1",
                             "drag 0.8 0.5 0.2 0.5 over 0.3\nwait 1"}) {
        Play(drag);
        int chests = 0;
        for (const char* name : {"Caravan", "Barracks", "Forge", "Guild"}) {
            Engine::SceneObject& heading = *Engine::Scenes().FindObject("Overlay/Headings/" + std::string(name));
            const Engine::Rect plate = Engine::RectTransform::Of(heading).ScreenRect();
            if (plate.Max().x < 0 || plate.Min.x > width) continue;
            for (const auto* badge :
                 heading.GetComponentsInChildren<Studio::InGameNotifications::IGNotificationTemplate>()) {
                for (const auto& look : badge->Owner().Children()) {
                    if (!look->ActiveInHierarchy()) continue;
                    ++chests;
                    const Engine::Rect shown = Engine::RectTransform::Of(*look).ScreenRect();
                    EXPECT_GE(shown.Min.x, 0) << name << " after " << drag;
                    EXPECT_LE(shown.Max().x, width) << name << " after " << drag;
                }
            }
        }
        EXPECT_GT(chests, 0) << "after " << drag;
    }
}

}  // namespace
}  // namespace Korvex::Buildings
