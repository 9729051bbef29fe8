/*
 * Checks how a building's daily rewards follow from its configuration, its saved upgrade level and
 * a daily draw. The reward cases go through Building, whose Rewards call writes a level into the
 * upgrade entry, runs CalculateRewards and reduces the result to pairs of object id and quantity,
 * so row order is compared too. The last case tests the draw by itself over a run of days.
 */
#include <gtest/gtest.h>

#include <set>

#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "core/core_utilities.h"
#include "core/items/game_object_type.h"
#include "world/hub/building_collect_notification.h"

namespace {

using namespace Korvex::Buildings;
using namespace Studio::Core;
using Studio::Data::Database::RewardData;

constexpr int Soft = SoftCurrencyGameObjectType::TypeID;
constexpr int Iron = IronGameObjectType::TypeID;
constexpr int Contract = GachaContractGameObjectType::TypeID;
constexpr int Basic = CoreUtilities::To32BitFnv1aHash("GachaContractBasic");
constexpr int Premium = CoreUtilities::To32BitFnv1aHash("GachaContractPremium");

RewardData Item(int type, int quantity, int objectId = 0) {
    RewardData reward(type, quantity);
    reward.ObjectId = objectId;
    return reward;
}

/// A building whose reward track has two levels, worth 5 and 10.
struct Building {
    explicit Building(std::vector<RewardData> rewards) {
        config.BaseDailyRewards = std::move(rewards);
        config.RewardUpgradeType = BuildingUpgradeType::BarracksTraining;
        config.Upgrades.push_back(
            {.Type = BuildingUpgradeType::BarracksTraining, .Data = {{.IntValue = 5}, {.IntValue = 10}}});
        // Default member initialisers run before this body, so entry already holds its object. It
        // stays reachable here so that Rewards can change the level after the record has been
        // filled.
        record.Upgrades.Add("BarracksTraining", entry);
    }
    std::vector<std::pair<int, int>> Rewards(int level, std::string_view state = "Barracks", int draw = 0) {
        entry->UpgradeIndex.SetValue(level);
        std::vector<std::pair<int, int>> shown;
        for (const RewardData& reward : BuildingCollectNotification::CalculateRewards(record, config, state, draw))
            shown.emplace_back(reward.ObjectId, reward.Quantity);
        return shown;
    }
    BuildingConfig config;
    BuildingInitData record;
    std::shared_ptr<BuildingUpgradeData> entry = std::make_shared<BuildingUpgradeData>();
};

TEST(DailyReward, TheTrackLevelSetsEveryQuantity) {
    Building barracks({Item(Soft, 3), Item(Iron, 2)});
    using Shown = std::vector<std::pair<int, int>>;
    // Levels count from one: level 2 reads the second value, 10, which replaces both the 3 and the
    // 2.
    EXPECT_EQ(barracks.Rewards(2), (Shown{{0, 10}, {0, 10}}));
    EXPECT_EQ(barracks.Rewards(1), (Shown{{0, 5}, {0, 5}}));
    // Nothing bought, or a saved level past the track, gives the base rewards.
    EXPECT_EQ(barracks.Rewards(0), (Shown{{0, 3}, {0, 2}}));
    EXPECT_EQ(barracks.Rewards(3), (Shown{{0, 3}, {0, 2}}));
    // The configuration keeps its own quantities.
    EXPECT_EQ(barracks.config.BaseDailyRewards[0].Quantity, 3);
    // Without a valid track type even a level that paid 10 above falls back to the base 3 and 2.
    barracks.config.RewardUpgradeType = BuildingUpgradeType::Invalid;
    EXPECT_EQ(barracks.Rewards(2), (Shown{{0, 3}, {0, 2}}));
}

TEST(DailyReward, TheCaravanDrawTurnsEveryBasicContractOrNone) {
    Building caravan({Item(Contract, 2, Basic), Item(Soft, 7), Item(Contract, 1, Basic)});
    using Shown = std::vector<std::pair<int, int>>;
    // At level 2 the chance is 10 in 100.
    EXPECT_EQ(caravan.Rewards(2, "Caravan", 9), (Shown{{Premium, 2}, {0, 7}, {Premium, 1}}));
    // The draw must lie below the chance, so 9 converts and 10 does not. Quantities stay 2, 7 and
    // 1, since here the track value serves as a chance.
    EXPECT_EQ(caravan.Rewards(2, "Caravan", 10), (Shown{{Basic, 2}, {0, 7}, {Basic, 1}}));
    // Level 0 gives no chance at all, so even the lowest draw converts nothing.
    EXPECT_EQ(caravan.Rewards(0, "Caravan", 0), (Shown{{Basic, 2}, {0, 7}, {Basic, 1}}));
}

TEST(DailyReward, TheDrawHoldsForADayAndChangesWithIt) {
    using namespace std::chrono;
    // Thirty days from here run to 26 January, so the draws also cross a change of year.
    const DateTime day = sys_days{year{2026} / 12 / 28};
    const int draw = BuildingCollectNotification::DailyDraw(day);
    EXPECT_EQ(BuildingCollectNotification::DailyDraw(day + hours(23) + minutes(59)), draw);
    std::set<int> draws;
    for (int offset = 0; offset < 30; ++offset) {
        const int later = BuildingCollectNotification::DailyDraw(day + days(offset));
        EXPECT_GE(later, 0);
        EXPECT_LT(later, 100);
        draws.insert(later);
    }
    // Different days may share a value, so only some spread is required, not thirty distinct
    // draws.
    EXPECT_GT(draws.size(), 10u);
}

}  // namespace
