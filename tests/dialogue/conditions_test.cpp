#include "buildings/building_collection.h"
#include "buildings/building_data.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "combat/simulation/encounters/i_battle_campaign.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/time/timer_manager.h"
#include "dialogue/project_dialogue_system.h"
#include "support/hub_fixture.h"
#include "world/hub/building_collect_notification.h"
#include "world/map/roster_queries.h"

namespace {

using Studio::Core::CoreManager;
using Studio::Dialogue::DialogueCondition;

class DialogueConditions : public Testing::HubFixture {
protected:
    // Buildings pay daily from the second act on; the calendar's reward of the day is taken, so start-up ends in town.
    DialogueConditions() { SavePatch = std::string("{") + SecondActDayTaken + "}"; }

    bool Met(DialogueCondition condition) const {
        return dynamic_cast<Korvex::Dialogue::ProjectDialogueSystem&>(*CoreManager::Dialogue()).ConditionMet(condition);
    }
    static std::shared_ptr<Korvex::Buildings::BuildingInitData> Building(const std::string& state) {
        return CoreManager::Get<Korvex::Buildings::BuildingCollection>()->GetBuildingData(state);
    }
};

TEST_F(DialogueConditions, ABuildingQualifiesWhileItsRewardWaitsAndItsTrackIsUnbought) {
    const auto barracks = Building("Barracks");
    ASSERT_NE(barracks, nullptr);
    const auto capacity = barracks->Upgrades.GetOrAdd("BarracksCapacity");
    capacity->UpgradeIndex.SetValue(0);
    barracks->LastDailyClaimTime.SetValue(0);
    ASSERT_TRUE(Korvex::Buildings::BuildingCollectNotification::CanCollect(*barracks));
    EXPECT_TRUE(Met(DialogueCondition::BarracksCanCollectAndUpgrade));

    capacity->UpgradeIndex.SetValue(1);
    EXPECT_FALSE(Met(DialogueCondition::BarracksCanCollectAndUpgrade));
    capacity->UpgradeIndex.SetValue(0);
    barracks->LastDailyClaimTime.SetValue(Studio::Core::TimerManager::GetTime());
    EXPECT_FALSE(Met(DialogueCondition::BarracksCanCollectAndUpgrade));

    // The other track of the barracks does not count, and neither does an unknown condition.
    barracks->LastDailyClaimTime.SetValue(0);
    barracks->Upgrades.Remove("BarracksCapacity");
    barracks->Upgrades.GetOrAdd("BarracksTraining")->UpgradeIndex.SetValue(0);
    EXPECT_FALSE(Met(DialogueCondition::BarracksCanCollectAndUpgrade));
    EXPECT_FALSE(Met(DialogueCondition::Invalid));
}

TEST_F(DialogueConditions, TheForgeAndTheGuildAlsoNeedTheirDailyReward) {
    for (const auto& [state, track, condition] :
         {std::tuple{"Forge", "ForgeWeapon", DialogueCondition::ForgeCanUpgrade},
          std::tuple{"Guild", "GuildMastery", DialogueCondition::GuildCanUpgrade}}) {
        const auto building = Building(state);
        if (!building) {
            EXPECT_FALSE(Met(condition)) << state;
            continue;
        }
        building->Upgrades.GetOrAdd(track)->UpgradeIndex.SetValue(0);
        building->LastDailyClaimTime.SetValue(0);
        EXPECT_EQ(Met(condition), Korvex::Buildings::BuildingCollectNotification::CanCollect(*building)) << state;
        building->LastDailyClaimTime.SetValue(Studio::Core::TimerManager::GetTime());
        EXPECT_FALSE(Met(condition)) << state;
    }
}

// Back from a lost boss, the mentor's advice follows the colour that the map gives the boss's power for the saved team
// now: red exactly while the team's mean power is below the boss's.
TEST_F(DialogueConditions, ABossLostIsRedOrNotByTheMapsOwnRule) {
    using Studio::Core::EventsBase;
    using Studio::Core::EventType;
    const auto* campaign = CoreManager::Get<Korvex::Combat::IBattleCampaign>();
    ASSERT_NE(campaign, nullptr);
    const auto master = campaign->Encounters()->GetEncounter("L0_R1_Miniboss");
    const auto road = campaign->Encounters()->GetEncounter("L0_R1_Progression_2");
    ASSERT_NE(master, nullptr);
    ASSERT_NE(road, nullptr);
    std::vector<int> team;
    for (const auto& hero : Korvex::Map::RosterHeroes())
        if (team.size() < 3) team.push_back(Korvex::Map::HeroID(*hero));
    ASSERT_FALSE(team.empty());
    Korvex::Map::SaveTeam(team);
    const int power = Korvex::Map::TeamRating(team);
    ASSERT_GT(power, 0);
    const int masterTarget = master->TargetRating, roadTarget = road->TargetRating;

    const auto lose = [](const char* battle) {
        EventsBase::LogEvent(EventType::LoseBattle, 1, Studio::Core::Events::Battle(battle));
        EventsBase::LogEvent(EventType::StateEnter, 1, Studio::Core::Events::State("PostBattle"));
    };
    lose("L0_R1_Miniboss");
    for (const auto& [target, red] :
         {std::pair{power + 1, true}, std::pair{power, false}, std::pair{power - 1, false}}) {
        master->TargetRating = target;
        EXPECT_EQ(Met(DialogueCondition::BossPowerRed), red) << target;
        EXPECT_EQ(Met(DialogueCondition::BossPowerNotRed), !red) << target;
        EXPECT_TRUE(Met(DialogueCondition::BackFromBossDefeat));
    }

    // A road mission is no boss, and a boss won since is no defeat to advise on.
    road->TargetRating = power + 1;
    lose("L0_R1_Progression_2");
    EXPECT_FALSE(Met(DialogueCondition::BossPowerRed));
    EXPECT_FALSE(Met(DialogueCondition::BossPowerNotRed));
    lose("L0_R1_Miniboss");
    EventsBase::LogEvent(EventType::DefeatBattle, 1, Studio::Core::Events::Battle("L0_R1_Miniboss"));
    EXPECT_FALSE(Met(DialogueCondition::BossPowerRed));
    EXPECT_FALSE(Met(DialogueCondition::BossPowerNotRed));
    master->TargetRating = masterTarget;
    road->TargetRating = roadTarget;
}

}  // namespace
