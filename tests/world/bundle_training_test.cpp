// The training tokens that the market and the calendar give, against the battles: a bundle holds no more than the
// battles of the act that offers it pay, what a new player can buy on the first day leaves most of the first act's
// levels to its battles, and a calendar day gives a battle's worth or two, so that buying and logging in help a team
// along its act instead of levelling it past the act.
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/content_bundle_data.h"
#include "data/save/rolls/game_rollable_managers.h"
#include "data/save/rolls/rollable_table.h"
#include "economy/daily_login/daily_login_system.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/shop_content.h"
#include "engine/assets/asset_store.h"
#include "heroes/xp_config.h"
#include "support/hub_fixture.h"
#include "world/map/feature_unlocks.h"

namespace {

using Korvex::Combat::Encounter;
using Korvex::Combat::EncounterMaster;
using Korvex::Combat::XPConfig;
using Studio::Core::CoreManager;

using BundleTraining = Testing::HubFixture;

/// The training tokens of a list of rewards: a battle's, or a bundle's items, which are rewards as a table writes them.
template <class Rewards>
int TrainingTokens(const Rewards& rewards) {
    int tokens = 0;
    for (const auto& reward : rewards) {
        if (reward.RewardType == Studio::Core::XPGameObjectType::TypeID) tokens += reward.Quantity;
    }
    return tokens;
}

/// What the battles of the act pay in training tokens when each is first won: story, side missions, masters and boss.
/// Counts the battles into `battles` when given.
int TokensOfAct(const EncounterMaster& master, const XPConfig& experience, int act, int* battles = nullptr) {
    const auto loop = master.GetLoop(act);
    if (!loop) return 0;
    int tokens = 0;
    const auto add = [&](const std::string& id) {
        if (const auto encounter = master.GetEncounter(id)) {
            tokens += TrainingTokens(encounter->VictoryRewards(&experience, false));
            if (battles) ++*battles;
        }
    };
    for (const auto& region : loop->EncounterRegions) {
        for (const std::string& id : region->Encounters) add(id);
    }
    if (!loop->BossEncounter.empty()) add(loop->BossEncounter);
    return tokens;
}

/// The market's bundles as their content records.
std::vector<std::shared_ptr<Studio::Data::Content::ContentBundleData>> Bundles() {
    std::vector<std::shared_ptr<Studio::Data::Content::ContentBundleData>> found;
    for (const auto& entry : CoreManager::Require<Studio::Shop::IShop>()
                                 .GetAvailableItemsOfType<Studio::Data::Content::ContentBundleData>())
        found.push_back(
            std::dynamic_pointer_cast<Studio::Data::Content::ContentBundleData>(entry.GetBaseContentDataObject()));
    return found;
}

TEST_F(BundleTraining, NoBundleHoldsMoreTrainingTokensThanTheBattlesOfItsAct) {
    const auto master = Engine::Assets().Get<EncounterMaster>("Campaign/Encounters");
    const auto experience = Engine::Assets().Get<XPConfig>("Heroes/Experience");
    ASSERT_TRUE(master && experience);
    const auto bundles = Bundles();
    ASSERT_FALSE(bundles.empty());
    int withTokens = 0;
    for (const auto& bundle : bundles) {
        ASSERT_TRUE(bundle);
        const int tokens = TrainingTokens(bundle->Items);
        const int paid = TokensOfAct(*master, *experience, bundle->LoopIndex);
        EXPECT_LE(tokens, paid) << bundle->ID << ", offered from act " << bundle->LoopIndex + 1;
        withTokens += tokens > 0 ? 1 : 0;
    }
    // The first act's chest holds some: a rule that no bundle meets would hold of any content.
    EXPECT_GE(withTokens, 1);
}

// On the first day a player can take the first act's chest and the day's training offer. Together they hold less than
// half of what the act's battles pay in tokens, whatever the day's roll, so that the act is still won by its battles.
TEST_F(BundleTraining, TheFirstDaysShoppingLeavesMostOfTheFirstActToItsBattles) {
    const auto master = Engine::Assets().Get<EncounterMaster>("Campaign/Encounters");
    const auto experience = Engine::Assets().Get<XPConfig>("Heroes/Experience");
    ASSERT_TRUE(master && experience);
    auto& manager = *Korvex::ShopDailyItemsRollableManager::Instance();
    Await(manager.InitialisedWaitHandle.WaitAsync());
    auto* table = manager.GetTable("DailyItemsRoot");
    ASSERT_TRUE(table);

    int chest = 0;
    for (const auto& bundle : Bundles())
        if (bundle && bundle->LoopIndex <= 0) chest = std::max(chest, TrainingTokens(bundle->Items));

    int richestDay = 0;
    int daysWithTokens = 0;
    for (int32_t seed = 0; seed < 2000; ++seed) {
        int day = 0;
        for (const auto& offer : Studio::Shop::ShopContent::RollDailyStoreItems(*table, seed))
            if (offer.Reward.RewardType == Studio::Core::XPGameObjectType::TypeID) day += offer.Reward.Quantity;
        richestDay = std::max(richestDay, day);
        daysWithTokens += day > 0 ? 1 : 0;
    }
    // The market does sell tokens: a bound that no offer reaches would hold of any table.
    EXPECT_GT(daysWithTokens, 0);

    const int paid = TokensOfAct(*master, *experience, 0);
    EXPECT_LT(2 * (chest + richestDay), paid) << "the chest holds " << chest << " tokens and the richest day "
                                              << richestDay << ", the first act's battles pay " << paid;
}

// The calendar opens with an act, and a day of it can fall at any point of that act or later. A day's tokens are at
// most what two of that act's battles pay, on the average, so that the days help the act's battles and never stand in
// for them, and the act's levels still come mostly from its own fights.
TEST_F(BundleTraining, ACalendarDayGivesTheTrainingOfABattleOrTwo) {
    const auto master = Engine::Assets().Get<EncounterMaster>("Campaign/Encounters");
    const auto experience = Engine::Assets().Get<XPConfig>("Heroes/Experience");
    const auto calendar = Engine::Assets().Get<Korvex::Economy::DailyLoginMaster>("DailyLogin/Master");
    const auto unlocks = Engine::Assets().Get<Korvex::Map::FeatureUnlocks>(Korvex::Map::FeatureUnlocks::Address);
    ASSERT_TRUE(master && experience && calendar && unlocks);

    int opens = 0;
    for (const auto& rule : unlocks->Rules)
        if (rule.Feature == Korvex::Feature::DailyLogin) opens = rule.Loop;
    int battles = 0;
    const int paid = TokensOfAct(*master, *experience, opens, &battles);
    ASSERT_GT(battles, 0) << "the calendar opens with act " << opens + 1 << ", which has no battles";

    int daysWithTokens = 0;
    for (const auto& month : calendar->Months) {
        ASSERT_TRUE(month);
        for (size_t day = 0; day < month->Rewards.size(); ++day) {
            const int tokens = TrainingTokens(std::vector{month->Rewards[day]});
            EXPECT_LE(tokens * battles, 2 * paid)
                << month->ID << "'s day " << day + 1 << " gives " << tokens << " tokens; act " << opens + 1 << "'s "
                << battles << " battles pay " << paid;
            daysWithTokens += tokens > 0 ? 1 : 0;
        }
    }
    // Some day does give tokens: a bound that no day reaches would hold of any calendar.
    EXPECT_GT(daysWithTokens, 0);
}

}  // namespace
