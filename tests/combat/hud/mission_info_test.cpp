#include "combat/hud/panels/mission_info.h"
#include "core/core_manager.h"
#include "engine/ui/text.h"
#include "support/battle_fixture.h"
#include "support/fake_texts.h"

namespace {

using namespace Korvex::Combat;

class MissionInfoPanel : public Testing::BattleFixture {
protected:
    MissionInfo& BuildPanel() {
        return *Build(R"(
        MissionInfo: {EncounterGoal: Goal, RoomNumber: Room, TurnNumber: Turn}
        Children: {Goal: {Text: {}}, Room: {Text: {}}, Turn: {Text: {}}}
    )")
                    .GetComponent<MissionInfo>();
    }
};

// A room that is lost, or won, when its time runs out says so from its first round: each round is counted against the
// last in which the room can be won, or that has to be held, and no round past that one is ever shown.
TEST_F(MissionInfoPanel, ARoomWithARoundLimitCountsItsRoundsAgainstTheLastOne) {
    Testing::ProvideTexts({{"MISSIONTRACKER_ROUND", "Round {0}"}, {"MISSIONTRACKER_ROUND_OF", "Round {0} of {1}"}});
    MissionInfo* panel = &BuildPanel();
    const struct {
        const char* Room;
        std::vector<std::string> Shown;
    } cases[] = {
        {"{Map: 1 . d, Legend: {d: Test/Dummy}, Defeat: {Round: 4}}", {"Round 1 of 3", "Round 2 of 3", "Round 3 of 3"}},
        // Held for three rounds, a room that only time wins is won as the fourth begins.
        {"{Map: 1 . d, Legend: {d: Test/Dummy}, Victory: {Round: 4, KillAll: false}}",
         {"Round 1 of 3", "Round 2 of 3", "Round 3 of 3"}},
        // One that a fall wins too counts no rounds.
        {"{Map: 1 . d, Legend: {d: Test/Dummy}, Victory: {Round: 4}}", {"Round 1", "Round 2", "Round 3"}},
    };
    for (const auto& [room, shown] : cases) {
        SCOPED_TRACE(room);
        LoadRoom(room, {"Test/Dummy"});
        std::vector<std::string> seen{panel->TurnNumber->GetText()};
        PlayToEnd([&] {
            // As each turn's start refreshes it: no turn starts once the room is decided.
            if (!Simulator->IsRoomOver()) panel->Refresh(*Simulator);
            const std::string now = panel->TurnNumber->GetText();
            if (seen.back() != now) seen.push_back(now);
        });
        seen.erase(seen.begin());
        EXPECT_EQ(seen, shown);
        UnloadBattle();
    }
}

// Before the leader's room the party has to reach the exit, and the goal counts the living heroes still short of it.
TEST_F(MissionInfoPanel, TheWayToTheLeaderCountsTheHeroesStillShortOfTheExit) {
    Testing::ProvideTexts({{"MISSION_TYPE_REACHTHEEXIT", "To the exit"},
                           {"MISSION_TYPE_REACHTHEEXIT_LEFT", "To the exit: {0} to go"},
                           {"MISSION_TYPE_ASSASSINATE", "Slay the leader"}});
    MissionInfo* panel = &BuildPanel();
    Define(R"(
Test/ExitFirst: !Encounter {WinCondition: Assassinate, RoomInstanceSets: [Test/ExitFirst/Gate, Test/ExitFirst/Court]}
Test/ExitFirst/Gate: !Room {Map: "e e . 1 2 . d", Legend: {d: Test/Dummy, e: }, Victory: {Exit: e, KillAll: false}}
Test/ExitFirst/Court: !Room {Map: "1 2 . d", Legend: {d: Test/Dummy}}
)");
    LoadBattle("Test/ExitFirst", {"Test/Dummy", "Test/Dummy"});
    panel->Refresh(*Simulator);
    EXPECT_EQ(panel->EncounterGoal->GetText(), "To the exit: 2 to go");
    // The leader's own room asks for him alone.
    Simulator->CurrentRoomIndex = 1;
    panel->Refresh(*Simulator);
    EXPECT_EQ(panel->EncounterGoal->GetText(), "Slay the leader");
}

}  // namespace
