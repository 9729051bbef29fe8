/*
 * Wires teleports while tiles load, writes a tile's costs to its cell at the first occupation, and
 * refreshes the cell's categories as entities come and go. The first end of a teleport to be set
 * up links its surroundings to the other's, then has the other do the same back. Both ends finish
 * by cutting their own cell's links.
 */
#include "combat/simulation/entities/tile.h"

#include "engine/reflect/type.h"

namespace Korvex::Combat {

void Tile::Describe(Engine::Type<Tile>& type) {
    type.Extends<KorvexEntityBase>();
    type.Field("PathingWeight", &Tile::PathingWeight);
    type.Field("StepCost", &Tile::StepCost);
    type.Field("TeleportTileDestination", &Tile::TeleportTileDestination);
}

Engine::Task<> Tile::LoadAsync() {
    if (TeleportTileDestination && !TeleportConfigured) SetAsTeleportTile(*TeleportTileDestination);
    return KorvexEntityBase::LoadAsync();
}

void Tile::OccupyGridInitial() {
    KorvexEntityBase::OccupyGridInitial();
    if (!CurrentCell) return;
    CurrentCell->SetPathingWeight(PathingWeight);
    CurrentCell->SetStepCost(StepCost);
}

void Tile::EntityOccupiedCell(KorvexEntityBase&) {
    RefreshOccupation();
}

void Tile::EntityVacatedCell(KorvexEntityBase&) {
    RefreshOccupation();
}

// Asks the cell rather than the entity that moved, so the tile stays occupied while another
// exclusive entity is still there.
void Tile::RefreshOccupation() {
    if (Meets(CurrentCell->CurrentCategories(), GridEntityCategory::Exclusive)) {
        GridCategories &= ~GridEntityCategory::GridCellNonOccupied;
    } else {
        GridCategories |= GridEntityCategory::GridCellNonOccupied;
    }
    CurrentCell->RefreshCategories();
}

void Tile::SetAsTeleportTile(Tile& destination) {
    TeleportTileDestination = destination;
    const CellPath exits = destination.CurrentCell->Neighbours();
    for (const Engine::Ref<KorvexGridCell>& entry : CellPath(CurrentCell->Neighbours())) {
        entry->Tile->TeleportEntrance = this;
        entry->AddNeighbours(exits);
        entry->TeleportNeighbouringCells.insert(entry->TeleportNeighbouringCells.end(), exits.begin(), exits.end());
    }
    // Set before the call below, or the two ends would keep calling each other.
    TeleportConfigured = true;
    // The way back needs this cell's neighbours, so they go last.
    if (!destination.TeleportConfigured) destination.SetAsTeleportTile(*this);
    CurrentCell->SetNeighbours({});
}

}  // namespace Korvex::Combat
