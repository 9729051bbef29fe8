#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "engine/assets/asset_store.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

using EncounterGoals = Testing::BattleFixture;

// A hunt for a leader says "Slay the leader" in its last room, so that room must be won by the leader's death, and not
// at an exit or by holding out.
TEST_F(EncounterGoals, EveryAuthoredHuntEndsInARoomWonByTheLeadersDeath) {
    std::vector<std::pair<std::string, std::string>> lastRooms;  // encounter, its last room
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (address.starts_with("Test/") || Engine::Assets().ClassAt(address) != "Encounter") continue;
        const auto encounter = Engine::Assets().Get<Encounter>(address);
        if (!encounter || encounter->WinCondition != Korvex::Combat::WinCondition::Assassinate) continue;
        ASSERT_FALSE(encounter->RoomInstanceSets.empty()) << address;
        for (const RoomInstanceLevelRef& room : encounter->RoomInstanceSets.back().RoomsAssetReferences)
            lastRooms.emplace_back(address, room.AssetReferenceRoom.Address());
    }
    ASSERT_GT(lastRooms.size(), 10u);
    int index = 0;
    for (const auto& [encounter, room] : lastRooms) {
        const std::string test = fmt::format("Test/Hunt{}", ++index);
        Define(fmt::format("{}: !Encounter {{RoomInstanceSets: [{}]}}", test, room));
        LoadBattle(test, {"Test/Fighter", "Test/Fighter", "Test/Fighter"});
        const RoomVictoryConditions* victory = Simulator->CurrentRoomInstance->VictoryConditions.Get();
        ASSERT_TRUE(victory) << encounter << ": " << room;
        EXPECT_TRUE(victory->EnableSpecificTargetDeaths && !victory->SpecificTargets.empty())
            << encounter << ": " << room << " has no leader to slay";
        EXPECT_FALSE(victory->EnableExitTiles) << encounter << ": " << room << " is won at an exit";
        EXPECT_FALSE(victory->EnableRoundCount) << encounter << ": " << room << " is won by holding out";
        UnloadBattle();
    }
}

}  // namespace
