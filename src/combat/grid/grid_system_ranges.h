// GridSystemBase: which cells and entities a range covers, and where a shape can be placed.
#pragma once

#include "combat/grid/grid_system_base.h"
#include "combat/grid/grid_utilities.h"
#include "combat/grid/range_data.h"
#include "engine/base/numbers.h"

namespace ArenaGrid {

// Answers which cells a shape or a distance covers, who stands there, and where a shape fits.
// Shapes go through `VisitIndicesOfRangeData`, which places and turns the entries and skips what
// falls off the grid; distances are walked ring by ring. The entity queries filter the occupants
// of those cells by category. The path queries first hand the cells to `FilterOutUnreachable`,
// which searches within them, and then turn each reached cell into one path for each matching
// occupant.
template <class Cell, class Entity>
auto GridSystemBase<Cell, Entity>::GetCellsFromRangeData(const Cell& origin, Engine::Vec2i forward,
                                                         const RangeData* range, bool excludeCellOnly,
                                                         Offsets rangeOffsets) const -> RangeCells {
    RangeCells cells;
    VisitCellsOfRangeData(origin, forward, range, excludeCellOnly, rangeOffsets, [&](Cell& cell, RangeCellType type) {
        cells.push_back({&cell, type});
        return false;
    });
    return cells;
}

// Wraps the visit by index for callers that need the cell. An empty slot counts as not accepted,
// so the visit goes on past it.
template <class Cell, class Entity>
template <class Visit>
bool GridSystemBase<Cell, Entity>::VisitCellsOfRangeData(const Cell& origin, Engine::Vec2i forward,
                                                         const RangeData* range, bool excludeCellOnly,
                                                         Offsets rangeOffsets, Visit visit) const {
    return VisitIndicesOfRangeData(origin.GridCoordinates(), forward, range, excludeCellOnly, rangeOffsets,
                                   [&](int index, RangeCellType type) {
                                       Cell* cell = Cells_[index].Get();
                                       return cell && visit(*cell, type);
                                   });
}

// Calls `visit` for each entry of the shape that lies on the grid, in the order of the shape,
// until one call returns true; that is also the result. Finding nothing, or having no range, gives
// false. The path search calls this for the cells it takes from the queue, so it works on indices
// and builds no list.
template <class Cell, class Entity>
template <class Visit>
bool GridSystemBase<Cell, Entity>::VisitIndicesOfRangeData(Engine::Vec2i origin, Engine::Vec2i forward,
                                                           const RangeData* range, bool excludeCellOnly,
                                                           Offsets rangeOffsets, Visit visit) const {
    if (!range) return false;
    // Not a true corner of the footprint, but the authored shapes of large entities rely on it.
    Engine::Vec2i anchor;
    // An offset with a smaller x or a larger y replaces the whole anchor, not one coordinate, so
    // the order of the offsets matters. From an anchor at (0, 0), the offsets (-1, 0) and (0, 1)
    // lead to (0, 1), not to (-1, 1).
    for (const Engine::Vec2i& offset : rangeOffsets) {
        if (offset.x < anchor.x || offset.y > anchor.y) anchor = offset;
    }
    anchor += origin;
    // The middle of a square block of `CenterSize` cells that extends from the anchor towards
    // larger x and smaller y. Size 1 turns about the anchor itself, size 2 about a point (0.5,
    // -0.5) away from it, where four cells meet, and size 3 about the cell at (1, -1).
    const Engine::Vec2 pivot = Engine::Vec2(anchor) + Engine::Vec2(range->CenterSize - 1, 1 - range->CenterSize) * 0.5f;
    const GridUtilities::PivotTurn turn(pivot, GridUtilities::RadiansFromUp(forward));

    for (const RangeCellWrapper& entry : range->GridCellPositions) {
        if (excludeCellOnly && entry.RangeCellType == RangeCellType::CellOnly) continue;
        // Absolute entries already are grid coordinates, so origin, offsets and direction have no
        // effect on them.
        const Engine::Vec2i coordinates =
            range->AbsolutePositions ? entry.GridCellPositon : turn(anchor + entry.GridCellPositon);
        if (const int index = GetGridIndexFromGridCoordinates(coordinates);
            index >= 0 && visit(index, entry.RangeCellType)) {
            return true;
        }
    }
    return false;
}

// Collects the cells strictly between two cells of one row or column. They run from the lower
// coordinate to the higher, whichever way round the arguments are given. From (2, 5) to (5, 5)
// this gives (3, 5) and (4, 5); direct neighbours have nothing between them.
template <class Cell, class Entity>
auto GridSystemBase<Cell, Entity>::CellsBetween(const Cell& from, const Cell& to) const -> RangeCells {
    const Engine::Vec2i low = glm::min(from.GridCoordinates(), to.GridCoordinates());
    const Engine::Vec2i high = glm::max(from.GridCoordinates(), to.GridCoordinates());
    // Both axes equal means the same cell, and both different means that the two share no line.
    // The loop below needs exactly one axis to differ, or its steps could miss `high` and not end.
    if ((low.x == high.x) == (low.y == high.y)) return {};

    RangeCells cells;
    const Engine::Vec2i step = GridUtilities::Normalise(high - low);
    for (Engine::Vec2i position = low + step; position != high; position += step)
        cells.push_back({GetGridCell(position)});
    return cells;
}

// Covers a diamond, as distance is counted in steps along the two axes. The cells next to the
// origin by link are added at the end, however far away they lie.
template <class Cell, class Entity>
auto GridSystemBase<Cell, Entity>::GetCellsWithinRange(Cell& origin, int range, bool includeOrigin) const
    -> RangeCells {
    RangeCells cells;
    const auto visit = [&](int x, int y) {
        // Rings reach past the edges of the grid, where there is no cell; those positions and
        // cells in the dead zone are left out.
        Cell* cell = GetGridCell(origin, {x, y});
        if (cell && !cell->InDeadzone()) cells.push_back({cell});
    };
    const int span = GridWidth + GridHeight;
    // A range of -1 means the whole grid. Width plus height is more than the distance between
    // opposite corners, so no cell is missed from any origin. Other values are raised to at least
    // 1, so a range of 0 still gives the first ring.
    const int rings = range == -1 ? span : Engine::Clamp(range, 1, span);

    // The order matters: it becomes the order of the search's queue, and of equally good targets.
    if (includeOrigin) visit(0, 0);
    // Each ring has four cells for each step of distance. Ring 1 visits (-1, 0), (1, 0), (0, -1)
    // and (0, 1). Ring 2 visits (-2, 0), (2, 0), (-1, -1), (1, 1), (0, -2) and (0, 2).
    for (int ring = 1; ring <= rings; ++ring) {
        for (int step = 0; step <= ring; ++step) {
            visit(step - ring, -step);
            visit(ring - step, step);
        }
        // Fills in the two remaining sides, for ring 2 the cells (-1, 1) and (1, -1). The tips
        // were visited above, so this loop leaves them out and no cell comes twice.
        for (int step = 1; step < ring; ++step) {
            visit(-step, ring - step);
            visit(step, step - ring);
        }
    }
    for (const Engine::Ref<Cell>& link : origin.NeighbouringCells()) {
        const RangeCell<Cell> neighbour{link.Get()};
        // Neighbours on the grid are usually in the first ring already, and listing them again
        // would give their occupants double entries.
        if (std::ranges::count(cells, neighbour) == 0) cells.push_back(neighbour);
    }
    return cells;
}

// An entity that stands on several of the cells is returned once for each of them.
template <class Cell, class Entity>
std::vector<Entity*> GridSystemBase<Cell, Entity>::GetEntitiesFromRangeCells(const RangeCells& rangeCells,
                                                                             Category include) const {
    std::vector<Entity*> entities;
    for (const RangeCell<Cell>& rangeCell : rangeCells) {
        // The categories of the cell serve as a quick test before its occupants are looked at one
        // by one. The cell may meet `include` through one occupant while another does not.
        if (!Meets(rangeCell.Cell->OccupyingCategories(), include)) continue;
        for (const Engine::Ref<Entity>& occupant : rangeCell.Cell->OccupyingEntities) {
            if (Meets(occupant->GridEntityCategories(), include)) entities.push_back(occupant.Get());
        }
    }
    return entities;
}

template <class Cell, class Entity>
std::vector<Entity*> GridSystemBase<Cell, Entity>::GetEntitiesFromRangeData(Cell* origin, Engine::Vec2i forward,
                                                                            const RangeData* range,
                                                                            Category include) const {
    if (!origin) return {};
    // Entries marked `CellOnly` are kept here, unlike in the reach test of the path search.
    return GetEntitiesFromRangeCells(GetCellsFromRangeData(*origin, forward, range, false), include);
}

template <class Cell, class Entity>
std::vector<Entity*> GridSystemBase<Cell, Entity>::GetEntitiesWithinRange(Cell* origin, int range,
                                                                          Category include) const {
    if (!origin) return {};
    // The origin is left out, so entities that stand there are not found by way of the rings.
    return GetEntitiesFromRangeCells(GetCellsWithinRange(*origin, range, false), include);
}

// Occupants of one cell share its costs and path, and each gets an entry of its own. The cell
// passed the category filter as a whole, so each occupant has to be tested again.
template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::AddOccupantPaths(EntityPaths& paths, const CellPathPair<Cell>& reach,
                                                    Category include) {
    for (const Engine::Ref<Entity>& occupant : reach.Destination->OccupyingEntities) {
        if (!Meets(occupant->GridEntityCategories(), include)) continue;
        paths.push_back(std::make_shared<EntityPathPair<Cell, Entity>>(occupant.Get(), reach.StepCost,
                                                                       reach.PathingCost, reach.Path));
    }
}

// There are two sets of offsets: `rangeOffsets` places the shape for a large entity, and
// `pathingOffsets` is the body that has to fit along the way.
template <class Cell, class Entity>
auto GridSystemBase<Cell, Entity>::GetEntityPathsFromRangeData(Cell* origin, Engine::Vec2i forward,
                                                               const RangeData* range, Category include,
                                                               Category exclude, Category blocking,
                                                               Category terminusBlocking, Offsets rangeOffsets,
                                                               Offsets pathingOffsets,
                                                               const RangeData* adjacencyRangeData) -> EntityPaths {
    if (!origin || !range) return {};
    const RangeCells cells = GetCellsFromRangeData(*origin, forward, range, false, rangeOffsets);
    EntityPaths paths;
    for (const CellPathPair<Cell>& reach :
         FilterOutUnreachable(cells, *origin, include, exclude, blocking, terminusBlocking, pathingOffsets,
                              adjacencyRangeData, Unlimited, range->AbsolutePositions)) {
        AddOccupantPaths(paths, reach, include);
    }
    return paths;
}

// Drops repeated results and keeps the first of each.
template <class Cell, class Entity>
auto GridSystemBase<Cell, Entity>::GetEntityPathsFromRangeDataSingleCell(
    Cell* toCheck, Engine::Vec2i forward, const RangeData* range, Category include, Category exclude, Category blocking,
    Category terminusBlocking, Offsets rangeOffsets, Offsets childOffsets, const RangeData* adjacencyRangeData)
    -> EntityPaths {
    EntityPaths distinct;
    for (const EntityPath& path :
         GetEntityPathsFromRangeData(toCheck, forward, range, include, exclude, blocking, terminusBlocking,
                                     rangeOffsets, childOffsets, adjacencyRangeData)) {
        // Compares the pairs themselves and not the pointers: each entry was allocated separately,
        // so pointers to equal pairs would still differ.
        if (std::ranges::none_of(distinct, [&](const EntityPath& kept) { return *kept == *path; }))
            distinct.push_back(path);
    }
    return distinct;
}

// Two limits apply at different times. `maxStepCost` holds during the search, where dearer steps
// are not taken; `maxMoveCost` is applied to the finished paths.
template <class Cell, class Entity>
auto GridSystemBase<Cell, Entity>::GetEntityPathsWithinRange(Cell* origin, int range, int maxMoveCost, Category include,
                                                             Category exclude, Category blocking,
                                                             Category terminusBlocking, Offsets childOffsets,
                                                             const RangeData* adjacencyRangeData, int maxStepCost)
    -> EntityPaths {
    if (!origin) return {};
    // A large entity reaches from every cell that it covers.
    RangeCells cells = GetCellsWithinRange(*origin, range, false);
    for (const int index : GetChildGridIndices(*origin, childOffsets)) {
        // The areas around the covered cells overlap widely, so each cell is added once. Cells
        // around the origin stay first, which keeps them first in the queue of the search.
        for (const RangeCell<Cell>& cell : GetCellsWithinRange(*Cells_[index], range, false)) {
            if (std::ranges::count(cells, cell) == 0) cells.push_back(cell);
        }
    }
    EntityPaths paths;
    for (const CellPathPair<Cell>& reach :
         FilterOutUnreachable(cells, *origin, include, exclude, blocking, terminusBlocking, childOffsets,
                              adjacencyRangeData, maxStepCost)) {
        // A path over the limit drops its target, and no other route is tried. With a limit of 4,
        // a target whose cheapest path takes 5 is left out, even if a dearer route would take 4.
        if (reach.StepCost <= maxMoveCost) AddOccupantPaths(paths, reach, include);
    }
    // Comes last because the category filters do not ask whether an entity still takes part in the
    // simulation.
    std::erase_if(paths, [](const EntityPath& path) { return !path->Entity->InSimulation(); });
    return paths;
}

// Closest means the lowest pathing cost over the whole grid. Among equals the first one wins, so
// the order of the cells decides. The result is null when the origin is null or nothing can be
// reached.
template <class Cell, class Entity>
auto GridSystemBase<Cell, Entity>::GetClosestReachableEntityPath(Cell* origin, Category include, Category exclude,
                                                                 Category blocking, Category terminusBlocking,
                                                                 Offsets childOffsets,
                                                                 const RangeData* adjacencyRangeData) -> EntityPath {
    const EntityPaths paths = GetEntityPathsWithinRange(origin, -1, Unlimited, include, exclude, blocking,
                                                        terminusBlocking, childOffsets, adjacencyRangeData);
    if (paths.empty()) return nullptr;
    return std::ranges::min(paths, {}, [](const EntityPath& path) { return path->PathingCost; });
}

// Here closest means the fewest cells in the path, whatever they cost. A path of two cells with
// cost 9 beats one of three cells with cost 3, while `GetClosestReachableEntityPath` would choose
// the second.
template <class Cell, class Entity>
Entity* GridSystemBase<Cell, Entity>::GetClosestReachableEntity(Cell* origin, Category include, Category exclude,
                                                                Category blocking, Category terminusBlocking,
                                                                Offsets childOffsets,
                                                                const RangeData* adjacencyRangeData) {
    const EntityPaths paths = GetEntityPathsWithinRange(origin, -1, Unlimited, include, exclude, blocking,
                                                        terminusBlocking, childOffsets, adjacencyRangeData);
    if (paths.empty()) return nullptr;
    return std::ranges::min(paths, {}, [](const EntityPath& path) { return path->Path.size(); })->Entity.Get();
}

// The origin has to be free even if the shape does not contain it. Entries that fall off the grid
// are not in the list and so do not prevent the placement.
template <class Cell, class Entity>
bool GridSystemBase<Cell, Entity>::TestCellForRangePlacement(const Cell& origin, const RangeData* range,
                                                             Engine::Vec2i forward, Category terminusBlocking,
                                                             bool excludeCellOnly) const {
    const auto isFree = [&](const Cell* cell) {
        return !cell->InDeadzone() && !Meets(cell->OccupyingCategories(), terminusBlocking);
    };
    return isFree(&origin) && std::ranges::all_of(GetCellsFromRangeData(origin, forward, range, excludeCellOnly),
                                                  isFree, &RangeCell<Cell>::Cell);
}

// Tries each cell of the grid as the origin of the shape, with one fixed direction, and returns
// the fitting ones in grid order. The cost is about the number of cells times the size of the
// shape.
template <class Cell, class Entity>
std::vector<Cell*> GridSystemBase<Cell, Entity>::GetValidCellsForRangePlacement(const RangeData* range,
                                                                                Engine::Vec2i forward,
                                                                                Category terminusBlocking,
                                                                                bool excludeCellOnly) const {
    std::vector<Cell*> valid;
    for (const Engine::Ref<Cell>& cell : Cells_) {
        if (TestCellForRangePlacement(*cell, range, forward, terminusBlocking, excludeCellOnly))
            valid.push_back(cell.Get());
    }
    return valid;
}

// Returns who stands on the cells from which the shape fits, not who stands under the rest of the
// shape. Those cells have passed the test against `terminusBlocking`, so a category that is in
// both `include` and `terminusBlocking` finds nobody through the cells it marks as occupied.
template <class Cell, class Entity>
std::vector<Entity*> GridSystemBase<Cell, Entity>::GetEntitiesFromValidCellsForRangePlacement(
    const RangeData* range, Engine::Vec2i forward, Category include, Category exclude, Category terminusBlocking,
    bool excludeCellOnly) const {
    std::vector<Entity*> entities;
    for (const Cell* cell : GetValidCellsForRangePlacement(range, forward, terminusBlocking, excludeCellOnly)) {
        for (const Engine::Ref<Entity>& occupant : cell->OccupyingEntities) {
            const Category categories = occupant->GridEntityCategories();
            // `exclude` is tested on each occupant and not on the cell, so an excluded entity does
            // not hide another one that shares its cell.
            if (Meets(categories, include) && !Meets(categories, exclude)) entities.push_back(occupant.Get());
        }
    }
    return entities;
}

}  // namespace ArenaGrid
