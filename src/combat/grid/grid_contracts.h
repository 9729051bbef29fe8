// What the grid asks of the cells and entities that it is instantiated with.
#pragma once

#include <concepts>
#include <limits>

#include "combat/grid/cell_changes.h"
#include "combat/grid/grid_types.h"
#include "engine/base/geometry.h"
#include "engine/base/object.h"

namespace Engine {
class SceneObject;
}

namespace ArenaGrid {

/// As a budget, no limit; as a cost, not reached.
inline constexpr int Unlimited = std::numeric_limits<int>::max();

/// The state of a path search at a cell. The grid keeps it in its own array, beside its copy of the cells, and writes
/// it on the cells only for a cell type whose `ResetSearch` keeps part of it from one search to the next
/// (`KeepsSearchState`): such a cell carries each search's state until the next one starts, and the next search starts
/// from what its reset left. Only the grid may write it.
template <class Cell>
struct SearchState {
    static constexpr bool KeepsSearchState = false;

    void ResetSearch() { *this = {}; }

    int CostToVisit = Unlimited;
    int StepsToVisit = 0;
    Cell* ClosestToOrigin = nullptr;
    Cell* ClosestToDestination = nullptr;
    bool Searched = false;
};

template <class Cell, class Entity>
concept IGridCell = std::derived_from<Cell, SearchState<Cell>> &&
                    requires(Cell& cell, Entity& entity, Engine::SceneObject& worldRoot, bool flag) {
                        { cell.GridIndex() } -> std::same_as<int>;
                        { cell.GridCoordinates() } -> std::same_as<Engine::Vec2i>;
                        { cell.InDeadzone() } -> std::same_as<bool>;
                        { cell.OccupyingCategories() } -> std::same_as<GridEntityCategory>;
                        { *cell.NeighbouringCells()[0] } -> std::same_as<Cell&>;
                        { *cell.OccupyingEntities[0] } -> std::same_as<Entity&>;
                        cell.SetSearchPathCost(cell.SearchPathCost() + cell.SearchStepCost());
                        cell.Occupy(entity, flag, flag);
                        cell.Vacate(entity, &cell, flag, flag);
                        cell.ResetCell(worldRoot);
                        cell.WatchChanges(std::shared_ptr<CellChanges>());
                        { Cell::KeepsSearchState } -> std::convertible_to<bool>;
                    };

template <class Entity, class Cell>
concept IGridEntity = requires(Entity& entity) {
    { entity.UID } -> std::convertible_to<int>;
    { entity.InSimulation() } -> std::same_as<bool>;
    { entity.GridEntityCategories() } -> std::same_as<GridEntityCategory>;
    { entity.OccupiedCell() } -> std::same_as<Cell*>;
    { entity.PreviousCell() } -> std::same_as<Cell*>;
    { entity.GridCenterOffset } -> std::convertible_to<Engine::Vec2>;
    { *entity.GridChildren()[0] } -> std::same_as<Entity&>;
    entity.SetForwardVector(entity.ForwardVector());
};

}  // namespace ArenaGrid
