#include "buildings/building_collection.h"
#include "buildings/building_data.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "combat/simulation/encounters/i_battle_campaign.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/time/timer_manager.h"
#include "dialogue/project_dialogue_system.h"
#include "heroes/character_instance_data.h"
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

// Back from a lost boss, the mentor's advice follows the colours that the map and the team screen give the boss's
// power for the saved team now: red while the team's mean power is below the boss's, or any one hero's own is.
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
    std::vector<std::pair<Korvex::Map::Hero, int>> ratings;
    for (const auto& hero : Korvex::Map::RosterHeroes()) {
        if (team.size() == 2) break;
        team.push_back(Korvex::Map::HeroID(*hero));
        ratings.emplace_back(hero, hero->Rating);
    }
    ASSERT_EQ(team.size(), 2u);
    // Two heroes of 60 and 80: the team's mean is 70, and the weaker hero is red below a mission of more than 60.
    ratings[0].first->Rating = 60;
    ratings[1].first->Rating = 80;
    Korvex::Map::SaveTeam(team);
    ASSERT_EQ(Korvex::Map::TeamRating(team), 70);
    const int masterTarget = master->TargetRating, roadTarget = road->TargetRating;

    const auto lose = [](const char* battle) {
        EventsBase::LogEvent(EventType::LoseBattle, 1, Studio::Core::Events::Battle(battle));
        EventsBase::LogEvent(EventType::StateEnter, 1, Studio::Core::Events::State("PostBattle"));
    };
    lose("L0_R1_Miniboss");
    for (const auto& [target, red] :
         {std::pair{71, true}, std::pair{70, true}, std::pair{61, true}, std::pair{60, false}, std::pair{59, false}}) {
        master->TargetRating = target;
        // The heroes' own are weighed against the power that the card shows, here the target itself.
        ASSERT_EQ(master->DisplayRating(), target);
        EXPECT_EQ(Met(DialogueCondition::BossPowerRed), red) << target;
        EXPECT_EQ(Met(DialogueCondition::BossPowerNotRed), !red) << target;
        EXPECT_TRUE(Met(DialogueCondition::BackFromBossDefeat));
    }

    // A road mission is no boss, and a boss won since is no defeat to advise on.
    road->TargetRating = 71;
    lose("L0_R1_Progression_2");
    EXPECT_FALSE(Met(DialogueCondition::BossPowerRed));
    EXPECT_FALSE(Met(DialogueCondition::BossPowerNotRed));
    lose("L0_R1_Miniboss");
    EventsBase::LogEvent(EventType::DefeatBattle, 1, Studio::Core::Events::Battle("L0_R1_Miniboss"));
    EXPECT_FALSE(Met(DialogueCondition::BossPowerRed));
    EXPECT_FALSE(Met(DialogueCondition::BossPowerNotRed));
    master->TargetRating = masterTarget;
    road->TargetRating = roadTarget;
    for (const auto& [hero, rating] : ratings) hero->Rating = rating;
}

}  // namespace
