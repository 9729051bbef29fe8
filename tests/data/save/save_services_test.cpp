/*
 * Runs the services around the save, namely rewards, currencies, upgrades and cohorts, and checks
 * what they leave behind. A test usually stores JSON, loads it, lets a service act and then looks
 * at the live records or at the stored text. StartUp follows the order that an upgrade needs, with
 * one check before the load and one after it. Several tests begin work or set the clock before
 * loading, and that order is part of what they check.
 */
#include "app/boot/save_upgrader.h"
#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/time/timer_manager.h"
#include "data/save/cohorts/cohort_data.h"
#include "data/save/cohorts/cohort_system.h"
#include "data/save/cohorts/cohort_values.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/inbox_data.h"
#include "data/save/records/map_data.h"
#include "data/save/records/player_data.h"
#include "data/save/rewards/reward_receiver.h"
#include "heroes/character_data.h"
#include "support/save_fixture.h"

namespace Studio::Data::Database {
namespace {

using Core::CoreManager;
using testing::ElementsAre;
using enum RewardSourceType;

constexpr int Gold = Core::SoftCurrencyGameObjectType::TypeID;
constexpr int Gems = Core::HardCurrencyGameObjectType::TypeID;
constexpr int Iron = Core::IronGameObjectType::TypeID;
// Contracts are counted per object id, so calls for them pass an id as well; the other three are
// single totals.
constexpr int Contract = Core::GachaContractGameObjectType::TypeID;

class SaveServicesTest : public Testing::SaveFixture {
protected:
    template <class T>
    T& Add() {
        return Engine::SceneObject::Create("Service").AddComponent<T>();
    }

    // Runs one start of the game as far as upgrades go, then reloads the save. Calling it twice
    // imitates two starts in a row.
    void StartUp() {
        auto& upgrader = Add<Korvex::SaveUpgrader>();
        Await(upgrader.PreDatabaseLoadCheck());
        // The first check may wipe the save, which leaves a new user with nothing to load or
        // upgrade.
        if (Await(DB->IsNewUser())) return;
        Load();
        Await(upgrader.CheckSaveUpgrade());
        // What the test then sees is what the upgrade itself has pushed.
        Wait(3);
        // Without the file of pending changes, the second Load has only the stored save to go by.
        std::filesystem::remove(DB->GetPendingDataChangesFilePath());
        Load();
    }

