#include "buildings/building_collection.h"
#include "buildings/building_data.h"
#include "core/core_manager.h"
#include "core/time/timer_manager.h"
#include "dialogue/project_dialogue_system.h"
#include "support/hub_fixture.h"
#include "world/hub/building_collect_notification.h"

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

}  // namespace
