// GridSystemBase: the cheapest-path search, and the filters that are built on it.
#pragma once

#include "combat/grid/grid_system_base.h"
#include "combat/grid/grid_utilities.h"

namespace ArenaGrid {

template <class Cell, class Entity>
struct GridSystemBase<Cell, Entity>::Search {
    /// The mover never blocks itself.
    bool IsUnderMover(const Cell& cell) const {
        return std::find(OriginFootprint.begin(), OriginFootprint.end(), cell.GridIndex()) != OriginFootprint.end();
    }
    bool Blocks(const Cell& cell) const { return Meets(cell.OccupyingCategories(), Blocking); }
    /// A goal may be entered when it blocks, so that a search can reach an occupied one, but it leads nowhere then.
    bool IsGoal(const Cell& cell) const {
        return Goals ? (*Goals)[cell.GridIndex()] == GoalsStamp : &cell == &Destination;
    }
    bool ForbidsStopOn(const Cell& cell) const { return Meets(cell.OccupyingCategories(), TerminusBlocking); }

    bool IsHopeless() const {
        if (&Origin == &Destination || Destination.InDeadzone()) return true;
        if (Adjacency) return false;
        return (ForbidsStopOn(Destination) && !IsUnderMover(Destination)) ||
               std::ranges::all_of(Destination.NeighbouringCells(), [&](const auto& cell) { return Blocks(*cell); });
    }

