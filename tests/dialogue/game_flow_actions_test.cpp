/*
 * Runs single dialogue steps, each given as a type name and its data, and checks what they leave
 * behind in the roster, the map system and the recruitment content. Starting a battle takes the
 * game into Combat by itself. Injected recruitment results are only stored, and do nothing visible
 * until the Gacha state is entered and its cards are drawn.
 */
#include "dialogue/actions/game_flow_actions.h"
#include "core/core_manager.h"
#include "economy/recruitment/gacha_card.h"
#include "economy/recruitment/gacha_content.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "state/state_manager.h"
#include "state/states.h"
#include "support/dialogue_step_fixture.h"
#include "support/hub_fixture.h"
#include "widgets/mini_scene.h"
#include "world/hub/hub_controller.h"
#include "world/map/map_system.h"

namespace {

using namespace Korvex::Dialogue;
using Korvex::Characters::CharacterCollection;
using Studio::Core::CoreManager;

using GameFlowActions = Testing::DialogueStepFixture<Testing::HubFixture>;

TEST_F(GameFlowActions, AGivenHeroJoinsTheRosterWithTheRatingOfItsLevelCap) {
    auto& roster = *CoreManager::Get<CharacterCollection>();
    // Counts are taken relative to this one, so the test doesn't depend on how many heroes the
    // roster starts with; it needs at least one, to compare with the new hero, who is added last.
    const int before = roster.CharacterCount();
    Run<GiveCharacterAction>("GiveCharacterAction", "{CharacterTable: Class_Priestess, Quality: TwoStar, Name: Maud}");
    ASSERT_EQ(roster.CharacterCount(), before + 1);
    const auto hero = roster.CharacterList().back();
    EXPECT_EQ(hero->Name, "Maud");
    EXPECT_EQ(hero->Level, 1);
    // At level 1 the rating projected to the level cap must lie above the present one; equal
    // values would mean that no levels were added.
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
    // Three members in another order, so that a team of just 1 afterwards proves replacement:
    // adding to the list would leave 2, 1, 0, 1.
    map.TeamIDs = {2, 1, 0};
    Run<SetMapCameraOffsetAction>("SetMapCameraOffsetAction", "{XOffset: -3.5}");
    // -3.5 has an exact float value, so plain equality holds.
    EXPECT_EQ(map.LastMapCameraPositionX, -3.5f);
    Run<StartCombatAction>("StartCombatAction", "{EncounterID: L0_R1_Progression_1_Priestess_Tutorial, Team: [1]}");
    EXPECT_EQ(map.PendingEncounter, "L0_R1_Progression_1_Priestess_Tutorial");
    EXPECT_EQ(map.PendingEncounterSource, Korvex::Map::EncounterSource::Dialogue);
    EXPECT_THAT(map.TeamIDs, testing::ElementsAre(1));
    // The script expects and doesn't wait: the battle must already be on once the step has run.
    Play("expect state Combat\nexpect no object LoadingScreen");
}

TEST_F(GameFlowActions, InjectedResultsReplaceEarlierOnesAndMakeTheNextRecruitmentsCards) {
    Run<InjectGachaResultsAction>("InjectGachaResultsAction",
                                  "{PresetCharacterTables: [Class_Paladin], PresetCharacterNames: [Old]}");
    // Three names against two tables, to reach the case where the tables run out.
    Run<InjectGachaResultsAction>("InjectGachaResultsAction",
                                  "{PresetCharacterTables: [Class_Priestess, Class_Mercenary], "
                                  "PresetCharacterQuality: TwoStar, PresetCharacterNames: [Ada, Bo, Cy]}");
    auto& gacha = *Studio::StateManagement::StateManager::Instance()
                       ->GetContentComponent<Korvex::State::Gacha, Korvex::Economy::GachaContent>();
    // The lists are kept as given: the shorter one isn't filled up here, and nothing of
    // Class_Paladin or Old remains.
    EXPECT_THAT(gacha.PresetCharacterTables, testing::ElementsAre("Class_Priestess", "Class_Mercenary"));
    EXPECT_THAT(gacha.PresetCharacterNames, testing::ElementsAre("Ada", "Bo", "Cy"));

    // The third card takes the last table, and the screen forgets the presets once it has drawn them.
    Play("go to state Gacha\nwait 2");
    const auto* stage = CoreManager::Require<Korvex::Buildings::HubController>().GetMiniScene("Gacha");
    ASSERT_TRUE(stage);
    // Inactive cards are included, so a card counts whether or not it is showing.
    const auto cards =
        stage->Owner().GetComponentsInChildren<Korvex::Economy::GachaCardController>(Engine::Inactive::Include);
    ASSERT_GE(cards.size(), 3u);
    const std::pair<std::string, std::string> expected[] = {
        {"Ada", "Priestess"}, {"Bo", "Mercenary"}, {"Cy", "Mercenary"}};
    // Card i takes name i, but table i only while there is one: for i = 2 the tables end at index
    // 1, so Cy is a Mercenary like Bo. The one quality given goes to all three.
    for (size_t i = 0; i < 3; ++i) {
        const auto& hero = cards[i]->Character();
        ASSERT_TRUE(hero) << i;
        EXPECT_EQ(hero->InitData->GetName(), expected[i].first);
        EXPECT_THAT(hero->InitData->GetClass(), testing::HasSubstr(expected[i].second));
        EXPECT_EQ(hero->InitData->GetQuality(), Korvex::Quality::TwoStar);
    }
    EXPECT_TRUE(gacha.PresetCharacterTables.empty());
    EXPECT_TRUE(gacha.PresetCharacterNames.empty());
}

}  // namespace
