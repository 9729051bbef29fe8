// What grid queries answer with. Paths are kept from one frame to the next, so they hold handles.
#pragma once

#include <vector>

#include "combat/grid/grid_contracts.h"

namespace ArenaGrid {

/// The cells to enter, in order, without the one that the walk starts on. "Stay here" is the start cell alone.
template <class Cell>
using CellPath = std::vector<Engine::Ref<Cell>>;

template <class TCell>
struct RangeCell {
    bool operator==(const RangeCell& other) const { return Cell == other.Cell; }

    TCell* Cell = nullptr;
    ArenaGrid::RangeCellType RangeCellType = RangeCellType::All;
};

template <class Cell>
struct CellPathPair {
    Cell* Destination = nullptr;
    int StepCost = 0;
    int PathingCost = 0;
    /// Empty when the destination was taken on trust, without a search.
    CellPath<Cell> Path;
};

/// An entity, and the way to it. Pairs are equal when their entities are.
template <class Cell, class TEntity>
struct EntityPathPair {
    EntityPathPair() = default;
    EntityPathPair(TEntity* entity, int stepCost, int pathingCost, CellPath<Cell> path)
        : Entity(entity), Path(std::move(path)), StepCost(stepCost), PathingCost(pathingCost) {
        if (!Path.empty()) {
            FinalCell = Path.back();
        } else if (entity) {
            FinalCell = entity->OccupiedCell();
        }
    }

    bool operator==(const EntityPathPair& other) const { return Entity == other.Entity; }

    Engine::Ref<TEntity> Entity;
    Engine::Ref<Cell> FinalCell;
    CellPath<Cell> Path;
    int StepCost = 0;
    int PathingCost = 0;
};

}  // namespace ArenaGrid
