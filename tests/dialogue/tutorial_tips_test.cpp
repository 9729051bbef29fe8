// The tutorial's tips against a battle that goes faster than the player reads: a room won while its tip still waits for
// a tap must not cost the next room its lesson.
#include <fmt/format.h>

#include "app/game.h"
#include "combat/behaviours/behaviour_base.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "core/core_manager.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_system.h"
#include "engine/scene/world.h"
#include "support/first_launch.h"

namespace {

using Korvex::Combat::CombatSimulator;
using Studio::Core::CoreManager;
using Studio::Dialogue::DialogueSystem;

class TutorialTips : public Testing::GameFixture {
protected:
    TutorialTips() { Options.FirstScene = Korvex::GameOptions().FirstScene; }

    CombatSimulator& Simulator() {
        auto* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
        if (!simulator) throw std::runtime_error("no battle loaded");
        return *simulator;
    }

    /// The id of the dialogue that runs, or nothing.
    std::string RunningTip() {
        auto* system = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue());
        const auto* dialogue = system && system->IsRunning() ? system->CurrentDialogue() : nullptr;
        return dialogue ? dialogue->DialogueID : "";
    }

    /// A new player's first launch, up to the tutorial's battle.
    void PassThePrologue() { Testing::PassThePrologue(*this); }

    /// Whether a hero of the battle waits for the player's finger.
    bool AHeroWaitsForInput() {
        return std::ranges::any_of(Simulator().Players, [](const auto& hero) {
            const auto* control =
                hero ? dynamic_cast<Korvex::Combat::BehaviourPlayerControl*>(hero->Behaviour.get()) : nullptr;
            return control && control->IsWaitingForInput();
        });
    }

    bool RoomWon() {
        const CombatSimulator& simulator = Simulator();
        return !simulator.Enemies.empty() && std::ranges::none_of(simulator.Enemies, [](const auto& enemy) {
            return enemy && enemy->InSimulation();
        });
    }
};

// A tip that comes once the player could already act comes too late: the first hero must not take a finger before the
// first room's tip holds the taps, and on auto-play a room's first hero must not act on his own before its tip takes
// the heroes back. The first tip's walk stays shown until it is made as its finger shows. And the card's lesson,
// reached on auto-play, gives the heroes back to the player.
TEST_F(TutorialTips, EachRoomsTipComesBeforeAHeroCanAct) {
    PassThePrologue();
    StepUntil(
        "the first hero to wait for the player",
        [this] { return Engine::Scenes().FindComponent<CombatSimulator>() && AHeroWaitsForInput(); }, 60);
    EXPECT_EQ(RunningTip(), "FTUE_Move") << "the first hero could act before the room's tip";
    Play(R"(
        read line within 20
        wait object Dialogue/Box/DragHere within 5
        expect text "Drag from your hero to a lit cell to walk there."
    )");
    EXPECT_EQ(RunningTip(), "FTUE_Move") << "the walk's line went with the tip";
    const auto* first = Simulator().Players.at(0).Get();
    const auto* start = first->CurrentCell.Get();
    Play(R"(
        drag hint within 10
        wait no object Dialogue/Box/Content within 5
    )");
    EXPECT_NE(first->CurrentCell.Get(), start) << "the drag that the finger shows did not walk the first hero";
    for (const auto& [line, room] : {std::pair{"A deserter bars the gate", 1}, {"Every hero has an ability", 2}}) {
        SCOPED_TRACE(line);
        Play(fmt::format("tap AutoPlay\nwait text \"{}\" within 200", line));
        ASSERT_EQ(Simulator().CurrentRoomIndex, room);
        EXPECT_EQ(Simulator().CurrentCombatEntity.Get(), first) << "another hero opens the room";
        EXPECT_TRUE(AHeroWaitsForInput()) << "the room's first hero acted on his own under its tip";
        if (room == 1) Play("read line\nwait no object Dialogue/Box/Content within 5");
    }
    Play(R"(
        read line
        wait text "Mind the embers" within 20
        read line
        wait no object Dialogue/Box/Content within 5
    )");
    EXPECT_TRUE(AHeroWaitsForInput()) << "the lesson ends with no hero left to try the card";
    EXPECT_FALSE(Engine::Scenes().FindComponent<Korvex::Combat::CombatUIInputSystem>()->AutoPlay);
}

// A blow can land while the gate's tip still waits for its tap: a hero's turn on auto-play may begin before the tip
// takes the heroes back. Here the deserter simply falls under the unread tip. The battle must wait for the tip, and
// once it is read, the next room must still teach the ability card.
TEST_F(TutorialTips, ARoomWonWhileItsTipWaitsHoldsTheNextRoomUntilTheTipIsRead) {
    PassThePrologue();
    Play(R"(
        wait text "A looter on the road" within 20
        read line
        drag hint within 10
        wait no object Dialogue/Box/Content within 5
        tap AutoPlay
        wait text "A deserter bars the gate" within 200
    )");
    ASSERT_EQ(RunningTip(), "FTUE_Attack");
    for (const auto& foe : Simulator().Enemies) {
        if (auto* health = foe ? foe->GetCEComponent<Korvex::Combat::KorvexCEHealth>() : nullptr) health->SetValue(0);
    }
    // A room is decided after an action, so each turn in hand is ended, for ten seconds.
    for (int frame = 0; frame < 300; ++frame) {
        if (const auto& current = Simulator().CurrentCombatEntity; current && current->Behaviour)
            current->Behaviour->ForceEndTurn();
        Step();
    }
    ASSERT_TRUE(RoomWon());
    EXPECT_EQ(Simulator().CurrentRoomIndex, 1) << "the battle left the room while its tip was still unread";
    EXPECT_EQ(RunningTip(), "FTUE_Attack");
    Play(R"(
        read line
        wait text "Every hero has an ability" within 60
    )");
    EXPECT_EQ(Simulator().CurrentRoomIndex, 2);
    EXPECT_EQ(RunningTip(), "FTUE_Ability");
}

}  // namespace
