/*
 * Brings in reinforcements in two steps, one SpawnByRound call apart: the first reserves and marks
 * a cell, the second puts the combatant on it. Loading creates each combatant ahead of time and
 * hides its picture, and Initialise turns tile indices into cells. What carries over between
 * rounds lives in the entry itself: whether it is open, its last cell and how often it has
 * spawned. LoadAsync must come before the rest, as it supplies the simulator.
 */
#include "combat/simulation/rooms/room_entity_spawner.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/commands/simulation_command_visualiser.h"
#include "combat/simulation/commands/spawn_commands.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/i_entity_visual.h"
#include "combat/simulation/entities/tile.h"
#include "engine/scene/scene_object.h"
#include "heroes/scriptable_character_init_data.h"

namespace Korvex::Combat {

using Engine::Ref;
using Engine::Task;

namespace {

// A null cell is not free, so a target without a cell is passed over.
bool IsFree(const Ref<KorvexGridCell>& cell) {
    return cell && !Meets(cell->CurrentCategories(), GridEntityCategory::Exclusive);
}

}  // namespace

void SpawnerData::Describe(Engine::Type<SpawnerData>& type) {
    type.Field("SimulationTemplateAssetRef", &SpawnerData::SimulationTemplateAssetRef, Engine::Required);
    type.Field("InitDataAssetRef", &SpawnerData::InitDataAssetRef, Engine::Required);
    type.Field("RoundToOpen", &SpawnerData::RoundToOpen);
    type.Field("UseRoomLevel", &SpawnerData::UseRoomLevel);
    type.Field("EntityLevel", &SpawnerData::EntityLevel);
    type.Field("SpawnLimit", &SpawnerData::SpawnLimit);
    type.Field("SpawnLocationTileIndices", &SpawnerData::SpawnLocationTileIndices);
    type.Field("UsePositionAsSpawnPoint", &SpawnerData::UsePositionAsSpawnPoint);
    type.Field("RandomTileLocation", &SpawnerData::RandomTileLocation);
}

void RoomEntitySpawner::Describe(Engine::Type<RoomEntitySpawner>& type) {
    type.Field("SpawnerData", &RoomEntitySpawner::SpawnerData);
    type.Field("PersistentVFXAssetRef", &RoomEntitySpawner::PersistentVFXAssetRef);
}

// The simulator is taken by value so that the coroutine holds its own reference across the awaits.
// Entries load one after another.
Task<> RoomEntitySpawner::LoadAsync(Ref<Combat::CombatSimulator> simulator, int roomLevel) {
    CombatSimulator = simulator;
    const auto runner = simulator->SimulationCommandSystem->SimulationCommandVisualisation;
    if (runner && PersistentVFXAssetRef.IsValid()) co_await runner->LoadCommandVisualAssetsAsync(PersistentVFXAssetRef);
    for (size_t index = 0; index < SpawnerData.size(); ++index) co_await LoadEntryAsync(index, roomLevel);
}

Task<> RoomEntitySpawner::LoadEntryAsync(size_t index, int roomLevel) {
    // This reference is held across the awaits below, so SpawnerData must not be resized until
    // loading has finished.
    Combat::SpawnerData& entry = SpawnerData[index];
    // An entry that already has its combatant is skipped, so loading again does not create a
    // second one. An entry skipped for a missing asset keeps a null SimulationEntity, which
    // SpawnByRound passes over.
    if (!entry.SimulationTemplateAssetRef.IsValid() || !entry.InitDataAssetRef.IsValid() || entry.SimulationEntity)
        co_return;

    const Ref<Combatant> combatant = co_await entry.SimulationTemplateAssetRef.InstantiateAsync(Owner());
    entry.SimulationEntity = combatant;
    combatant->ScriptableInitDataRef = entry.InitDataAssetRef;
    // With a room level of 12 and an EntityLevel of 5, the combatant gets 12 if UseRoomLevel is
    // set and 5 if not.
    co_await CombatSimulator->InitialiseEntity(combatant, entry.UseRoomLevel ? roomLevel : entry.EntityLevel);
    combatant->StartOutOfCombat = combatant->InitiallyOutOfCombat = true;

    // A loaded picture is linked to its entity before the load completes.
    if (co_await CombatSimulator->CombatVisualiser->LoadPlayerVisualAsync(combatant, true, true)) {
        // The picture stays inactive while its combatant waits; Spawn later queues the summon
        // command for this same visual.
        if (IEntityVisual* visual = combatant->VisualEntity.Get()) {
            visual->FadeOut(true, 0);
            visual->VisualObject().SetActive(false);
        }
    }
}

void RoomEntitySpawner::Initialise() {
    const KorvexArenaGrid& grid = *CombatSimulator->GridSystem;
    for (Combat::SpawnerData& entry : SpawnerData) {
        // Cleared first because this runs at every setup of the room, and the cells would
        // otherwise pile up.
        entry.TargetCells.clear();
        for (const int index : entry.SpawnLocationTileIndices) entry.TargetCells.emplace_back(grid.GetGridCell(index));
        // Added last, so the spawner's own cell is tried after the listed ones.
        if (entry.UsePositionAsSpawnPoint) entry.TargetCells.emplace_back(grid.GetGridCell(Owner().Position()));
    }
}

void RoomEntitySpawner::ResetSpawner() {
    for (Combat::SpawnerData& entry : SpawnerData) {
        // Closes the entry and learns in one step whether it was open. Only an open entry holds a
        // reservation to give back; one that has not opened yet may have no LastOpenCell at all.
        if (std::exchange(entry.Open, false)) entry.LastOpenCell->SetReserved(false);
        entry.SpawnCount = 0;
    }
}

// An entry with RoundToOpen 3 opens its cell on the call for round 3 and spawns on the call for
// round 4. With a SpawnLimit of 2, if the combatant falls during round 5, the call for 6 opens a
// cell again and the call for 7 brings it back.
void RoomEntitySpawner::SpawnByRound(int roundCount) {
    for (Combat::SpawnerData& entry : SpawnerData) {
        if (!entry.SimulationEntity || entry.SpawnCount >= entry.SpawnLimit) continue;
        if (entry.Open) {
            // The cell was reserved when it was opened, so it is not chosen or tested again.
            Spawn(entry);
            continue;
        }
        // An entry has only the one combatant.
        const bool isStillFighting = entry.SpawnCount > 0 && entry.SimulationEntity->InSimulation();
        if (roundCount < entry.RoundToOpen || isStillFighting) continue;

        // If none of an entry's listed cells is free, it stays closed and tries again on the next
        // call.
        if (KorvexGridCell* cell = ChooseCell(entry)) {
            OpenCell(entry, *cell);
        } else if (entry.RandomTileLocation) {
            return;
        }
    }
}

KorvexGridCell* RoomEntitySpawner::ChooseCell(const Combat::SpawnerData& entry) const {
    if (!entry.RandomTileLocation) {
        // The order of TargetCells is the order of preference: if the first is occupied and the
        // second is free, the second is taken.
        const auto found = std::ranges::find_if(entry.TargetCells, IsFree);
        return found == entry.TargetCells.end() ? nullptr : found->Get();
    }
    std::vector<KorvexGridCell*> free;
    for (const Ref<KorvexGridCell>& cell : CombatSimulator->GridSystem->Cells()) {
        // Dead zones are ruled out here because the whole grid is searched; listed cells are taken
        // as the room names them.
        if (IsFree(cell) && !cell->Deadzone() && !cell->Tile->PlayableDeadzone) free.push_back(cell.Get());
    }
    // The empty case is split off because there would be no index to draw. The upper bound has to
    // be exclusive: four free cells allow indices 0 to 3.
    return free.empty() ? nullptr : free[Engine::Rng().Range(0, static_cast<int>(free.size()))];
}

template <class Command>
void RoomEntitySpawner::QueueMarkerCommand(const KorvexGridCell& cell) const {
    // Without an effect the entry still opens and spawns, just unmarked.
    if (!PersistentVFXAssetRef.IsValid()) return;
    Command command;
    command.AssetReference = AssetReferencePersistenVisualEffectController(PersistentVFXAssetRef.Address());
    // The tile executes the command, not the combatant, so storing, activating and expiring the
    // marker all refer to the same owner.
    command.CommandExecutorEntityUID = cell.Tile->UID;
    CombatSimulator->SimulationCommandSystem->AddCommand(command, SimulationCommandSystem::SharedSetUID, false);
}

void RoomEntitySpawner::OpenCell(Combat::SpawnerData& entry, KorvexGridCell& cell) {
    // The reservation holds the cell for the round in between. Spawn or ResetSpawner has to
    // release it.
    cell.SetReserved(true);
    entry.LastOpenCell = cell;
    entry.Open = true;
    entry.SimulationEntity->SetPositionAndRotation(cell.WorldPosition, Owner().Rotation(), entry.SpawnCount == 0);
    QueueMarkerCommand<CESCStorePersistentVisualEffect>(cell);
    QueueMarkerCommand<CESCActivatePersistentVisualEffect>(cell);
}

// The entry must be open, since its LastOpenCell is used without a test.
void RoomEntitySpawner::Spawn(Combat::SpawnerData& entry) {
    Combatant& combatant = *entry.SimulationEntity;
    KorvexGridCell& cell = *entry.LastOpenCell;
    if (!combatant.InSimulation()) {
        // The reset comes before the placement, so whatever it does to the position is overwritten
        // with that of the opened cell.
        combatant.ResetEntity();
        combatant.SetPositionAndRotation(cell.WorldPosition, Owner().Rotation(), true);
    }
    entry.Open = false;
    ++entry.SpawnCount;
    // The reservation is lifted before the combatant joins, so the cell is no longer held when it
    // enters the battle.
    cell.SetReserved(false);
    CombatSimulator->AddRuntimeEntity(combatant, nullptr, -1, false);

    QueueMarkerCommand<CESCExpirePersistentVisualEffect>(cell);
    CESCSummonCombatantVisual arrival;
    arrival.EntityVisual = combatant.VisualEntity;
    CombatSimulator->SimulationCommandSystem->AddCommand(arrival, SimulationCommandSystem::SharedSetUID, false);
}

}  // namespace Korvex::Combat
