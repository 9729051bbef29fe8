// Where the figures of the first missions that a new player meets stand when the player looks at the field: as each
// room begins, and once its foes have taken their first turn after heroes who ended theirs where they stood. Seen from
// the battle's camera, a figure right behind another in its column is half hidden by it, so the rooms are laid out to
// keep foes from stopping right in front of or behind a hero at those moments.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "combat/simulation/battle/combat_simulator.h"
#include "engine/scene/world.h"
#include "support/figures_in_columns.h"

namespace {

using namespace Korvex::Combat;

struct Mission {
    const char* Encounter;
    /// The save that gives the company a new player has when the mission comes.
    const char* Save;
    /// What the player is shown before the first hero may act, played first.
    const char* Prelude;
};

const Mission FirstMissions[] = {
    // The first mission after the tutorial: past the room's note, tapped once read, its reminder of the walk is
    // followed as its finger shows.
    {"Encounters/L0_R1_Progression_1_Priestess_Tutorial", "first_battle_after_tutorial",
     R"(tap notes until Dialogue/Box/DragHere within 30
        wait 1.5
        drag hint
        wait text "Well done: a foe is in reach" within 10
        read line
        wait no object Dialogue/Box within 5)"},
    {"Encounters/L0_R1_Progression_2", "story_company", ""},
    // The region's master is not held here: his tower's yard and top still let a foe stop right before a hero, and
    // the dice of the lessons fought in the tower follow their layouts.
};

class FirstMissionsFiguresApart : public Testing::FiguresApartFixture {
protected:
    /// Until a hero waits for the player's orders.
    void WaitForAHerosTurn() { Play(fmt::format("wait object {} within 120", EndTurn)); }

    static constexpr const char* EndTurn = "Hud/SafeArea/Parts/EndTurn/Look/Disc";

    /// Until the battle's first turn, a hero's, has begun and waits for the player.
    void WaitForTheFirstTurn() {
        StepUntil(
            "the battle's first turn",
            [&] {
                const CombatSimulator& simulator = Simulator();
                return simulator.EntityTurnCount == 1 && !simulator.TurnOrder.empty() &&
                       simulator.CurrentCombatEntity.Get() == simulator.TurnOrder.back().Get();
            },
            120);
        WaitForAHerosTurn();
    }

    /// The heroes' first turn of the room, each ended where the hero stands, and the foes' after it, up to the next
    /// hero's turn.
    void PlayTheFirstRound() {
        const int round = Simulator().RoundCount;
        for (double spent = 0; spent < 120 && Simulator().RoundCount == round; spent += 0.5)
            Play(Engine::Scenes().FindObject(EndTurn) ? "act end turn within 30" : "wait 0.5");
        StepUntil("the next round", [&] { return Simulator().RoundCount > round; }, 1);
        WaitForAHerosTurn();
    }
};

TEST_P(FirstMissionsFiguresApart, NoFigureStandsHalfHiddenAsARoomBeginsOrAfterTheFoesFirstTurn) {
    for (const Mission& mission : FirstMissions) {
        Play(fmt::format(R"(
            start from {}
            wait state Hub within 60
            wait no object LoadingScreen within 30
            fight {} Themes/Forest by hand
        )",
                         mission.Save, mission.Encounter));
        if (*mission.Prelude) Play(mission.Prelude);
        WaitForTheFirstTurn();
        Look(std::string(mission.Encounter) + "'s start");
        PlayTheFirstRound();
        Look(std::string(mission.Encounter) + ", after the foes' first turn");
    }
    EXPECT_THAT(Found_, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstMissionsFiguresApart,
                         testing::Values(Engine::Vec2i{1280, 720}, Engine::Vec2i{1024, 768}, Engine::Vec2i{2520, 1080}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