    // Returns the gem amount of each inbox message in order. Each message must hold a reward at
    // index 0. The comparison reuses the reward's own quantity, so it checks only the kind and the
    // source and leaves the amount to the caller.
    std::vector<int> Compensations() {
        std::vector<int> amounts;
        for (const auto& message : DB->Get<InboxData>()->Messages.Values()) {
            const RewardData reward = RewardData::FromDBObject(*message->Rewards[0]);
            EXPECT_EQ(reward, RewardData(Gems, reward.Quantity, SaveUpgrade));
            amounts.push_back(reward.Quantity);
        }
        return amounts;
    }
};

TEST_F(SaveServicesTest, RewardsWaitForTheSaveAndApplyInOrder) {
    ExpectError("Cannot apply reward of type InvalidGameObjectType");
    ExpectError("Tracking reward source empty");
    // Called before the save is loaded, so the task has to wait. The sequence shows that rewards
    // apply in order: gold goes 100 - 30 = 70, and iron goes 4 - 10, which stops at 0. Applied the
    // other way round, iron would end at 4.
    const Engine::Task<> applied = Add<RewardReceiver>().ApplyRewards({{Gold, 100},
                                                                       {Gold, -30, Shop},
                                                                       {Core::IgnoreGameObjectType::TypeID, 1},
                                                                       {0, 5},
                                                                       {Iron, 4},
                                                                       {Iron, -10},
                                                                       {Gems, 3, Shop},
                                                                       {Gems, -5, Shop},
                                                                       {Core::FreeGameObjectType::TypeID, 0},
                                                                       {ItemData{Contract, -55, 2}, Shop}},
                                                                      true);
    // Time passes without a load, to show that the task waits for the save and not merely for a
    // frame.
    Wait(1);
    EXPECT_FALSE(applied.IsCompleted());
    Load();
    Await(applied);
    Push();

    // The contract with id -55 is stored under "s-55"; the prefix is needed because dictionaries
    // refuse keys that read as integers.
    EXPECT_EQ(Stored("CurrencyData"),
              R"({"_SoftCurrency":{"Value":70},"_Iron":{"Value":0},"_HardCurrency":{"Value":0},)"
              R"("_SubData":{"s-55":{"_Count":{"Value":2}}}})");
    // The statistic counts the full 5 that was asked for, although only 3 gems were held.
    EXPECT_EQ(DB->Get<PlayerData>()->GetStat(PlayerStatType::HCSpent), 5);
}

TEST_F(SaveServicesTest, MergingSumsByKindAndObject) {
    // Both contracts have the same type and quantity but different ids, 1 and 2, so they must stay
    // apart, while the two iron rewards join into 5 + 3 = 8.
    const RewardData first(ItemData{Contract, 1, 2}, Invalid), second(ItemData{Contract, 2, 2}, Invalid);
    EXPECT_THAT(Add<RewardReceiver>().MergeRewards({{Iron, 5, Shop}, first, {Iron, 3}, second}),
                ElementsAre(RewardData(Iron, 8), first, second));
}

// Reads the total afresh on each event instead of using the event's arguments, so Shown goes stale
// as soon as events stop arriving.
struct Counter : Engine::Object, INotifyDatabaseVariableChangedReceiver {
    void HandleVariableChangedEvent(INotifyDatabaseVariableChanged&, DatabaseVariableChangeEventArgs&) override {
        Shown = Holdings.GetCurrency(Contract, 55);
    }

