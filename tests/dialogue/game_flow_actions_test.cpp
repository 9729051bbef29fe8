#include "dialogue/actions/game_flow_actions.h"
#include "core/core_manager.h"
#include "heroes/character_collection.h"
#include "heroes/character_instance_data.h"
#include "support/hub_fixture.h"
#include "world/map/map_system.h"

namespace {

using namespace Korvex::Dialogue;
using Korvex::Characters::CharacterCollection;
using Studio::Core::CoreManager;

class GameFlowActions : public Testing::HubFixture {
protected:
    template <class T>
    T& Run(const std::string& name, const std::string& body) {
        T& action = *Build(name + ": " + body).GetComponent<T>();
        Await(action.Do({}));
        return action;
    }
};

TEST_F(GameFlowActions, AGivenHeroJoinsTheRosterWithTheRatingOfItsLevelCap) {
    auto& roster = *CoreManager::Get<CharacterCollection>();
    const int before = roster.CharacterCount();
    Run<GiveCharacterAction>("GiveCharacterAction", "{CharacterTable: Class_Priestess, Quality: TwoStar, Name: Maud}");
    ASSERT_EQ(roster.CharacterCount(), before + 1);
    const auto hero = roster.CharacterList().back();
    EXPECT_EQ(hero->Name, "Maud");
    EXPECT_EQ(hero->Level, 1);
    EXPECT_GT(hero->ProjectedMaxRating, hero->Rating);
    // Only the new hero has a projection.
    EXPECT_EQ(roster.CharacterList().front()->ProjectedMaxRating, 0);

    // A table that does not exist gives nothing, and the dialogue goes on.
    ExpectError("Could not load table: Class_Nobody");
    Run<GiveCharacterAction>("GiveCharacterAction", "{CharacterTable: Class_Nobody, Name: Nobody}");
    EXPECT_EQ(roster.CharacterCount(), before + 1);
}

TEST_F(GameFlowActions, AScriptedBattleReplacesTheOldTeamAndIsNotTheMapsToRecord) {
    auto& map = *CoreManager::Get<Korvex::Map::MapSystem>();
    map.TeamIDs = {2, 1, 0};
    Run<SetMapCameraOffsetAction>("SetMapCameraOffsetAction", "{XOffset: -3.5}");
    EXPECT_EQ(map.LastMapCameraPositionX, -3.5f);
    Run<StartCombatAction>("StartCombatAction", "{EncounterID: L0_R1_Progression_1_Priestess_Tutorial, Team: [1]}");
    EXPECT_EQ(map.PendingEncounter, "L0_R1_Progression_1_Priestess_Tutorial");
    EXPECT_EQ(map.PendingEncounterSource, Korvex::Map::EncounterSource::Dialogue);
    EXPECT_THAT(map.TeamIDs, testing::ElementsAre(1));
    Play("expect state Combat\nexpect no object LoadingScreen");
}

}  // namespace