    Cell& Origin;
    Cell& Destination;
    Category Blocking;
    Category TerminusBlocking;
    Offsets ChildOffsets;
    const RangeData* Adjacency;
    int MaxStepCost;
    std::vector<int> OriginFootprint;
    /// By index, the goals of a search towards all of them at once, as marked with `GoalsStamp`; without them the one
    /// goal is `Destination`.
    const std::vector<unsigned>* Goals = nullptr;
    unsigned GoalsStamp = 0;
};

template <class Cell, class Entity>
bool GridSystemBase<Cell, Entity>::GetCheapestPath(Path& returnPath, Cell& origin, Cell& destination,
                                                   const std::vector<Cell*>* cells, Category blocking,
                                                   Category terminusBlocking, Offsets childOffsets,
                                                   const RangeData* adjacencyRangeData, int maxStepCost) {
    returnPath.clear();
    ResetSearches();
    if (!cells) {
        CellsArray_.clear();
        for (const Engine::Ref<Cell>& cell : Cells_) CellsArray_.emplace_back(&*cell);
    }

    const Search search{origin,       destination,        blocking,    terminusBlocking,
                        childOffsets, adjacencyRangeData, maxStepCost, GetChildGridIndices(origin, childOffsets)};
    if (search.IsHopeless()) return false;

    Cell* end = DijkstraSearch(search, cells ? *cells : CellsArray_);
    if (!end && LogFailedSearches) Engine::Log::Info("null destination");
    return BuildCheapestPath(returnPath, origin, end);
}

template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::ResetSearches() {
    for (const int index : Reached_) Cells_.at(index)->ResetSearch();
    Reached_.clear();
}

template <class Cell, class Entity>
unsigned GridSystemBase<Cell, Entity>::NewIndexSet(std::vector<unsigned>& set) {
    set.resize(Cells_.size());
    // Every stamp in use is below the next one; when they run out, the set starts again from nothing.
    unsigned& stamp = &set == &InGraph_ ? GraphStamp_ : GoalsStamp_;
    if (++stamp == 0) {
        std::ranges::fill(set, 0);
        stamp = 1;
    }
    return stamp;
}

template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::StartSearch(const Search& search, const std::vector<Cell*>& graph) {
    const unsigned stamp = NewIndexSet(InGraph_);
    for (const Cell* cell : graph) InGraph_.at(cell->GridIndex()) = stamp;

    search.Origin.CostToVisit = 0;
    MarkReached(search.Origin);
    PathingQueue_.Reset();
    PathingQueue_.Enqueue(graph);
    if (!PathingQueue_.Contains(&search.Origin)) PathingQueue_.Enqueue(&search.Origin);
}

template <class Cell, class Entity>
Cell* GridSystemBase<Cell, Entity>::DijkstraSearch(const Search& search, const std::vector<Cell*>& graph) {
    StartSearch(search, graph);
    while (!PathingQueue_.Empty()) {
        Cell& node = *PathingQueue_.GetCheapeast();
        if (node.CostToVisit == Unlimited) break;
        if (!TestChildCellReachability(search, node)) continue;
        if (EndsSearch(search, node)) return &node;
        if (&node == &search.Destination && search.Blocks(node)) continue;
        if (HasGoalInRange(search, node)) return &node;
        PathNeighbouringCells(search, node);
        node.Searched = true;
    }
    return nullptr;
}

/// The search of `DijkstraSearch` carried on past every goal, until each has come out of the queue or, with an
/// adjacency shape, has its end. Each goal's path is the one that a search for it alone finds: until that goal's search
/// would end, the two take the same cells in the same order, since every cell is queued from the start and a goal that
/// blocks, which only the shared search enters, leads nowhere. Without a shape a goal's end is the goal itself.
template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::DijkstraSearchAll(const Search& search, const std::vector<Cell*>& graph, int goals) {
    const auto end = [&](const Cell& goal, Cell& at) {
        Cell*& known = GoalEnds_[goal.GridIndex()];
        if (!known) known = &at, --goals;
    };
    StartSearch(search, graph);
    while (goals > 0 && !PathingQueue_.Empty()) {
        Cell& node = *PathingQueue_.GetCheapeast();
        if (node.CostToVisit == Unlimited) break;
        const bool isGoal = search.IsGoal(node);
        if (isGoal && (!search.Adjacency || !search.ForbidsStopOn(node))) end(node, node);
        if (isGoal && search.Blocks(node)) continue;
        if (search.Adjacency && !search.ForbidsStopOn(node)) {
            VisitCellsOfRangeData(node, GridUtilities::GridUp, search.Adjacency, true, {},
                                  [&](const Cell& inRange, RangeCellType) {
                                      if (search.IsGoal(inRange)) end(inRange, node);
                                      return false;
                                  });
        }
        PathNeighbouringCells(search, node);
        node.Searched = true;
    }
}

/// Whether the mover, standing on `node`, covers the goal with some part of itself.
template <class Cell, class Entity>
bool GridSystemBase<Cell, Entity>::EndsSearch(const Search& search, const Cell& node) const {
    const bool isGoal = &node == &search.Destination && !search.ForbidsStopOn(node);
    if (search.ChildOffsets.empty()) return isGoal;
    if (search.IsUnderMover(search.Destination)) return true;

    const std::vector<int> footprint = GetChildGridIndices(node, search.ChildOffsets);
    const bool isFree = !search.ForbidsStopOn(node) || search.IsUnderMover(node);
    const bool coversGoal = isFree && std::ranges::count(footprint, search.Destination.GridIndex()) != 0;
    return (isGoal || coversGoal) && TestChildCellTerminability(search, footprint);
}

template <class Cell, class Entity>
bool GridSystemBase<Cell, Entity>::HasGoalInRange(const Search& search, const Cell& node) const {
    if (!search.Adjacency || search.ForbidsStopOn(node)) return false;
    return VisitCellsOfRangeData(node, GridUtilities::GridUp, search.Adjacency, true, search.ChildOffsets,
                                 [&](const Cell& inRange, RangeCellType) { return &inRange == &search.Destination; });
}

/// The budget only filters each step: a dearer route with fewer steps through the same cell is not tried.
template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::PathNeighbouringCells(const Search& search, Cell& node) {
    for (const Engine::Ref<Cell>& link : node.NeighbouringCells()) {
        Cell& next = *link;
        if (!search.IsGoal(next) && (next.Searched || !InSet(InGraph_, GraphStamp_, next.GridIndex()) ||
                                     next.InDeadzone() || search.Blocks(next))) {
            continue;
        }
        const int cost = node.CostToVisit + next.SearchPathCost();
        const int steps = node.StepsToVisit + next.SearchStepCost();
        if (cost >= next.CostToVisit || steps > search.MaxStepCost) continue;

        if (next.CostToVisit == Unlimited) MarkReached(next);
        next.CostToVisit = cost;
        next.StepsToVisit = steps;
        next.ClosestToOrigin = &node;
        node.ClosestToDestination = &next;
        PathingQueue_.Contains(&next) ? PathingQueue_.Lowered(&next) : PathingQueue_.Enqueue(&next);
    }
}

template <class Cell, class Entity>
bool GridSystemBase<Cell, Entity>::TestChildCellReachability(const Search& search, const Cell& node) const {
    for (const Engine::Vec2i& offset : search.ChildOffsets) {
        const Cell* cell = GetGridCell(node, offset);
        if (!cell || cell->InDeadzone() || (search.Blocks(*cell) && !search.IsUnderMover(*cell))) return false;
    }
    return true;
}

template <class Cell, class Entity>
bool GridSystemBase<Cell, Entity>::TestChildCellTerminability(const Search& search,
                                                              const std::vector<int>& nodeFootprint) const {
    return std::ranges::all_of(nodeFootprint, [&](int index) {
        const Cell& cell = *Cells_[index];
        return !cell.InDeadzone() &&
               (&cell == &search.Origin || search.IsUnderMover(cell) || !search.ForbidsStopOn(cell));
    });
}

template <class Cell, class Entity>
bool GridSystemBase<Cell, Entity>::BuildCheapestPath(Path& path, const Cell& origin, Cell* end) {
    for (Cell* cell = end; cell != &origin; cell = cell->ClosestToOrigin) {
        if (!cell) {
            path.clear();
            return false;
        }
        path.emplace_back(cell);
    }
    std::ranges::reverse(path);
    return true;
}

template <class Cell, class Entity>
std::vector<Cell*> GridSystemBase<Cell, Entity>::FilterCellsByCategory(const RangeCells& rangeCells, Category include,
                                                                       Category exclude) const {
    std::vector<Cell*> cells;
    for (const auto& [cell, type] : rangeCells) {
        const Category categories = cell->OccupyingCategories();
        if (type == RangeCellType::All && Meets(categories, include) && !Meets(categories, exclude))
            cells.push_back(cell);
    }
    return cells;
}

template <class Cell, class Entity>
auto GridSystemBase<Cell, Entity>::FilterCellsByReachable(const std::vector<Cell*>& cells,
                                                          const std::vector<Cell*>& toCheck, Cell& origin,
                                                          Category blocking, Category terminusBlocking,
                                                          Offsets childOffsets, const RangeData* adjacencyRangeData,
                                                          int maxStepCost) -> CellPaths {
    // A large mover or a goal off the graph ends each search in its own way. Any other goals share one search.
    const unsigned inGraph = NewIndexSet(Goals_);
    for (const Cell* cell : cells) Goals_.at(cell->GridIndex()) = inGraph;
    bool searchEachGoal = !childOffsets.empty();
    for (const Cell* cell : toCheck) {
        searchEachGoal = searchEachGoal || (cell != &origin && !InSet(Goals_, inGraph, cell->GridIndex()));
    }
    if (!searchEachGoal) {
        const unsigned isGoal = NewIndexSet(Goals_);
        GoalEnds_.resize(Cells_.size());
        int goals = 0;
        // A goal in the dead zone is given up before its own search starts, so it must not lead this one anywhere.
        for (const Cell* cell : toCheck) {
            if (cell == &origin || cell->InDeadzone() || InSet(Goals_, isGoal, cell->GridIndex())) continue;
            Goals_[cell->GridIndex()] = isGoal;
            GoalEnds_[cell->GridIndex()] = nullptr;
            ++goals;
        }
        ResetSearches();
        Search all{origin, origin, blocking, terminusBlocking, childOffsets, adjacencyRangeData, maxStepCost, {}};
        all.Goals = &Goals_;
        all.GoalsStamp = isGoal;
        DijkstraSearchAll(all, cells, goals);
    }
    const auto reaches = [&](Cell& cell, Path& path) {
        if (searchEachGoal) {
            return GetCheapestPath(path, origin, cell, &cells, blocking, terminusBlocking, childOffsets,
                                   adjacencyRangeData, maxStepCost);
        }
        const Search search{origin,      cell, blocking, terminusBlocking, childOffsets, adjacencyRangeData,
                            maxStepCost, {}};
        if (search.IsHopeless()) return false;
        Cell* end = GoalEnds_[cell.GridIndex()];
        if (!end && LogFailedSearches) Engine::Log::Info("null destination");
        return BuildCheapestPath(path, origin, end);
    };

    CellPaths reachable;
    for (Cell* cell : toCheck) {
        CellPathPair<Cell> pair{cell};
        if (cell != &origin && !reaches(*cell, pair.Path)) continue;
        for (const Engine::Ref<Cell>& step : pair.Path) {
            pair.StepCost += step->SearchStepCost();
            pair.PathingCost += step->SearchPathCost();
        }
        if (pair.Path.empty()) pair.Path.emplace_back(origin);
        reachable.push_back(std::move(pair));
    }
    return reachable;
}

template <class Cell, class Entity>
auto GridSystemBase<Cell, Entity>::FilterOutUnreachable(const RangeCells& rangeCells, Cell& origin, Category include,
                                                        Category exclude, Category blocking, Category terminusBlocking,
                                                        Offsets childOffsets, const RangeData* adjacencyRangeData,
                                                        int maxStepCost, bool absoluteRangeCells) -> CellPaths {
    const std::vector<Cell*> candidates = FilterCellsByCategory(rangeCells, include, exclude);
    if (absoluteRangeCells) {
        CellPaths pairs;
        for (Cell* cell : candidates) pairs.push_back({cell});
        return pairs;
    }
    std::vector<Cell*> graph;
    for (const RangeCell<Cell>& rangeCell : rangeCells) graph.push_back(rangeCell.Cell);
    return FilterCellsByReachable(graph, candidates, origin, blocking, terminusBlocking, childOffsets,
                                  adjacencyRangeData, maxStepCost);
}

}  // namespace ArenaGrid