    CurrencyData Holdings;
    int Shown = 0;
};

TEST_F(SaveServicesTest, ACounterFollowsAnAmountThroughZero) {
    Counter counter;
    CurrencyData& holdings = counter.Holdings;
    // The handler is registered while no contract 55 is held, so it cannot depend on an existing
    // entry.
    holdings.RegisterCurrencyChangeHandler(Contract, counter, 55);
    holdings.AddCurrency(Contract, 2, 55);
    // Removing 3 from 2 stops at 0 and drops the entry itself, so the next removal finds nothing
    // and reports an error.
    holdings.RemoveCurrency(Contract, 3, 55);
    EXPECT_EQ(counter.Shown, 0);
    EXPECT_EQ(holdings.SubData_.Count(), 0);
    ExpectError("when none of that type is present");
    holdings.RemoveCurrency(Contract, 1, 55);

    // The entry is created anew here, and the handler must still follow it.
    holdings.AddCurrency(Contract, 4, 55);
    EXPECT_EQ(counter.Shown, 4);
    holdings.DeregisterCurrencyChangeHandler(Contract, counter, 55);
    holdings.RemoveCurrency(Contract, 4, 55);
    // The holding is now 1, but Shown keeps 4 because the handler was taken off.
    holdings.AddCurrency(Contract, 1, 55);
    EXPECT_EQ(counter.Shown, 4);

    EXPECT_TRUE(holdings.HasSufficientCurrency(Core::FreeGameObjectType::TypeID, 0));
    // Without an id there is no single total for contracts, so the call reports an error and gives
    // 0.
    ExpectError("Invalid type GachaContractGameObjectType passed to CurrencyData.GetCurrency<T>()");
    EXPECT_EQ(holdings.GetCurrency(Contract), 0);
}

TEST_F(SaveServicesTest, ADailySlotOpensAgainAtMidnight) {
    // The clock is set before the timers start. Waiting 15 seconds from here goes 5 seconds past
    // midnight.
    Host->Now = 1741046390.0;  // 23:59:50
    Await(Core::TimerManager::InitialiseAsync());
    CurrencyData holdings;
    holdings.MarkDailyItemPurchased(1);
    EXPECT_FALSE(holdings.CanPurchaseDailyItem(1));
    EXPECT_TRUE(holdings.CanPurchaseDailyItem(0));
    Wait(15);
    EXPECT_TRUE(holdings.CanPurchaseDailyItem(1));
}

TEST_F(SaveServicesTest, AVersionTwoSaveWithoutProgressIsWiped) {
    Store("PlayerData", R"({"SaveVersion":{"Value":2}})");
    StartUp();
    // Stored gives an empty string when nothing is left under that name.
    EXPECT_EQ(Stored("PlayerData"), "");
}

TEST_F(SaveServicesTest, AVersionTwoSaveTakesBothSteps) {
    using namespace Korvex::Buildings;
    // The collection must be filled, marked as initialised and provided before StartUp, so that
    // the upgrade can find it and need not wait for it.
    auto& buildings = Add<BuildingCollection>();
    buildings.BuildingMaster = std::make_shared<BuildingMaster>();
    buildings.BuildingMaster->BuildingConfigs = {{"Forge", 1, true}, {"Guild", 2, true}, {"Market", 0, true}};
    buildings.InitialisedWaitHandle.Set();
    CoreManager::Provide<BuildingCollection>(buildings);

    Store("PlayerData", R"({"SaveVersion":{"Value":2}})");
    Store("MapData", R"({"LoopIndex":{"Value":1},"LoopComplete":{"Value":true},"LastMapResetTime":{"Value":9.5},
                         "MapRegions":[{"Region":{"Value":2}}]})");
    Store("BuildingData", R"({"_Buildings":[{"State":{"Value":"Forge"}},{"State":{"Value":"Guild"}}]})");
    // The list has a gap and two monks, one with a quality and one with a faction. They merge into
    // a single seen entry with quality 2 and the faction Ashen.
    Store("CharacterData", R"({"_Characters":[{"Class":{"Value":"Class_Monk"},"Quality":{"Value":2}},null,
                               {"Class":{"Value":"Class_Monk"},"Faction":{"Value":"Ashen"}}]})");
    StartUp();

    EXPECT_EQ(DB->Get<PlayerData>()->SaveVersion.Value(), 4);
    EXPECT_EQ(Stored("MapData"), R"({"LoopIndex":{"Value":1},"LoopComplete":{"Value":false},)"
                                 R"("LastMapResetTime":{"Value":0.0}})");
    EXPECT_EQ(DB->Get<ProfileData>()->AvatarClass_.Value(), "Class_Mercenary");
    // With LoopIndex 1, Forge, configured with 1, is revealed, while Guild, configured with 2,
    // stays hidden.
    EXPECT_TRUE(DB->Get<BuildingData>()->FindBuilding("Forge")->Revealed.Value());
    EXPECT_FALSE(DB->Get<BuildingData>()->FindBuilding("Guild")->Revealed.Value());
    EXPECT_EQ(DB->Get<Korvex::Characters::CharacterData>()->SeenCharacters_.ToJson(),
              R"([{"ClassID":{"Value":"Class_Monk"},"SeenBase":{"Value":true},"HighestQualitySeen":{"Value":2},)"
              R"("SeenFactions":[{"Value":"Ashen"}],"ClaimedFactions":[],"ClaimedQualities":[]}])");
    // No gems are stored in this save and the gift is 100; the version 3 save below holds 70 and
    // gets 140.
    EXPECT_THAT(Compensations(), ElementsAre(100));
}

TEST_F(SaveServicesTest, AVersionThreeSaveIsCompensatedOnce) {
    Store("PlayerData", R"({"SaveVersion":{"Value":3}})");
    Store("CurrencyData", R"({"_HardCurrency":{"Value":70}})");
    StartUp();
    // The second start finds the save already upgraded and must not send another message.
    StartUp();
    EXPECT_THAT(Compensations(), ElementsAre(140));
    // The gift waits in the inbox, so the balance itself stays at 70.
    EXPECT_EQ(DB->Get<CurrencyData>()->HC(), 70);
    EXPECT_EQ(Stored("MapData"), "");
}

