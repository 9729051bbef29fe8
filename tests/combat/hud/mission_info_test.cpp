#include "combat/hud/panels/mission_info.h"
#include "combat/simulation/battle/combat_visualiser_stub.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "core/core_manager.h"
#include "engine/ui/text.h"
#include "support/battle_fixture.h"
#include "support/fake_texts.h"

namespace {

using namespace Korvex::Combat;

/// A presenter that keeps the keys of the notes the panel asks to be told once.
class NotingPresenter : public CombatVisualiserStub {
public:
    void ExplainOnce(const std::string& noteKey) override { Explained.push_back(noteKey); }
    std::vector<std::string> Explained;
};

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

// Before the leader's room the party has to reach the exit, and the goal counts the living heroes there: by the
// battle's cells until the board says which figures stand there, and then as the board shows them. A room that is
// also won once no foe is left says so.
TEST_F(MissionInfoPanel, TheWayToTheLeaderCountsTheHeroesAtTheExit) {
    Testing::ProvideTexts({{"MISSION_TYPE_REACHTHEEXIT_COUNT", "To the exit: {0} of {1}"},
                           {"MISSION_TYPE_REACHTHEEXIT_OR_CLEAR", "To the exit: {0} of {1}, or clear it"},
                           {"MISSION_TYPE_ASSASSINATE", "Slay the leader"},
                           {"MISSION_TYPE_EXIT_THEN_ASSASSINATE", "To the exit, then slay the leader"}});
    MissionInfo* panel = &BuildPanel();
    const struct {
        const char* Victory;
        const char* Counted;
        const char* Shown;
    } cases[] = {
        {"{Exit: e, KillAll: false}", "To the exit: 1 of 2", "To the exit: 2 of 2"},
        {"{Exit: e}", "To the exit: 1 of 2, or clear it", "To the exit: 2 of 2, or clear it"},
    };
    int index = 0;
    for (const auto& [victory, counted, shown] : cases) {
        SCOPED_TRACE(victory);
        const std::string encounter = fmt::format("Test/ExitFirst{}", ++index);
        Define(fmt::format(R"(
{0}: !Encounter {{WinCondition: Assassinate, RoomInstanceSets: [{0}/Gate, {0}/Court]}}
{0}/Gate: !Room {{Map: "e e 1 . 2 . d", Legend: {{d: Test/Dummy, e: }}, Victory: {1}}}
{0}/Court: !Room {{Map: "1 2 . d", Legend: {{d: Test/Dummy}}}}
)",
                           encounter, victory));
        LoadBattle(encounter, {"Test/Dummy", "Test/Dummy"});
        Simulator->Players.at(0)->CurrentCell = &Cell(1, 1);
        panel->Refresh(*Simulator);
        EXPECT_EQ(panel->EncounterGoal->GetText(), counted);
        panel->ShowHeroesAtTheExit(HeroesAtTheExit{2, 2});
        EXPECT_EQ(panel->EncounterGoal->GetText(), shown);
        panel->Refresh(*Simulator);
        EXPECT_EQ(panel->EncounterGoal->GetText(), shown) << "a turn's refresh went back to the battle's count";
        panel->ShowHeroesAtTheExit(std::nullopt);
        EXPECT_EQ(panel->EncounterGoal->GetText(), counted);
        // Once every hero has fallen there is nobody to count, by the battle or by the board: never "0 of 0".
        for (const auto& hero : Simulator->Players) hero->Owner().SetActive(false);
        panel->Refresh(*Simulator);
        EXPECT_EQ(panel->EncounterGoal->GetText(), "To the exit, then slay the leader");
        panel->ShowHeroesAtTheExit(HeroesAtTheExit{0, 0});
        EXPECT_EQ(panel->EncounterGoal->GetText(), "To the exit, then slay the leader");
        panel->ShowHeroesAtTheExit(std::nullopt);
        for (const auto& hero : Simulator->Players) hero->Owner().SetActive(true);
        // The leader's own room asks for him alone.
        Simulator->CurrentRoomIndex = 1;
        panel->Refresh(*Simulator);
        EXPECT_EQ(panel->EncounterGoal->GetText(), "Slay the leader");
        UnloadBattle();
    }
}

// Health lost in one room is not given back in the next: the first time a hero comes into a later room hurt, the
// panel asks for the note that says so. Not in the first room, nor for heroes at full health or fallen, nor on a later
// turn of the same room.
TEST_F(MissionInfoPanel, AHeroHurtInTheLastRoomIsToldTheWoundsStay) {
    auto& presenter = Engine::SceneObject::Create("Presenter").AddComponent<NotingPresenter>();
    Define(R"(
Test/TwoRooms: !Encounter {WinCondition: Kill, RoomInstanceSets: [Test/TwoRooms/First, Test/TwoRooms/Second]}
Test/TwoRooms/First: !Room {Map: "1 2 . d", Legend: {d: Test/Dummy}}
Test/TwoRooms/Second: !Room {Map: "1 2 . d", Legend: {d: Test/Dummy}}
)");
    const auto told = [&] { return std::ranges::count(presenter.Explained, std::string("COMBAT_NOTE_HURT")); };
    const struct {
        const char* Case;
        int Room;
        int Health;  // of the first hero; below 0, its full health; 0, fallen
        long Told;
    } cases[] = {
        {"hurt in the first room", 0, 1, 0},
        {"whole in the second", 1, -1, 0},
        {"fallen in the second", 1, 0, 0},
        {"hurt in the second", 1, 1, 1},
    };
    for (const auto& [what, room, health, expected] : cases) {
        SCOPED_TRACE(what);
        presenter.Explained.clear();
        MissionInfo* panel = &BuildPanel();
        LoadBattle("Test/TwoRooms", {"Test/Dummy", "Test/Dummy"});
        Simulator->CombatVisualiser = &presenter;
        KorvexCEHealth& life = *Simulator->Players.at(0)->KorvexCEHealth;
        ASSERT_GT(life.MaxValue, 1);
        if (health >= 0) life.SetValue(health);
        Simulator->CurrentRoomIndex = room;
        panel->Refresh(*Simulator);
        EXPECT_EQ(told(), expected);
        // The room's later turns say nothing more, even of a hero hurt in it.
        life.SetValue(std::max(1, life.Value() - 1));
        panel->Refresh(*Simulator);
        EXPECT_EQ(told(), expected);
        Simulator->CombatVisualiser = nullptr;
        UnloadBattle();
    }
}

}  // namespace
