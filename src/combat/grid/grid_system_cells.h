// GridSystemBase: taking cells in, finding them and occupying them.
#pragma once

#include "combat/grid/grid_system_base.h"
#include "combat/grid/grid_utilities.h"
#include "engine/base/numbers.h"
#include "engine/scene/scene_object.h"

namespace ArenaGrid {

// Works in two passes: the first empties each cell and ties it to the new change record, the
// second copies the emptied cells into the search nodes.
template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::Populate(const std::vector<Engine::Ref<Cell>>& cells, int gridWidth, int gridHeight,
                                            Engine::SceneObject& gridWorldRoot) {
    static_assert(IGridCell<Cell, Entity> && IGridEntity<Entity, Cell>);
    GridWidth = gridWidth;
    GridHeight = gridHeight;
    GridWorldRoot = gridWorldRoot;
    Cells_ = cells;
    // A fresh record, so that the cells of the room before, which may still be changed, mark one that nobody reads.
    Changes_ = std::make_shared<CellChanges>(Cells_.size());
    // `AllNodes_` and the queue's comparer point into this array, so whatever resizes it must
    // rebuild both, as happens below.
    Nodes_.assign(Cells_.size(), {});
    AllNodes_.clear();
    Coordinates_.assign(Cells_.size(), {});
    Links_.assign(Cells_.size() * SideLinks, -1);
    MoreLinks_.clear();
    LinkRoom_.assign(Cells_.size(), 0);
    ClosestToDestination_.assign(Cell::KeepsSearchState ? Cells_.size() : 0, -1);
    for (size_t index = 0; index < Cells_.size(); ++index) {
        Cell& cell = *Cells_[index];
        cell.ResetCell(gridWorldRoot);
        cell.ResetSearch();
        cell.WatchChanges(Changes_);
        AllNodes_.push_back(&Nodes_[index]);
    }
    // Only once every cell is in, so that each neighbour has its index.
    for (size_t index = 0; index < Cells_.size(); ++index) {
        ReadCell(static_cast<int>(index));
        if constexpr (Cell::KeepsSearchState) ReadSearchState(Nodes_[index], *Cells_[index]);
    }
    // Indices from the room before could lie past the end of a smaller one.
    Reached_.clear();
    // Entries and stamp are both 0 here, which `InSet` reads as every cell being in the set. A
    // search needs a stamp from `NewIndexSet` before it asks.
    InGraph_.assign(Cells_.size(), GraphStamp_ = 0);
    Goals_.assign(Cells_.size(), GoalsStamp_ = 0);
    PathingQueue_ = decltype(PathingQueue_)(gridWidth * gridHeight, SearchNodeComparer{Nodes_.data()});
}

// The other lookups end here, so their -1 for a place off the grid becomes null.
template <class Cell, class Entity>
Cell* GridSystemBase<Cell, Entity>::GetGridCell(int index) const {
    return index >= 0 && index < std::ssize(Cells_) ? Cells_[index].Get() : nullptr;
}

template <class Cell, class Entity>
Cell* GridSystemBase<Cell, Entity>::GetGridCell(Engine::Vec2i coordinates) const {
    return GetGridCell(GetGridIndexFromGridCoordinates(coordinates));
}

template <class Cell, class Entity>
Cell* GridSystemBase<Cell, Entity>::GetGridCell(const Cell& root, Engine::Vec2i localOffset) const {
    return GetGridCell(root.GridCoordinates() + localOffset);
}

template <class Cell, class Entity>
Cell* GridSystemBase<Cell, Entity>::GetGridCell(Engine::Vec3 worldPosition) const {
    return GetGridCell(GetGridIndexFromWorldPosition(worldPosition));
}

// The pivot is relative to the root and may fall between cells: with root (3, 4) and pivot offset
// (0.5, 0.5), the shape turns about (3.5, 4.5).
template <class Cell, class Entity>
Cell* GridSystemBase<Cell, Entity>::GetGridCellRelative(const Cell& root, Engine::Vec2i localOffset,
                                                        Engine::Vec2 pivotOffset, Engine::Vec2i forward) const {
    return GetGridCell(GridUtilities::RotateAroundPivot(root.GridCoordinates() + localOffset,
                                                        Engine::Vec2(root.GridCoordinates()) + pivotOffset,
                                                        GridUtilities::RadiansFromUp(forward)));
}

template <class Cell, class Entity>
int GridSystemBase<Cell, Entity>::GetGridIndexFromGridCoordinates(Engine::Vec2i coordinates) const {
    // Both axes are tested before they are combined. In a grid 10 wide, (10, 2) would otherwise
    // give 30, which is cell (0, 3).
    if (coordinates.x < 0 || coordinates.x >= GridWidth || coordinates.y < 0 || coordinates.y >= GridHeight) return -1;
    // Rows follow one another: (3, 2) in a grid 10 wide is 23. `Populate` relies on the same
    // order.
    const int index = coordinates.x + coordinates.y * GridWidth;
    // The room may hold fewer cells than width times height.
    return index < std::ssize(Cells_) ? index : -1;
}

// A cell's position is its centre, hence the rounding: at width 2, a local x of 4.9 is 2.45 cells
// and falls in column 2. Height is ignored.
template <class Cell, class Entity>
int GridSystemBase<Cell, Entity>::GetGridIndexFromWorldPosition(Engine::Vec3 worldPosition) const {
    if (!GridWorldRoot) return -1;
    const Engine::Vec3 local = worldPosition - GridWorldRoot->Position();
    return GetGridIndexFromGridCoordinates({Engine::RoundToInt(local.x / static_cast<float>(CellWidth)),
                                            Engine::RoundToInt(local.z / static_cast<float>(CellHeight))});
}

// Offsets that fall off the grid are dropped, so the result can be shorter than `childOffsets` and
// its places need not match. Compare the sizes to learn whether the whole footprint fits.
template <class Cell, class Entity>
std::vector<int> GridSystemBase<Cell, Entity>::GetChildGridIndices(const Cell& origin, Offsets childOffsets) const {
    std::vector<int> indices;
    for (const Engine::Vec2i& offset : childOffsets) {
        const int index = GetGridIndexFromGridCoordinates(origin.GridCoordinates() + offset);
        if (index >= 0) indices.push_back(index);
    }
    return indices;
}

// Needs a populated grid, as the root is used unchecked. The halves are whole numbers, so the
// answer is a cell's position: 5 columns of width 2 give x = 4, the middle column.
template <class Cell, class Entity>
Engine::Vec3 GridSystemBase<Cell, Entity>::GetGridWorldCenter() const {
    return GridWorldRoot->Position() + Engine::Vec3(GridWidth / 2 * CellWidth, 0, GridHeight / 2 * CellHeight);
}

// The cell comes from `worldPosition`, not from the entity's own record of where it stands. An
// entity outside the simulation, or already on the cell, adds no weight.
template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::OccupyCell(Entity& entity, Engine::Vec3 worldPosition, bool sendEvent) {
    Cell* cell = GetGridCell(worldPosition);
    if (!cell) return;
    // Judged first, since the cell's event may move or kill the entity.
    const bool arrives = entity.InSimulation() && !cell->IsOccupiedBy(entity);
    cell->Occupy(entity, sendEvent, false);
    if (arrives) cell->SetSearchPathCost(cell->SearchPathCost() + 1);
}

template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::VacateCell(Entity& entity, Cell* nextCell, Engine::Vec3 worldPosition,
                                              bool sendEvent) {
    Cell* cell = GetGridCell(worldPosition);
    if (!cell) return;
    // Asked before `Vacate`, which may take the entity off the cell. An entity that was not there
    // leaves the weight as it is, so a stray call cannot lower it.
    const bool leaves = cell->IsOccupiedBy(entity);
    cell->Vacate(entity, nextCell, sendEvent, false);
    if (leaves) cell->SetSearchPathCost(cell->SearchPathCost() - 1);
}

}  // namespace ArenaGrid