TEST(CohortTest, ADrawTakesTheFirstGroupWhoseTotalReachesIt) {
    const CohortInfo cohort{"C", {{"Closed", 0}, {"A", 50}, {"Shut", 0}, {"B", 50}}};
    // The running totals are 0, 50, 50 and 100. A draw of 0 skips Closed, because a group with 0
    // percent is never drawn, and a draw of exactly 50 still belongs to A. A draw past the last
    // total falls to the last open group, B.
    for (const auto& [draw, group] : {std::pair(0.0f, "A"), {50.0f, "A"}, {50.5f, "B"}, {100.1f, "B"}}) {
        EXPECT_EQ(cohort.GroupAt(draw), group);
    }
    // With no open group there is nothing to draw, and the name comes back empty.
    EXPECT_EQ((CohortInfo{"C", {{"Closed", 0}}}).GroupAt(0), "");
}

TEST_F(SaveServicesTest, AssignmentsFollowTheTable) {
    Store("CohortData", R"({"_Subs":[{"_CohortName":{"Value":"Old"}},
        {"_CohortName":{"Value":"EndOfActRewards"},"_CohortValue":{"Value":"Closed"}},
        {"_CohortName":{"Value":"Prices"},"_CohortValue":{"Value":"Gone"}},{"_CohortName":{"Value":"Older"}}]})");
    Load();
    // Old and Older are not in the table and go, and New is added, which leaves three.
    // EndOfActRewards keeps Closed, since the group is still listed even though it has no
    // percentage. Prices loses Gone, which is no longer listed, and draws Cheap. New gets All
    // although its share is only 5, being the only open group.
    CohortSystem::Assign(*DB->Get<CohortData>(), CohortSystem::GetCohortData(R"({"DataList":[
        {"Cohort":"EndOfActRewards","Group":"Open","Percentage":1},{"Cohort":"Prices","Group":"Cheap","Percentage":1},
        {"Cohort":"EndOfActRewards","Group":"Closed"},{"Cohort":"New","Group":"All","Percentage":5}]})"));

    EXPECT_EQ(DB->Get<CohortData>()->Subs_.OccupiedCount(), 3);
    EXPECT_EQ(PlayerCohortGroup("EndOfActRewards"), "Closed");
    EXPECT_EQ(PlayerCohortGroup("New"), "All");
    // The first entry for the group holds; a group without an entry, or no group, reads the default.
    const auto value = [&](const std::string& yaml) { return Build(yaml).GetComponent<CohortInt>()->GetValue(); };
    // Cheap appears twice, and the first entry's 5 wins over the later 3.
    EXPECT_EQ(value("CohortInt: {Cohort: Prices, DefaultValue: 9, Values: [{GroupValue: Dear, IntValue: 7},\n"
                    "  {GroupValue: Cheap, IntValue: 5}, {GroupValue: Cheap, IntValue: 3}]}"),
              5);
    EXPECT_EQ(value("CohortInt: {Cohort: EndOfActRewards, DefaultValue: 9, Values: [{GroupValue: Open, IntValue: 1}]}"),
              9);
    // Old was removed by the assignment, so the player has no group in it.
    EXPECT_EQ(value("CohortInt: {Cohort: Old, DefaultValue: 9}"), 9);
    EXPECT_FLOAT_EQ(Build("CohortFloat: {Cohort: EndOfActRewards, Values: [{GroupValue: Closed, FloatValue: 2.5}]}")
                        .GetComponent<CohortFloat>()
                        ->GetValue(),
                    2.5f);

    // While RewardsLow is unset, the first list serves and gives 50; once it is set, this player
    // gets its 20.
    Korvex::Cohorts::EndOfActRewardList rewards{{{Gems, 50}}, {}};
    EXPECT_EQ(rewards.GetValue()[0].Quantity, 50);
    rewards.RewardsLow = std::vector{RewardData(Gems, 20)};
    EXPECT_EQ(rewards.GetValue()[0].Quantity, 20);
}

}  // namespace
}  // namespace Studio::Data::Database
