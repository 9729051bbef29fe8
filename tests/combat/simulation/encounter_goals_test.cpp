#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "engine/assets/asset_store.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

using EncounterGoals = Testing::BattleFixture;

enum class Goal { Kill, Survive, ReachTheExit, SlayTheLeader };

// What the mission panel says in a room: a hunt for a leader asks for the exit in every room before the last, and
// for the leader in the last; the other goals stand for the whole encounter.
Goal ShownGoal(WinCondition condition, size_t room, size_t roomCount) {
    switch (condition) {
        case WinCondition::Kill:
            return Goal::Kill;
        case WinCondition::Survive:
            return Goal::Survive;
        case WinCondition::Assassinate:
            return room + 1 < roomCount ? Goal::ReachTheExit : Goal::SlayTheLeader;
    }
    return Goal::Kill;
}

// Every room of every authored encounter is won the way its mission panel says: at an exit, or with every foe gone,
// where it says "Bring every hero to the exit, or defeat every enemy", by the leader's death where it says "Slay the
// leader", by holding out where it says "Survive", and not by an exit or a count of rounds where it says "Defeat every
// enemy".
TEST_F(EncounterGoals, EveryAuthoredRoomIsWonTheWayItsObjectiveSays) {
    struct Room {
        std::string Encounter;
        std::string Address;
        Goal Shown;
    };
    std::vector<Room> rooms;
    for (const std::string& address : Engine::Assets().Addresses()) {
        // The tutorial's battle is played to its own script, and says what each room asks as its lessons go.
        if (address.starts_with("Test/") || address == "Encounters/FTUE_Battle" ||
            Engine::Assets().ClassAt(address) != "Encounter")
            continue;
        const auto encounter = Engine::Assets().Get<Encounter>(address);
        ASSERT_TRUE(encounter) << address;
        ASSERT_FALSE(encounter->RoomInstanceSets.empty()) << address;
        const size_t count = encounter->RoomInstanceSets.size();
        for (size_t index = 0; index < count; ++index)
            for (const RoomInstanceLevelRef& room : encounter->RoomInstanceSets[index].RoomsAssetReferences)
                rooms.push_back(
                    {address, room.AssetReferenceRoom.Address(), ShownGoal(encounter->WinCondition, index, count)});
    }
    ASSERT_GT(rooms.size(), 50u);
    int hunts = 0, exits = 0;
    int index = 0;
    for (const Room& room : rooms) {
        const std::string test = fmt::format("Test/Room{}", ++index);
        Define(fmt::format("{}: !Encounter {{RoomInstanceSets: [{}]}}", test, room.Address));
        LoadBattle(test, {"Test/Fighter", "Test/Fighter", "Test/Fighter"});
        const RoomVictoryConditions* victory = Simulator->CurrentRoomInstance->VictoryConditions.Get();
        ASSERT_TRUE(victory) << room.Encounter << ": " << room.Address;
        const std::string where = room.Encounter + ": " + room.Address;
        const bool leader = victory->EnableSpecificTargetDeaths && !victory->SpecificTargets.empty();
        const bool exit = victory->EnableExitTiles && !victory->ExitTileIndices.empty();
        const bool rounds = victory->EnableRoundCount && victory->RoundCount > 0;
        switch (room.Shown) {
            case Goal::Kill:
                EXPECT_FALSE(victory->DisableDefaultCondition)
                    << where << " says \"Defeat every enemy\" but is not won so";
                EXPECT_FALSE(exit) << where << " says \"Defeat every enemy\" but is won at an exit";
                EXPECT_FALSE(rounds) << where << " says \"Defeat every enemy\" but is won by holding out";
                break;
            case Goal::Survive:
                EXPECT_TRUE(rounds) << where << " says \"Survive\" but has no count of rounds";
                EXPECT_FALSE(exit) << where << " says \"Survive\" but is won at an exit";
                break;
            case Goal::ReachTheExit:
                ++exits;
                EXPECT_TRUE(exit) << where << " says \"Bring every hero to the exit\" but has none";
                EXPECT_FALSE(rounds) << where << " says \"Bring every hero to the exit\" but is won by holding out";
                // The goal says "or defeat every enemy" too: once the last foe falls, nobody walks the heroes to the
                // exit through an empty room.
                EXPECT_GT(victory->HeroesShortOfTheExit(), 0) << where << " starts with every hero at the exit";
                EXPECT_FALSE(victory->CheckForVictory()) << where << " is won before a blow";
                for (const auto& foe : Simulator->Enemies)
                    if (foe && foe->InSimulation()) foe->RemoveFromSimulation();
                EXPECT_TRUE(victory->CheckForVictory()) << where << " is not won once its foes are gone";
                break;
            case Goal::SlayTheLeader:
                ++hunts;
                EXPECT_TRUE(leader) << where << " says \"Slay the leader\" but has no leader to slay";
                EXPECT_FALSE(exit) << where << " says \"Slay the leader\" but is won at an exit";
                EXPECT_FALSE(rounds) << where << " says \"Slay the leader\" but is won by holding out";
                break;
        }
        UnloadBattle();
    }
    EXPECT_GT(hunts, 10);
    EXPECT_GT(exits, 0);
}

}  // namespace
