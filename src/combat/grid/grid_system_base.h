// The battlefield grid: it finds cells, keeps count of who stands on them, and answers path and range queries.
//
// It is a shared asset that refers to the cells of one room at a time; the room's scene objects own them. Only
// declarations are here. One source file includes grid_system_definitions.h and instantiates the grid for everyone.
#pragma once

#include <memory>
#include <span>

#include "combat/grid/array_queue.h"
#include "combat/grid/grid_records.h"
#include "engine/assets/asset.h"

namespace ArenaGrid {

class RangeData;

/// The cells that a large entity covers besides its own, as offsets from that one.
using Offsets = std::span<const Engine::Vec2i>;

/// Among the arguments, `blocking` forbids passing through a cell and `terminusBlocking` forbids stopping on it;
/// `include` and `exclude` choose cells by what stands on them. With an `adjacencyRangeData` a path ends as soon as its
/// goal lies within that shape. A missing origin or shape gives an empty answer.
template <class Cell, class Entity>
class GridSystemBase : public Engine::Asset {
public:
    using Category = GridEntityCategory;
    using Path = CellPath<Cell>;
    using RangeCells = std::vector<RangeCell<Cell>>;
    using CellPaths = std::vector<CellPathPair<Cell>>;
    using EntityPath = std::shared_ptr<EntityPathPair<Cell, Entity>>;
    using EntityPaths = std::vector<EntityPath>;

    /// Takes in a room's cells, which must be in index order, and empties them.
    void Populate(const std::vector<Engine::Ref<Cell>>& cells, int gridWidth, int gridHeight,
                  Engine::SceneObject& gridWorldRoot);
    const std::vector<Engine::Ref<Cell>>& Cells() const { return Cells_; }

    // Lookup. Off the grid there is no cell, and the index is -1.

    Cell* GetGridCell(int index) const;
    Cell* GetGridCell(int x, int y) const { return GetGridCell(Engine::Vec2i(x, y)); }
    Cell* GetGridCell(Engine::Vec2i coordinates) const;
    Cell* GetGridCell(const Cell& root, Engine::Vec2i localOffset) const;
    Cell* GetGridCell(Engine::Vec3 worldPosition) const;
    Cell* GetGridCellRelative(const Cell& root, Engine::Vec2i localOffset, Engine::Vec2 pivotOffset,
                              Engine::Vec2i forward) const;
    int GetGridIndexFromGridCoordinates(Engine::Vec2i coordinates) const;
    int GetGridIndexFromWorldPosition(Engine::Vec3 worldPosition) const;
    std::vector<int> GetChildGridIndices(const Cell& origin, Offsets childOffsets) const;
    Engine::Vec3 GetGridWorldCenter() const;

    // Occupation. Each occupant adds 1 to its cell's pathing weight, so that paths avoid crowds.

    void OccupyCell(Entity& entity, Engine::Vec3 worldPosition, bool sendEvent);
    void VacateCell(Entity& entity, Cell* nextCell, Engine::Vec3 worldPosition, bool sendEvent);

    // Paths. The search state lives in the cells, so searches must not overlap.

    /// Minimises the pathing weight, within a budget of step costs. The path is empty when the goal is already in
    /// reach. It keeps to `cells`, or to the whole grid when that is null.
    bool GetCheapestPath(Path& returnPath, Cell& origin, Cell& destination, const std::vector<Cell*>* cells,
                         Category blocking, Category terminusBlocking, Offsets childOffsets = {},
                         const RangeData* adjacencyRangeData = nullptr, int maxStepCost = Unlimited);
    std::vector<Cell*> FilterCellsByCategory(const RangeCells& rangeCells, Category include, Category exclude) const;
    CellPaths FilterCellsByReachable(const std::vector<Cell*>& cells, const std::vector<Cell*>& toCheck, Cell& origin,
                                     Category blocking, Category terminusBlocking, Offsets childOffsets = {},
                                     const RangeData* adjacencyRangeData = nullptr, int maxStepCost = Unlimited);
    /// Paths run only through cells of the range.
    CellPaths FilterOutUnreachable(const RangeCells& rangeCells, Cell& origin, Category include, Category exclude,
                                   Category blocking, Category terminusBlocking, Offsets childOffsets = {},
                                   const RangeData* adjacencyRangeData = nullptr, int maxStepCost = Unlimited,
                                   bool absoluteRangeCells = false);

    // Ranges

    /// Turns the shape to `forward`. The result keeps the shape's order.
    RangeCells GetCellsFromRangeData(const Cell& origin, Engine::Vec2i forward, const RangeData* range,
                                     bool excludeCellOnly, Offsets rangeOffsets = {}) const;
    /// The cells strictly between two of one row or column, by rising coordinate.
    RangeCells CellsBetween(const Cell& from, const Cell& to) const;
    /// Ring by ring, and then the origin's other neighbours. A range of -1 is the whole grid.
    RangeCells GetCellsWithinRange(Cell& origin, int range, bool includeOrigin) const;

    std::vector<Entity*> GetEntitiesFromRangeCells(const RangeCells& rangeCells, Category include) const;
    std::vector<Entity*> GetEntitiesFromRangeData(Cell* origin, Engine::Vec2i forward, const RangeData* range,
                                                  Category include) const;
    std::vector<Entity*> GetEntitiesWithinRange(Cell* origin, int range, Category include) const;

