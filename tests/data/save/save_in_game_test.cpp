// The save's services as the real start-up wires them, with the packed tables.
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "data/save/cohorts/cohort_values.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/records/inbox_data.h"
#include "data/save/rolls/game_rollable_managers.h"
#include "data/save/rolls/rollable_kinds.h"
#include "support/hub_fixture.h"

namespace Studio::Data::Database {
namespace {

using Core::CoreManager;

class SaveInGameTest : public Testing::HubFixture {
protected:
    SaveInGameTest() {
        // A save of that age predates the welcome letter.
        SavePatch =
            R"({"PlayerData":{"SaveVersion":{"Value":3}},"CurrencyData":{"_Iron":{"Value":10}},"InboxData":{"Messages":null}})";
    }
};

TEST_F(SaveInGameTest, StartUpUpgradesTheSaveAndAssignsCohorts) {
    Play("expect saved PlayerData/SaveVersion 4\nexpect saved CohortData/_Subs/0/_CohortName EndOfActRewards");
    EXPECT_THAT(PlayerCohortGroup("EndOfActRewards").value(), testing::StartsWith("EOARewards"));
    EXPECT_EQ(CoreManager::DB()->Get<InboxData>()->Messages.Values().at(0)->Title.Value(), "A gift for your loyalty");
}

TEST_F(SaveInGameTest, ARewardGainedOfflineSurvivesASuddenEnd) {
    Play("offline");
    Await(CoreManager::Rewards()->ApplyRewards({{Core::IronGameObjectType::TypeID, 5}}, true));
    Play("wait 5\nexpect saved CurrencyData/_Iron 10\nkill\nonline");
    ReachHub();
    Play("expect saved CurrencyData/_Iron 15");
}

// A closed window quits at once, with nothing to wait for: a change made in the very frame of the quit, before the
// cloud has been reached, is on the device and reaches the cloud at the next start.
TEST_F(SaveInGameTest, AChangeMadeAsTheGameQuitsIsThereAfterTheNextStart) {
    Await(CoreManager::Rewards()->ApplyRewards({{Core::IronGameObjectType::TypeID, 5}}, true));
    Play("wait 5\nexpect saved CurrencyData/_Iron 15");
    Await(CoreManager::Rewards()->ApplyRewards({{Core::IronGameObjectType::TypeID, 7}}, true));
    Play("expect saved CurrencyData/_Iron 15 within 0\nquit");
    ReachHub();
    Play("expect saved CurrencyData/_Iron 22");
}

TEST_F(SaveInGameTest, TheDailyStoreAlwaysRollsFourPricedRewards) {
    auto& manager = *Korvex::ShopDailyItemsRollableManager::Instance();
    Await(manager.InitialisedWaitHandle.WaitAsync());
    for (int day = 0; day < 100; ++day) {
        const auto offers = manager.GetTable("DailyItemsRoot")->Roll(4, std::make_shared<Engine::Random>(day));
        ASSERT_EQ(offers.size(), 4u);
        for (const auto& offer : offers) {
            EXPECT_FALSE(offer->MetaDatas.empty());
            EXPECT_GT(dynamic_cast<RollableTables::IRewardConverter&>(*offer).ToReward({}, "").Quantity, 0);
        }
    }
}

}  // namespace
}  // namespace Studio::Data::Database
