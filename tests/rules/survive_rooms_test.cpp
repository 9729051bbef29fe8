// The rooms that are won by holding out: every wave that such a room sets steps out while the heroes still hold it,
// and is due to act in one of the rounds that the player must hold. A wave's cell is marked a round before its
// fighter steps out, and a fighter steps out at the end of a round, so a wave set too late would come only as the room
// is won. Each room is played to its end by strong heroes under the standard AI, so that the waves meet the board as
// the fight leaves it: a cell that a fighter still stands on holds the next one back.
#include <map>

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_entity_spawner.h"
#include "combat/simulation/rooms/room_instance.h"
#include "engine/assets/asset_store.h"
#include "engine/base/random.h"
#include "rules/rules_fixture.h"

namespace {

using namespace Korvex::Combat;
using Engine::DataNode;

class SurviveRooms : public Testing::RulesFixture {
protected:
    /// Every authored room, by its address.
    static std::vector<std::string> AuthoredRooms() {
        std::vector<std::string> rooms;
        for (const std::string& address : Engine::Assets().Addresses())
            if (!address.starts_with("Test/") && Engine::Assets().Contains(address + "/Layout") &&
                Engine::Assets().ClassAt(address + "/Layout") != "")
                rooms.push_back(address);
        return rooms;
    }

    /// Loads the room as a battle of its own, at that level, for three heroes well above it who fight as foes do.
    void LoadAlone(const std::string& room, int level) {
        DataNode encounter = Record("Encounter", {});
        encounter.Key = "Test/Held";
        encounter.Set("RoomInstanceSets", DataNode::List())
            .Add(Record("", {{"Room", room}, {"Level", std::to_string(level)}}));
        Define(std::move(encounter));
        LoadBattle("Test/Held", Team, level + 10);
    }

    void SetUp() override {
        RulesFixture::SetUp();
        Team = DefineTeam("Test", "Behaviours/Melee");
    }

    std::vector<std::string> Team;
};

TEST_F(SurviveRooms, EveryWaveStepsOutWhileTheRoomIsStillHeld) {
    int held = 0, waves = 0;
    for (const std::string& room : AuthoredRooms()) {
        Engine::Rng() = Engine::Random(7);
        LoadAlone(room, 5);
        const RoomInstance& instance = *Simulator->Rooms.at(0).RoomInstance;
        const int last = instance.VictoryConditions ? instance.VictoryConditions->LastRoundToHold() : 0;
        if (last == 0 || instance.EntitySpawners.empty()) {
            UnloadBattle();
            continue;
        }
        ++held;
        // Each wave's fighter, and the first round to hold in which it was due to act.
        std::map<const KorvexEntityBase*, std::pair<std::string, int>> due;
        for (const auto& spawner : instance.EntitySpawners)
            for (const SpawnerData& wave : spawner->SpawnerData)
                if (wave.SimulationEntity)
                    due[wave.SimulationEntity.Get()] = {
                        fmt::format("{} set for round {}", wave.InitDataAssetRef.Address(), wave.RoundToOpen), 0};
        waves += static_cast<int>(due.size());
        int reached = 0;
        const bool won = PlayToEnd([&] {
            if (Simulator->IsRoomOver() || Simulator->RoundCount > last) return;
            reached = std::max(reached, Simulator->RoundCount);
            for (const auto& waiting : Simulator->OpenTurnList) {
                const auto wave = due.find(waiting.Get());
                if (wave != due.end() && wave->second.second == 0) wave->second.second = Simulator->RoundCount;
            }
        });
        EXPECT_TRUE(won) << room << " was lost in round " << reached << ", so its waves were not all met";
        for (const auto& [fighter, wave] : due)
            EXPECT_NE(wave.second, 0) << room << ": " << wave.first << " does not step out in the " << last
                                      << " rounds to hold";
        UnloadBattle();
    }
    // The campaign's and the dungeons' rooms that are only to be held.
    EXPECT_GE(held, 6);
    EXPECT_GE(waves, 20);
}

}  // namespace
