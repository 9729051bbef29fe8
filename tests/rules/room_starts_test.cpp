// Where the first act's rooms put the heroes: on their own side, with room to act. No foe starts beside a hero's start
// cell, and no start cell lies within the reach of more than two foes' first turns, a walk and a blow or a shot as the
// battle's own rules find them with every figure where the room puts it: a hero who waits there, a shooter or a
// priestess most of all, is never the one whom half the room falls on before the team has formed up. The heroes act
// first in every room, so a foe's first turn comes after one turn of each hero.
#include <fmt/ranges.h>

#include <map>

#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_layout.h"
#include "engine/assets/asset_store.h"
#include "rules/rules_fixture.h"

namespace {

using namespace Korvex::Combat;
using Engine::DataNode;

/// At most this many foes may reach one start cell in their first turn.
constexpr int MostFoesAtOneStart = 2;

class RoomStarts : public Testing::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        Team = DefineTeam("Test", "Behaviours/Hero");
        Master = Engine::Assets().Get<EncounterMaster>("Campaign/Encounters");
        ASSERT_TRUE(Master);
    }

    /// Every room of the act's encounters, its boss's among them, at the first level that lists it.
    std::map<std::string, int> RoomsOfAct(int loop) const {
        std::map<std::string, int> rooms;
        const auto add = [&](const std::string& id) {
            const auto encounter = Master->GetEncounter(id);
            EXPECT_TRUE(encounter) << id;
            if (!encounter) return;
            for (const RoomInstanceSet& set : encounter->RoomInstanceSets)
                for (const RoomInstanceLevelRef& entry : set.RoomsAssetReferences)
                    rooms.emplace(entry.AssetReferenceRoom.Address(), std::max(entry.Level, 1));
        };
        for (const auto& act : Master->Loops) {
            if (act->Loop != loop) continue;
            for (const auto& region : act->EncounterRegions)
                for (const std::string& id : region->Encounters) add(id);
            if (!act->BossEncounter.empty()) add(act->BossEncounter);
        }
        return rooms;
    }

    /// What is wrong with where the room puts the heroes, one line each; empty when nothing is.
    std::vector<std::string> StartFaults(const std::string& room, int level) {
        DataNode encounter = Record("Encounter", {});
        encounter.Key = "Test/Starts";
        encounter.Set("RoomInstanceSets", DataNode::List())
            .Add(Record("", {{"Room", room}, {"Level", std::to_string(level)}}));
        Define(std::move(encounter));
        LoadBattle("Test/Starts", Team, level);

        std::vector<std::string> faults;
        const RoomLayout& layout = *Simulator->CurrentRoomLayout;
        for (size_t slot = 0; slot < layout.PlayerStartCells.size(); ++slot) {
            const auto* start = layout.PlayerStartCells[slot]->GetComponent<KorvexGridCell>();
            if (!start) {
                faults.push_back(fmt::format("{}: start cell {} is no cell", room, slot + 1));
                continue;
            }
            std::vector<std::string> reaching;
            for (const auto& foe : Simulator->Enemies) {
                const KorvexGridCell* at = foe ? foe->OccupiedCell() : nullptr;
                if (!at || foe->StartOutOfCombat) continue;
                const auto where = at->GridCoordinates();
                if (start->HasAsNeighbour(*at))
                    faults.push_back(fmt::format("{}: {} at {},{} starts beside start cell {}", room, foe->Name(),
                                                 where.x, where.y, slot + 1));
                foe->CacheReachableTiles();
                if (foe->AttackableCellIndices.contains(start->Index))
                    reaching.push_back(fmt::format("{} at {},{}", foe->Name(), where.x, where.y));
            }
            if (std::ssize(reaching) > MostFoesAtOneStart)
                faults.push_back(fmt::format("{}: {} foes can strike start cell {} in their first turn: {}", room,
                                             reaching.size(), slot + 1, fmt::join(reaching, ", ")));
        }
        UnloadBattle();
        return faults;
    }

    std::vector<std::string> Team;
    std::shared_ptr<EncounterMaster> Master;
};

TEST_F(RoomStarts, TheFirstActsRoomsPutTheHeroesOnTheirOwnSideWithRoomToAct) {
    const auto rooms = RoomsOfAct(0);
    // The clearing, the road, the checkpoint, the ford, the embers, the camp, the tower, its top, the fog's gate and
    // the court.
    EXPECT_GE(rooms.size(), 10u);
    for (const auto& [room, level] : rooms) {
        for (const std::string& fault : StartFaults(room, level)) ADD_FAILURE() << fault;
    }
}

}  // namespace