    EntityPaths GetEntityPathsFromRangeData(Cell* origin, Engine::Vec2i forward, const RangeData* range,
                                            Category include, Category exclude, Category blocking,
                                            Category terminusBlocking, Offsets rangeOffsets = {},
                                            Offsets pathingOffsets = {}, const RangeData* adjacencyRangeData = nullptr);
    /// The same, with each entity only once.
    EntityPaths GetEntityPathsFromRangeDataSingleCell(Cell* toCheck, Engine::Vec2i forward, const RangeData* range,
                                                      Category include, Category exclude, Category blocking,
                                                      Category terminusBlocking, Offsets rangeOffsets = {},
                                                      Offsets childOffsets = {},
                                                      const RangeData* adjacencyRangeData = nullptr);
    EntityPaths GetEntityPathsWithinRange(Cell* origin, int range, int maxMoveCost, Category include, Category exclude,
                                          Category blocking, Category terminusBlocking, Offsets childOffsets = {},
                                          const RangeData* adjacencyRangeData = nullptr, int maxStepCost = Unlimited);
    /// By pathing cost.
    EntityPath GetClosestReachableEntityPath(Cell* origin, Category include, Category exclude, Category blocking,
                                             Category terminusBlocking, Offsets childOffsets = {},
                                             const RangeData* adjacencyRangeData = nullptr);
    /// By the number of cells to walk.
    Entity* GetClosestReachableEntity(Cell* origin, Category include, Category exclude, Category blocking,
                                      Category terminusBlocking, Offsets childOffsets = {},
                                      const RangeData* adjacencyRangeData = nullptr);

    // Placement: where a shape can be put down without touching the dead zone or a forbidden cell.

    bool TestCellForRangePlacement(const Cell& origin, const RangeData* range, Engine::Vec2i forward,
                                   Category terminusBlocking, bool excludeCellOnly) const;
    std::vector<Cell*> GetValidCellsForRangePlacement(const RangeData* range, Engine::Vec2i forward,
                                                      Category terminusBlocking, bool excludeCellOnly) const;
    std::vector<Entity*> GetEntitiesFromValidCellsForRangePlacement(const RangeData* range, Engine::Vec2i forward,
                                                                    Category include, Category exclude,
                                                                    Category terminusBlocking,
                                                                    bool excludeCellOnly) const;

    int GridWidth = 0;
    int GridHeight = 0;
    /// A cell's size along world x and z.
    int CellWidth = 2;
    int CellHeight = 2;
    /// Where cell (0, 0) lies. Its rotation is ignored.
    Engine::Ref<Engine::SceneObject> GridWorldRoot;
    /// Off in play, where every turn asks about dozens of cells that cannot be reached.
    bool LogFailedSearches = false;

private:
    struct Search;

    /// Every cell of the graph goes into the open list at once, in the graph's order, and only the origin has a cost.
    void StartSearch(const Search& search, const std::vector<Cell*>& graph);
    Cell* DijkstraSearch(const Search& search, const std::vector<Cell*>& graph);
    /// Towards the `goals` cells that `Search::Goals` marks at once; the end of each search goes to `GoalEnds_`.
    void DijkstraSearchAll(const Search& search, const std::vector<Cell*>& graph, int goals);
    bool EndsSearch(const Search& search, const Cell& node) const;
    bool HasGoalInRange(const Search& search, const Cell& node) const;
    void PathNeighbouringCells(const Search& search, Cell& node);
    bool TestChildCellReachability(const Search& search, const Cell& node) const;
    bool TestChildCellTerminability(const Search& search, const std::vector<int>& nodeFootprint) const;
    static bool BuildCheapestPath(Path& path, const Cell& origin, Cell* end);
    static void AddOccupantPaths(EntityPaths& paths, const CellPathPair<Cell>& reach, Category include);
    /// Calls `visit(cell, type)` for each cell of the placed shape that is on the grid, in the shape's order, until it
    /// returns true; true then.
    template <class Visit>
    bool VisitCellsOfRangeData(const Cell& origin, Engine::Vec2i forward, const RangeData* range, bool excludeCellOnly,
                               Offsets rangeOffsets, Visit visit) const;

    /// Puts every cell that the searches since the last reset have written on back into the unreached state. The
    /// others are in it already, so a search costs what it reaches, not the size of the grid.
    void ResetSearches();
    void MarkReached(const Cell& cell) { Reached_.push_back(cell.GridIndex()); }
    /// A fresh empty set of cell indices, for `InSet`.
    unsigned NewIndexSet(std::vector<unsigned>& set);
    static bool InSet(const std::vector<unsigned>& set, unsigned stamp, int index) { return set[index] == stamp; }

    std::vector<Engine::Ref<Cell>> Cells_;
    /// The whole grid as a search graph.
    std::vector<Cell*> CellsArray_;
    /// By index, whether a cell is in the graph being searched: it is when its entry holds `GraphStamp_`.
    std::vector<unsigned> InGraph_;
    unsigned GraphStamp_ = 0;
    /// By index, the goals of a search towards many at once, in the same way.
    std::vector<unsigned> Goals_;
    unsigned GoalsStamp_ = 0;
    /// By index, where the search towards that goal ended; none while it has not.
    std::vector<Cell*> GoalEnds_;
    /// Indices of the cells that searches have written on since the last reset.
    std::vector<int> Reached_;
    ArrayQueue<Cell, GridCellPathingWeightComparer> PathingQueue_;
};

}  // namespace ArenaGrid
