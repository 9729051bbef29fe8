// A new player who closes the game in the tutorial's battle is not sent through the start-up prompt and the prologue
// again: the next launch goes on from the start of the room that the battle stood at, or in the town once it is won.
// Closed before the battle, the tutorial starts again from its beginning; ended, it is forgotten.
#include "app/game.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "dialogue/tutorial/ftue_controller.h"
#include "engine/application/preferences.h"
#include "engine/base/numbers.h"
#include "engine/scene/world.h"
#include "heroes/character_instance_data.h"
#include "state/state_manager.h"
#include "support/first_launch.h"
#include "support/game_fixture.h"

namespace {

using Korvex::Combat::CombatSimulator;

class TutorialResume : public Testing::GameFixture {
protected:
    TutorialResume() { Options.FirstScene = Korvex::GameOptions().FirstScene; }

    static CombatSimulator& Simulator() {
        auto* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
        if (!simulator) throw std::runtime_error("no battle is loaded");
        return *simulator;
    }

    static std::optional<int> KeptRoom() { return Korvex::FTUEController::RoomToResume(); }
};

TEST_F(TutorialResume, AGameClosedInTheSecondRoomGoesOnThereWithNoPromptAndNoPrologue) {
    Testing::PassThePrologue(*this);
    Testing::ReachTheGate(*this);
    EXPECT_EQ(KeptRoom(), 1);

    Play("kill\nlaunch\nwait state FTUE within 60");
    // The battle loads behind the loading bar, and the timeline starts at the battle, as a skip of the prologue does.
    Play("wait text \"A deserter bars the street\" within 60");
    Play("expect no object StartupPrompt\nexpect no object SkipPrologue");
    CombatSimulator& battle = Simulator();
    EXPECT_EQ(battle.CurrentRoomIndex, 1);
    // The first room, which the timeline opened with the others, is not left standing beside the second.
    ASSERT_GE(battle.RoomRoots.size(), 2u);
    EXPECT_FALSE(battle.RoomRoots[0]->ActiveSelf());
    EXPECT_TRUE(battle.RoomRoots[1]->ActiveSelf());
    // Each hero has the health that the party starts the tutorial with, the gunslinger's wound from the road and all.
    for (const auto& hero : battle.Players) {
        ASSERT_TRUE(hero && hero->KorvexCEHealth && hero->CharacterInstanceData);
        const float start = hero->CharacterInstanceData->StartingHealthPercentage;
        EXPECT_EQ(hero->KorvexCEHealth->Value(),
                  start >= 100 ? hero->KorvexCEHealth->MaxValue
                               : Engine::RoundToInt(start * 0.01 * hero->KorvexCEHealth->MaxValue))
            << hero->Owner().Name();
    }

    // Skipped from there, the tutorial ends as ever, and leaves nothing behind for a later one.
    Play("tap SkipDialogue\ntap SkipQuestion/Question/Window/Buttons/Confirm\nwait state Hub within 60");
    EXPECT_EQ(KeptRoom(), std::nullopt);
    Play("relaunch\nwait state Hub within 60\nexpect no object StartupPrompt");
}

// Closed while the mentor speaks after the won battle, the tutorial is not fought again: the next launch ends it.
TEST_F(TutorialResume, AGameClosedAfterTheWonBattleGoesOnInTheTown) {
    Testing::PassThePrologue(*this);
    Testing::ReachTheGate(*this);
    Testing::WinFromTheGate(*this);
    EXPECT_EQ(KeptRoom(), 3);
    Play("kill\nlaunch\nwait state Hub within 90");
    Play("expect no object StartupPrompt\nexpect no object SkipPrologue");
    EXPECT_EQ(KeptRoom(), std::nullopt);
}

TEST_F(TutorialResume, AGameClosedBeforeTheBattleStartsTheTutorialAgain) {
    Testing::AnswerTheFirstPrompts(*this);
    EXPECT_EQ(KeptRoom(), std::nullopt);
    Play("kill\nlaunch\nwait object StartupPrompt within 30");
    Play("tap StartupPrompt/Window/Buttons/Continue\nwait object SkipPrologue within 30");
}

}  // namespace
