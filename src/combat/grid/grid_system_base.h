// The battlefield grid: it finds cells, keeps count of who stands on them, and answers path and range queries.
//
// It is a shared asset that refers to the cells of one room at a time; the room's scene objects own them. Its path
// searches work on a copy of what they read of each cell, which the cells keep in step by marking themselves in the
// grid's `CellChanges` whenever one of those facts changes. Only declarations are here. One source file includes
// grid_system_definitions.h and instantiates the grid for everyone.
#pragma once

#include <cstdint>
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

    /// Takes in a room's cells, which must be in index order, and empties them. From then on they tell this grid of
    /// their changes; the cells of the room before no longer reach it.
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

    // Paths. The search state lives in the grid, so searches must not overlap.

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

    /// What a search knows of one cell: the cell's costs, categories and dead zone as the grid last read them, the
    /// search's own state there, and its place in the open list. Kept in index order, two to a cache line, with the
    /// neighbours beside them in `Links_`, so that a search over a big room reads a few contiguous bytes a cell rather
    /// than the cells' components, their handles and the flags behind those.
    struct alignas(32) SearchNode {
        int CostToVisit = Unlimited;
        int StepsToVisit = 0;
        /// An index, -1 for none.
        int ClosestToOrigin = -1;
        int PathCost = 0;
        int StepCost = 0;
        Category Categories = Category::None;
        /// The first slot that the node holds in the open list, -1 for none; the list keeps it here.
        mutable int QueueSlot = -1;
        uint16_t LinkCount = 0;
        bool Searched = false;
        bool Deadzone = false;
    };

    /// Orders the nodes of one grid, and knows their indices from where they lie.
    struct SearchNodeComparer {
        static int Key(const SearchNode& node) { return node.CostToVisit; }
        static bool IsLast(const SearchNode& node) { return node.CostToVisit == Unlimited; }
        static int& FirstSlot(const SearchNode& node) { return node.QueueSlot; }
        size_t Index(const SearchNode& node) const { return static_cast<size_t>(&node - First); }

        const SearchNode* First = nullptr;
    };

    /// The search between two cells, with their indices: -1 for a cell of another grid, which `IsHopeless` refuses.
    Search NewSearch(Cell& origin, Cell& destination, Category blocking, Category terminusBlocking,
                     Offsets childOffsets, const RangeData* adjacencyRangeData, int maxStepCost) const;
    bool IsHopeless(const Search& search) const;
    /// Every cell of the graph goes into the open list at once, in the graph's order, and only the origin has a cost.
    /// A missing graph is the whole grid.
    void StartSearch(const Search& search, const std::vector<Cell*>* graph);
    /// The index of the cell where the search ends, or -1.
    int DijkstraSearch(const Search& search, const std::vector<Cell*>* graph);
    /// Towards the `goals` cells that `Search::Goals` marks at once; the end of each search goes to `GoalEnds_`.
    void DijkstraSearchAll(const Search& search, const std::vector<Cell*>& graph, int goals);
    bool EndsSearch(const Search& search, const SearchNode& node) const;
    bool HasGoalInRange(const Search& search, const SearchNode& node) const;
    void PathNeighbouringCells(const Search& search, SearchNode& node);
    bool TestChildCellReachability(const Search& search, const SearchNode& node) const;
    bool TestChildCellTerminability(const Search& search, const std::vector<int>& nodeFootprint) const;
    /// From `end` back to `origin`, both indices; false, with the path empty, when there is no way back.
    bool BuildCheapestPath(Path& path, int origin, int end) const;
    static void AddOccupantPaths(EntityPaths& paths, const CellPathPair<Cell>& reach, Category include);
    /// Calls `visit(cell, type)` for each cell of the placed shape that is on the grid, in the shape's order, until it
    /// returns true; true then.
    template <class Visit>
    bool VisitCellsOfRangeData(const Cell& origin, Engine::Vec2i forward, const RangeData* range, bool excludeCellOnly,
                               Offsets rangeOffsets, Visit visit) const;
    /// The same by index, from the origin's coordinates: `visit(index, type)`.
    template <class Visit>
    bool VisitIndicesOfRangeData(Engine::Vec2i origin, Engine::Vec2i forward, const RangeData* range,
                                 bool excludeCellOnly, Offsets rangeOffsets, Visit visit) const;

    /// This grid's index of the cell, or -1 for a missing cell or one of another grid.
    int IndexOf(const Cell* cell) const;
    /// Copies the facts that a search reads of the cell at that index into its node.
    void ReadCell(int index);
    /// Reads again every cell that has marked itself changed since the last search.
    void ReadChangedCells();
    /// For cells that keep their search state: takes in what the cell holds of it.
    void ReadSearchState(SearchNode& node, const Cell& cell);
    /// For cells that keep their search state: hands this search's state over to them.
    void WriteSearchState();
    /// The indices under a mover of that footprint standing on the cell at `index`.
    std::vector<int> FootprintAt(int index, Offsets childOffsets) const;

    /// Puts every cell that the searches since the last reset have written on back into the unreached state. The
    /// others are in it already, so a search costs what it reaches, not the size of the grid.
    void ResetSearches();
    void MarkReached(int index) { Reached_.push_back(index); }
    int IndexOf(const SearchNode& node) const { return static_cast<int>(&node - Nodes_.data()); }
    /// The neighbours' indices, -1 for one that is not a cell of this grid.
    const int* LinksOf(int index) const {
        const int* links = Links_.data() + index * SideLinks;
        return Nodes_[index].LinkCount <= SideLinks ? links : MoreLinks_.data() + links[0];
    }
    /// A fresh empty set of cell indices, for `InSet`.
    unsigned NewIndexSet(std::vector<unsigned>& set);
    static bool InSet(const std::vector<unsigned>& set, unsigned stamp, int index) { return set[index] == stamp; }

    std::vector<Engine::Ref<Cell>> Cells_;
    /// By index, the search's copy of each cell; and all of them in that order, as the graph of the whole grid.
    std::vector<SearchNode> Nodes_;
    std::vector<SearchNode*> AllNodes_;
    /// The graph being searched, when it is not the whole grid.
    std::vector<SearchNode*> GraphNodes_;
    /// By index, each cell's coordinates, for the footprints and shapes that a search places.
    std::vector<Engine::Vec2i> Coordinates_;
    /// By index, the neighbours of each cell, `SideLinks` to a cell. A cell with more, which a teleport gives, has
    /// them in `MoreLinks_`, from the place that its first entry here gives; by index, how many its space there holds.
    static constexpr int SideLinks = 4;
    std::vector<int> Links_;
    std::vector<int> MoreLinks_;
    std::vector<uint16_t> LinkRoom_;
    /// By index, the last cell that each cell led to, kept only for cells that keep their search state.
    std::vector<int> ClosestToDestination_;
    /// Whether the search that runs goes over the whole grid, which spares it a look at `InGraph_` for each cell.
    bool SearchingWholeGrid_ = false;
    /// The cells of the current room that changed since the last search.
    std::shared_ptr<CellChanges> Changes_;
    /// By index, whether a cell is in the graph being searched: it is when its entry holds `GraphStamp_`.
    std::vector<unsigned> InGraph_;
    unsigned GraphStamp_ = 0;
    /// By index, the goals of a search towards many at once, in the same way.
    std::vector<unsigned> Goals_;
    unsigned GoalsStamp_ = 0;
    /// By goal index, the index of the cell where the search towards that goal ended; -1 while it has not.
    std::vector<int> GoalEnds_;
    /// Indices of the cells that searches have written on since the last reset.
    std::vector<int> Reached_;
    ArrayQueue<SearchNode, SearchNodeComparer> PathingQueue_;
};

}  // namespace ArenaGrid
