/*
 * Tests the three steps of buying a building upgrade without starting the game: weighing a price
 * against what is held, turning that price into a payment, and finding the next level on sale. The
 * balance reaches the weighing as a function from kind and object id to an amount, so a plain map
 * can stand for the player's holdings. The level lookup reads a config and a save record, both
 * built in the test that uses them.
 */
#include "buildings/upgrade_purchase.h"

#include <gtest/gtest.h>

#include <map>

#include "buildings/building_data.h"
#include "core/items/game_object_type.h"

namespace {

using namespace Korvex::Buildings;
using namespace Studio::Core;
using Studio::Data::Database::ItemData;
using Studio::Data::Database::RewardSourceType;

// In the rows below a cost reads kind, object id, quantity: {Soft, 0, 100} asks for 100 of the
// soft currency under id 0.
constexpr int Soft = SoftCurrencyGameObjectType::TypeID;
constexpr int Hard = HardCurrencyGameObjectType::TypeID;
constexpr int Iron = IronGameObjectType::TypeID;
constexpr int Essence = EssenceGameObjectType::TypeID;

/// A wallet keyed by kind and object id; what it lacks it holds none of.
UpgradeBalance Wallet(std::map<std::pair<int, int>, int> held) {
    // The map is captured by value because the returned function outlives the parameter; a
    // reference would dangle.
    return [held](int type, int id) {
        const auto found = held.find({type, id});
        return found == held.end() ? 0 : found->second;
    };
}

TEST(UpgradePurchase, CostsAreWeighedWholeAndPerKind) {
    struct Case {
        const char* Name;
        std::vector<ItemData> Costs;
        std::map<std::pair<int, int>, int> Held;
        // Speaks for materials alone: it stays true when only currency is short.
        bool Materials;
        // Measured against the summed price: costs of 100 and 50 with 120 held leave 30, though
        // 120 would cover either one alone.
        int SoftDeficit;
        int HardDeficit;
        // Quantities here are the shortfall, not the price: 5 asked with 1 held gives 4.
        std::vector<ItemData> Missing = {};
    };
    for (const Case& c : {
             Case{"exactly enough", {{Soft, 0, 100}, {Iron, 0, 5}}, {{{Soft, 0}, 100}, {{Iron, 0}, 5}}, true, 0, 0},
             Case{"no costs", {}, {}, true, 0, 0},
             Case{"soft and hard short", {{Soft, 0, 100}, {Hard, 0, 10}}, {{{Soft, 0}, 40}}, true, 60, 10},
             // Two costs of one kind are paid together, so both count.
             Case{"two soft costs", {{Soft, 0, 100}, {Soft, 0, 50}}, {{{Soft, 0}, 120}}, true, 30, 0},
             Case{"two iron costs", {{Iron, 0, 3}, {Iron, 0, 3}}, {{{Iron, 0}, 5}}, false, 0, 0, {{Iron, 0, 1}}},
             // An essence is counted under its own record, not under 0.
             Case{"essence held", {{Essence, 77, 2}}, {{{Essence, 77}, 2}}, true, 0, 0},
             Case{"other essence held",
                  {{Essence, 77, 2}},
                  {{{Essence, 0}, 9}, {{Essence, 78}, 9}},
                  false,
                  0,
                  0,
                  {{Essence, 77, 2}}},
             Case{"materials short with currency short",
                  {{Soft, 0, 10}, {Iron, 0, 1}},
                  {},
                  false,
                  10,
                  0,
                  {{Iron, 0, 1}}},
             // The refusal names every short material, as the price lists them, and none that is held.
             Case{"two materials short",
                  {{Essence, 77, 5}, {Soft, 0, 10}, {Iron, 0, 40}, {Essence, 78, 1}},
                  {{{Iron, 0}, 15}, {{Essence, 78}, 1}, {{Essence, 77}, 1}},
                  false,
                  10,
                  0,
                  {{Essence, 77, 4}, {Iron, 0, 25}}},
         }) {
        const UpgradeAffordability result = WeighUpgradeCosts(c.Costs, Wallet(c.Held));
        EXPECT_EQ(result.CanAffordMaterials, c.Materials) << c.Name;
        EXPECT_EQ(result.SoftDeficit, c.SoftDeficit) << c.Name;
        EXPECT_EQ(result.HardDeficit, c.HardDeficit) << c.Name;
        EXPECT_EQ(result.MissingMaterials, c.Missing) << c.Name;
        // Currency shortages leave the materials flag true, so the overall answer has to combine
        // all three results.
        EXPECT_EQ(result.Affordable(), c.Materials && c.SoftDeficit == 0 && c.HardDeficit == 0) << c.Name;
    }
}

// Rows keep their order and are not merged by kind: the two soft costs come out as -100 and -50,
// not as one -150.
TEST(UpgradePurchase, PaymentNegatesEveryCost) {
    const std::vector<ItemData> costs{{Soft, 0, 100}, {Essence, 77, 2}, {Soft, 0, 50}};
    const auto payment = UpgradePayment(costs);
    // Stops the test on a wrong size, since the loop indexes the payment by the costs' positions.
    ASSERT_EQ(payment.size(), 3u);
    for (size_t i = 0; i < costs.size(); ++i) {
        EXPECT_EQ(payment[i].RewardType, costs[i].RewardType);
        EXPECT_EQ(payment[i].ObjectId, costs[i].ObjectId);
        EXPECT_EQ(payment[i].Quantity, -costs[i].Quantity);
        EXPECT_EQ(payment[i].TrackingSource, RewardSourceType::BuildingUpgrade);
    }
}

TEST(UpgradePurchase, NextLevelEndsWithTheTrackAndBeyondIt) {
    BuildingConfig config;
    config.Upgrades.push_back({.Type = BuildingUpgradeType::ForgeWeapon, .Data = {{.IntValue = 1}, {.IntValue = 2}}});
    BuildingInitData record;
    // The test keeps this pointer so that the loop can change the bought count after the entry has
    // joined the record.
    auto entry = std::make_shared<BuildingUpgradeData>();
    record.Upgrades.Add("ForgeWeapon", entry);

    // The count of levels bought is also the index of the next one: 0 finds the value 1, 1 finds
    // 2, and 2 is already past the end of the two levels.
    for (const auto& [bought, value] : {std::pair{0, 1}, {1, 2}, {2, -1}, {5, -1}}) {
        entry->UpgradeIndex.SetValue(bought);
        const UpgradeData* next = NextUpgradeLevel(config, record, BuildingUpgradeType::ForgeWeapon);
        // Here -1 stands for a null result; no level in the track has that value.
        EXPECT_EQ(next ? next->IntValue : -1, value) << bought;
    }
    // A track the building lacks, or the record lacks, has nothing to buy.
    EXPECT_EQ(NextUpgradeLevel(config, record, BuildingUpgradeType::ForgeArmour), nullptr);
    // With the track now in the config, only the record still lacks it, so the next check covers
    // that case by itself.
    config.Upgrades.push_back({.Type = BuildingUpgradeType::ForgeArmour, .Data = {{.IntValue = 1}}});
    EXPECT_EQ(NextUpgradeLevel(config, record, BuildingUpgradeType::ForgeArmour), nullptr);
}

}  // namespace
