/*
 * Describes a room's floor plan to the engine and checks that its list of cells fits the size of
 * its grid.
 */
#include "combat/simulation/rooms/room_layout.h"

#include "combat/simulation/entities/korvex_entity_base.h"

namespace Korvex::Combat {

void PlayerStartPath::Describe(Engine::Type<PlayerStartPath>& type) {
    type.Field("PathPoints", &PlayerStartPath::PathPoints);
}

void RoomLayout::Describe(Engine::Type<RoomLayout>& type) {
    type.Field("RoomName", &RoomLayout::RoomName);
    type.Field("GridWidth", &RoomLayout::GridWidth);
    type.Field("GridHeight", &RoomLayout::GridHeight);
    type.Field("DeadZoneWidth", &RoomLayout::DeadZoneWidth);
    type.Field("CellWidth", &RoomLayout::CellWidth);
    type.Field("CellHeight", &RoomLayout::CellHeight);
    type.Field("Cells", &RoomLayout::Cells, Engine::Required);
    type.Field("Entities", &RoomLayout::Entities);
    type.Field("SimRoot", &RoomLayout::SimRoot);
    type.Field("VisRoot", &RoomLayout::VisRoot);
    type.Field("PlayerStartCells", &RoomLayout::PlayerStartCells);
    type.Field("PlayerStartPaths", &RoomLayout::PlayerStartPaths);
    type.Field("ForcePlayerRunOn", &RoomLayout::ForcePlayerRunOn);
    type.Check(&RoomLayout::CheckCells);
}

void RoomLayout::CheckCells(Engine::Problems& problems) const {
    // The count is compared first: a 9 by 9 grid needs 81 cells, dead zone included, with indices
    // 0 to 80. The loop then stops at the first cell that is null or out of place, so a bad layout
    // yields one problem and not one per cell.
    bool inOrder = std::ssize(Cells) == GridWidth * GridHeight;
    for (int index = 0; inOrder && index < std::ssize(Cells); ++index)
        inOrder = Cells[index] && Cells[index]->Index == index;
    if (!inOrder) problems.push_back("Cells must list every cell of the grid, in index order");
}

}  // namespace Korvex::Combat
