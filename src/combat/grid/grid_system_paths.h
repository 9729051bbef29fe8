// GridSystemBase: the cheapest-path search, and the filters that are built on it.
#pragma once

#include "combat/grid/grid_system_base.h"
#include "combat/grid/grid_utilities.h"

namespace ArenaGrid {

// Finds the cheapest path over a flat array of search nodes that mirrors the cells, and filters
// lists of cells down to those a mover can reach. A search begins by undoing the marks of the last
// one, then copies in changed cells, runs Dijkstra over the whole grid or a given graph, and walks
// the back links from the end to the origin. All searches share the nodes, the queue and the list
// of reached cells, so a path has to be built before the next reset. The filters run one shared
// search for many goals where they can, and otherwise one search for each goal.
template <class Cell, class Entity>
struct GridSystemBase<Cell, Entity>::Search {
    /// The mover never blocks itself.
    bool IsUnderMover(int index) const {
        return std::find(OriginFootprint.begin(), OriginFootprint.end(), index) != OriginFootprint.end();
    }
    // Applies to passing through a cell, while `ForbidsStopOn` applies to ending on it. The two
    // sets of categories are independent, so a cell can be open to cross and still be refused as a
    // stop.
    bool Blocks(const SearchNode& node) const { return Meets(node.Categories, Blocking); }
    /// A goal may be entered when it blocks, so that a search can reach an occupied one, but it leads nowhere then.
    bool IsGoal(int index) const { return Goals ? (*Goals)[index] == GoalsStamp : index == DestinationIndex; }
    bool ForbidsStopOn(const SearchNode& node) const { return Meets(node.Categories, TerminusBlocking); }

    // `NewSearch` fills these fields by position, from here down to `DestinationIndex`, so a field
    // that is added, removed or moved here must change there too.
    Cell& Origin;
    Cell& Destination;
    Category Blocking;
    Category TerminusBlocking;
    Offsets ChildOffsets;
    // Null when the mover has to reach the goal itself. Otherwise it is enough to stand on a cell
    // from which this shape covers the goal.
    const RangeData* Adjacency;
    int MaxStepCost;
    // The cells that the mover covers at its start, worked out once for each search. Its own
    // occupancy there must not stop it.
    std::vector<int> OriginFootprint;
    /// This grid's indices of the two cells; -1 for a cell of another grid.
    int OriginIndex = -1;
    int DestinationIndex = -1;
    /// By index, the goals of a search towards all of them at once, as marked with `GoalsStamp`; without them the one
    /// goal is `Destination`.
    const std::vector<unsigned>* Goals = nullptr;
    unsigned GoalsStamp = 0;
};

template <class Cell, class Entity>
auto GridSystemBase<Cell, Entity>::NewSearch(Cell& origin, Cell& destination, Category blocking,
                                             Category terminusBlocking, Offsets childOffsets,
                                             const RangeData* adjacencyRangeData, int maxStepCost) const -> Search {
    return {origin,           destination,          blocking,    terminusBlocking,
            childOffsets,     adjacencyRangeData,   maxStepCost, GetChildGridIndices(origin, childOffsets),
            IndexOf(&origin), IndexOf(&destination)};
}

// Gives up cheaply, before the queue is filled, on goals that no search could end at. It reads the
// nodes, so `ReadChangedCells` has to run before it.
template <class Cell, class Entity>
bool GridSystemBase<Cell, Entity>::IsHopeless(const Search& search) const {
    if (search.OriginIndex < 0 || search.DestinationIndex < 0) return true;
    const SearchNode& destination = Nodes_[search.DestinationIndex];
    if (search.OriginIndex == search.DestinationIndex || destination.Deadzone) return true;
    // With an adjacency shape the goal need not be entered, so neither a forbidden stop nor
    // blocked neighbours rule it out.
    if (search.Adjacency) return false;
    if (search.ForbidsStopOn(destination) && !search.IsUnderMover(search.DestinationIndex)) return true;
    // A neighbour that is no cell of this grid leads nowhere.
    const int* links = LinksOf(search.DestinationIndex);
    for (int link = 0; link < destination.LinkCount; ++link) {
        const int index = links[link];
        if (index >= 0 && !search.Blocks(Nodes_[index])) return false;
    }
    return true;
}

// The path leaves out the origin and ends on the cell where the mover stops, which with an
// adjacency shape can be another cell than `destination`. If the goal is already in range at the
// start, the result is true with an empty path. Origin and destination being the same cell gives
// false.
template <class Cell, class Entity>
bool GridSystemBase<Cell, Entity>::GetCheapestPath(Path& returnPath, Cell& origin, Cell& destination,
                                                   const std::vector<Cell*>* cells, Category blocking,
                                                   Category terminusBlocking, Offsets childOffsets,
                                                   const RangeData* adjacencyRangeData, int maxStepCost) {
    returnPath.clear();
    // The reset uses the list of cells that the last search reached, and the changed cells must be
    // read before `IsHopeless` and the search look at the nodes.
    ResetSearches();
    ReadChangedCells();

    const Search search =
        NewSearch(origin, destination, blocking, terminusBlocking, childOffsets, adjacencyRangeData, maxStepCost);
    if (IsHopeless(search)) return false;

    const int end = DijkstraSearch(search, cells);
    if (end < 0 && LogFailedSearches) Engine::Log::Debug("null destination");
    return BuildCheapestPath(returnPath, search.OriginIndex, end);
}

// A cell's own index is not enough, as a cell of another grid can carry the same number. The index
// counts when this grid holds that very cell there; null and foreign cells give -1.
template <class Cell, class Entity>
int GridSystemBase<Cell, Entity>::IndexOf(const Cell* cell) const {
    if (!cell) return -1;
    const int index = cell->GridIndex();
    return index >= 0 && index < std::ssize(Cells_) && Cells_[index].Get() == cell ? index : -1;
}

// Refreshes what the search knows of one cell: costs, categories, dead zone, coordinates and
// links. The cost and back link of a running search are left alone. An empty slot keeps its node
// as it was.
template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::ReadCell(int index) {
    const Cell* cell = Cells_[index].Get();
    if (!cell) return;
    SearchNode& node = Nodes_[index];
    node.PathCost = cell->SearchPathCost();
    node.StepCost = cell->SearchStepCost();
    node.Categories = cell->OccupyingCategories();
    node.Deadzone = cell->InDeadzone();
    Coordinates_[index] = cell->GridCoordinates();

    const auto& links = cell->NeighbouringCells();
    // `LinkCount` has 16 bits, so neighbours beyond 65535 are cut off here rather than wrapping
    // the count round to a small number.
    const size_t count = std::min<size_t>(links.size(), std::numeric_limits<uint16_t>::max());
    node.LinkCount = static_cast<uint16_t>(count);
    int* targets = Links_.data() + index * SideLinks;
    if (count > SideLinks) {
        if (count > LinkRoom_[index]) {
            // The old space stays unused until the next room: a teleport adds neighbours once a battle.
            targets[0] = static_cast<int>(MoreLinks_.size());
            LinkRoom_[index] = static_cast<uint16_t>(count);
            MoreLinks_.resize(MoreLinks_.size() + count);
        }
        // The pointer is taken after the resize, which may move the whole vector. For the same
        // reason the cell's first slot holds a position in `MoreLinks_` and not an address.
        targets = MoreLinks_.data() + targets[0];
    }
    // A neighbour that is null or belongs to another grid is stored as -1, and whoever follows the
    // links has to skip it.
    for (size_t link = 0; link < count; ++link) targets[link] = IndexOf(links[link].Get());
}

template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::ReadChangedCells() {
    if (Changes_ && !Changes_->Empty()) Changes_->Take([this](int index) { ReadCell(index); });
}

// The counterpart of `WriteSearchState`: after a cell has reset itself, its node takes over the
// cell's values, so that both start the next search alike.
template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::ReadSearchState(SearchNode& node, const Cell& cell) {
    node.CostToVisit = cell.CostToVisit;
    node.StepsToVisit = cell.StepsToVisit;
    node.ClosestToOrigin = IndexOf(cell.ClosestToOrigin);
    ClosestToDestination_[IndexOf(node)] = IndexOf(cell.ClosestToDestination);
    node.Searched = cell.Searched;
}

// Copies the result of a search back to the cells, for cell types that keep it. For other types
// the body is discarded at compile time, so they need none of these members. Writing just the
// reached cells is enough, because `ResetSearches` restores that same list.
template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::WriteSearchState() {
    if constexpr (Cell::KeepsSearchState) {
        const auto cellAt = [&](int index) { return index < 0 ? nullptr : Cells_[index].Get(); };
        for (const int index : Reached_) {
            const SearchNode& node = Nodes_[index];
            Cell& cell = *Cells_[index];
            cell.CostToVisit = node.CostToVisit;
            cell.StepsToVisit = node.StepsToVisit;
            cell.ClosestToOrigin = cellAt(node.ClosestToOrigin);
            cell.ClosestToDestination = cellAt(ClosestToDestination_[index]);
            cell.Searched = node.Searched;
        }
    }
}

// Undoes the last search at a cost that grows with the cells it reached, not with the size of the
// grid. This relies on each node that a search changes having been passed to `MarkReached`; one
// left out would keep its old cost and `Searched` flag and be refused by the next search.
template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::ResetSearches() {
    for (const int index : Reached_) {
        SearchNode& node = Nodes_[index];
        if constexpr (Cell::KeepsSearchState) {
            Cell& cell = *Cells_.at(index);
            cell.ResetSearch();
            ReadSearchState(node, cell);
        } else {
            node.CostToVisit = Unlimited;
            node.StepsToVisit = 0;
            node.ClosestToOrigin = -1;
            node.Searched = false;
        }
    }
    Reached_.clear();
}

// Empties a set of indices without touching its entries: an index belongs to the set when its
// entry equals the current stamp. If the entries were marked with 5, the next call returns 6 and
// all of them are out at once. Zero is never handed out, because new entries start with it.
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

// Parts that fall outside the grid are dropped, so the result can be shorter than the offsets.
// `TestChildCellReachability` is the check that refuses such a position.
template <class Cell, class Entity>
std::vector<int> GridSystemBase<Cell, Entity>::FootprintAt(int index, Offsets childOffsets) const {
    std::vector<int> indices;
    for (const Engine::Vec2i& offset : childOffsets) {
        const int covered = GetGridIndexFromGridCoordinates(Coordinates_[index] + offset);
        if (covered >= 0) indices.push_back(covered);
    }
    return indices;
}

// Fills the queue with all the nodes of the graph, or of the grid when `graph` is null. Nodes not
// yet reached wait there at `Unlimited`. The order of the graph is the order of queueing, so
// changing it can change which of several equally cheap paths is found.
template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::StartSearch(const Search& search, const std::vector<Cell*>* graph) {
    std::span<SearchNode* const> nodes = AllNodes_;
    SearchingWholeGrid_ = !graph;
    if (graph) {
        const unsigned stamp = NewIndexSet(InGraph_);
        GraphNodes_.clear();
        for (const Cell* cell : *graph) {
            const int index = cell->GridIndex();
            // `at` throws for an index outside the grid before the node array is touched.
            InGraph_.at(index) = stamp;
            GraphNodes_.push_back(&Nodes_[index]);
        }
        nodes = GraphNodes_;
    }

    SearchNode& origin = Nodes_[search.OriginIndex];
    // The cost is set before queueing, so that the queue places the origin by 0 and not by
    // `Unlimited`.
    origin.CostToVisit = 0;
    MarkReached(search.OriginIndex);
    PathingQueue_.Reset();
    PathingQueue_.Enqueue(nodes);
    // The origin need not be part of the graph, as when a range is collected without its centre,
    // but the search has to start from it.
    if (!PathingQueue_.Contains(&origin)) PathingQueue_.Enqueue(&origin);
}

// Returns the index of the cell where the mover stops, or -1 when nothing suitable can be reached.
// `GetCheapestPath` turns that index into a path.
template <class Cell, class Entity>
int GridSystemBase<Cell, Entity>::DijkstraSearch(const Search& search, const std::vector<Cell*>* graph) {
    StartSearch(search, graph);
    int end = -1;
    while (!PathingQueue_.Empty()) {
        SearchNode& node = *PathingQueue_.GetCheapeast();
        // The cheapest node left has not been reached, so none of the others has been either.
        if (node.CostToVisit == Unlimited) break;
        // A large mover that does not fit here can neither stop nor go on from this cell, so its
        // neighbours are not opened from it.
        if (!TestChildCellReachability(search, node)) continue;
        const int at = IndexOf(node);
        if (EndsSearch(search, node)) {
            end = at;
            break;
        }
        // The goal was entered in spite of blocking but cannot be the end, so the path must not
        // run on through it. Standing in range is tested after this, which keeps a blocking goal
        // from serving as that place.
        if (at == search.DestinationIndex && search.Blocks(node)) continue;
        if (HasGoalInRange(search, node)) {
            end = at;
            break;
        }
        PathNeighbouringCells(search, node);
        node.Searched = true;
    }
    WriteSearchState();
    return end;
}

/// The search of `DijkstraSearch` carried on past every goal, until each has come out of the queue or, with an
/// adjacency shape, has its end. Each goal's path is the one that a search for it alone finds: until that goal's search
/// would end, the two take the same cells in the same order, since every cell is queued from the start and a goal that
/// blocks, which only the shared search enters, leads nowhere. Without a shape a goal's end is the goal itself.
template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::DijkstraSearchAll(const Search& search, const std::vector<Cell*>& graph, int goals) {
    // Cells come out cheapest first, so the first end found for a goal is its best and later ones
    // are ignored. A goal in range of cells at cost 3 and 5 keeps the one at 3. Counting down once
    // for each goal lets the loop stop when all are settled.
    const auto end = [&](int goal, int at) {
        int& known = GoalEnds_[goal];
        if (known < 0) known = at, --goals;
    };
    StartSearch(search, &graph);
    while (goals > 0 && !PathingQueue_.Empty()) {
        SearchNode& node = *PathingQueue_.GetCheapeast();
        if (node.CostToVisit == Unlimited) break;
        const int at = IndexOf(node);
        const bool isGoal = search.IsGoal(at);
        // Without a shape, a goal that forbids stopping is settled here as well, so that the loop
        // can finish. `IsHopeless` turns it down afterwards unless it lies under the mover.
        if (isGoal && (!search.Adjacency || !search.ForbidsStopOn(node))) end(at, at);
        if (isGoal && search.Blocks(node)) continue;
        if (search.Adjacency && !search.ForbidsStopOn(node)) {
            VisitIndicesOfRangeData(Coordinates_[at], GridUtilities::GridUp, search.Adjacency, true, {},
                                    [&](int inRange, RangeCellType) {
                                        if (search.IsGoal(inRange)) end(inRange, at);
                                        // False keeps the visit going, since one cell may have
                                        // several goals in range.
                                        return false;
                                    });
        }
        PathNeighbouringCells(search, node);
        node.Searched = true;
    }
    WriteSearchState();
}

/// Whether the mover, standing on `node`, covers the goal with some part of itself.
template <class Cell, class Entity>
bool GridSystemBase<Cell, Entity>::EndsSearch(const Search& search, const SearchNode& node) const {
    const bool isGoal = IndexOf(node) == search.DestinationIndex && !search.ForbidsStopOn(node);
    if (search.ChildOffsets.empty()) return isGoal;
    // The mover already covers the goal, so the search ends on the origin, the first cell out of
    // the queue, and the path is empty.
    if (search.IsUnderMover(search.DestinationIndex)) return true;

    const std::vector<int> footprint = FootprintAt(IndexOf(node), search.ChildOffsets);
    // A large mover may stop on a cell that it covers at its start, even if its own presence makes
    // that cell forbidden.
    const bool isFree = !search.ForbidsStopOn(node) || search.IsUnderMover(IndexOf(node));
    const bool coversGoal = isFree && std::ranges::count(footprint, search.DestinationIndex) != 0;
    return (isGoal || coversGoal) && TestChildCellTerminability(search, footprint);
}

// The shape is laid with `GridUp` as its forward at each cell, whichever way the mover came. Its
// anchor is shifted by the mover's offsets, and entries marked `CellOnly` do not count as reach.
template <class Cell, class Entity>
bool GridSystemBase<Cell, Entity>::HasGoalInRange(const Search& search, const SearchNode& node) const {
    if (!search.Adjacency || search.ForbidsStopOn(node)) return false;
    return VisitIndicesOfRangeData(Coordinates_[IndexOf(node)], GridUtilities::GridUp, search.Adjacency, true,
                                   search.ChildOffsets,
                                   [&](int inRange, RangeCellType) { return inRange == search.DestinationIndex; });
}

/// The budget only filters each step: a dearer route with fewer steps through the same cell is not tried.
template <class Cell, class Entity>
void GridSystemBase<Cell, Entity>::PathNeighbouringCells(const Search& search, SearchNode& node) {
    const int at = IndexOf(node);
    const int* links = LinksOf(at);
    for (int link = 0; link < node.LinkCount; ++link) {
        const int index = links[link];
        if (index < 0) continue;
        SearchNode& next = Nodes_[index];
        // A goal passes all of these tests, so it can be entered off the graph too. For other
        // cells, `Searched` keeps settled ones from being opened again.
        if (!search.IsGoal(index) && (next.Searched || (!SearchingWholeGrid_ && !InSet(InGraph_, GraphStamp_, index)) ||
                                      next.Deadzone || search.Blocks(next))) {
            continue;
        }
        // A step costs what the entered cell asks, and the origin's own cost is not paid: entering
        // cells of cost 1 and then 3 gives 4.
        const int cost = node.CostToVisit + next.PathCost;
        const int steps = node.StepsToVisit + next.StepCost;
        // An equal cost does not replace the earlier route, so ties go to the one found first. A
        // route that uses exactly `MaxStepCost` is still allowed.
        if (cost >= next.CostToVisit || steps > search.MaxStepCost) continue;

        // `Unlimited` marks the first visit, so this has to be tested before the new cost is
        // written below.
        if (next.CostToVisit == Unlimited) MarkReached(index);
        next.CostToVisit = cost;
        next.StepsToVisit = steps;
        next.ClosestToOrigin = at;
        if constexpr (Cell::KeepsSearchState) ClosestToDestination_[at] = index;
        // A goal off the graph was not queued at the start and enters the queue here. A node
        // already queued has to be moved forward to match its lower cost.
        PathingQueue_.Contains(&next) ? PathingQueue_.Lowered(&next) : PathingQueue_.Enqueue(&next);
    }
}

// Tests every part of the mover with its centre on `node`, by the rules for passing through. A
// part outside the grid fails. Without offsets there is nothing to test and the answer is true.
template <class Cell, class Entity>
bool GridSystemBase<Cell, Entity>::TestChildCellReachability(const Search& search, const SearchNode& node) const {
    for (const Engine::Vec2i& offset : search.ChildOffsets) {
        const int index = GetGridIndexFromGridCoordinates(Coordinates_[IndexOf(node)] + offset);
        if (index < 0) return false;
        const SearchNode& covered = Nodes_[index];
        if (covered.Deadzone || (search.Blocks(covered) && !search.IsUnderMover(index))) return false;
    }
    return true;
}

// The stricter test for the last cell: each covered cell must also allow stopping, except those
// that the mover occupies at its start. An empty footprint passes.
template <class Cell, class Entity>
bool GridSystemBase<Cell, Entity>::TestChildCellTerminability(const Search& search,
                                                              const std::vector<int>& nodeFootprint) const {
    return std::ranges::all_of(nodeFootprint, [&](int index) {
        const SearchNode& covered = Nodes_[index];
        return !covered.Deadzone &&
               (index == search.OriginIndex || search.IsUnderMover(index) || !search.ForbidsStopOn(covered));
    });
}

// Follows the back links from the end and then reverses them. With origin 4 and links 6 to 5 to 4,
// it collects 6 and 5 and returns 5, 6. An `end` of -1, or a chain that breaks off, clears the
// path and gives false.
template <class Cell, class Entity>
bool GridSystemBase<Cell, Entity>::BuildCheapestPath(Path& path, int origin, int end) const {
    for (int index = end; index != origin; index = Nodes_[index].ClosestToOrigin) {
        if (index < 0) {
            path.clear();
            return false;
        }
        path.emplace_back(Cells_[index]);
    }
    std::ranges::reverse(path);
    return true;
}

// Keeps cells that meet `include` and do not meet `exclude`. Cells whose type is not `All` are
// dropped here, though they can still be walked through as part of the graph.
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

// Returns the reachable cells of `toCheck` in their given order, each with its path and costs.
// `cells` is the graph that the paths have to stay within.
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
            // Duplicates must not be counted twice: `goals` would then never come down to zero,
            // and the search would run on through everything it can reach.
            if (cell == &origin || cell->InDeadzone() || InSet(Goals_, isGoal, cell->GridIndex())) continue;
            Goals_[cell->GridIndex()] = isGoal;
            GoalEnds_[cell->GridIndex()] = -1;
            ++goals;
        }
        ResetSearches();
        ReadChangedCells();
        // The origin stands in as destination. With `Goals` set, `IsGoal` no longer looks at the
        // destination index.
        Search all =
            NewSearch(origin, origin, blocking, terminusBlocking, childOffsets, adjacencyRangeData, maxStepCost);
        all.Goals = &Goals_;
        all.GoalsStamp = isGoal;
        if (all.OriginIndex >= 0) DijkstraSearchAll(all, cells, goals);
    }
    const auto reaches = [&](Cell& cell, Path& path) {
        if (searchEachGoal) {
            return GetCheapestPath(path, origin, cell, &cells, blocking, terminusBlocking, childOffsets,
                                   adjacencyRangeData, maxStepCost);
        }
        // This starts no new search. It supplies the indices and the checks for a single goal,
        // while the back links of the shared search stay in place for all the paths.
        const Search search =
            NewSearch(origin, cell, blocking, terminusBlocking, childOffsets, adjacencyRangeData, maxStepCost);
        if (IsHopeless(search)) return false;
        // The check above has to come first: goals in the dead zone were given no entry, and
        // `GoalEnds_` may still hold an old one for them.
        const int end = GoalEnds_[search.DestinationIndex];
        if (end < 0 && LogFailedSearches) Engine::Log::Debug("null destination");
        return BuildCheapestPath(path, search.OriginIndex, end);
    };

    CellPaths reachable;
    for (Cell* cell : toCheck) {
        CellPathPair<Cell> pair{cell};
        if (cell != &origin && !reaches(*cell, pair.Path)) continue;
        for (const Engine::Ref<Cell>& step : pair.Path) {
            pair.StepCost += step->SearchStepCost();
            pair.PathingCost += step->SearchPathCost();
        }
        // Comes after the sums, so the origin adds no cost. It applies to the origin itself and to
        // goals already in range from there, and gives every result at least one step to read.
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
    // Absolute cells are taken as reached without any search, so these pairs carry no path.
    if (absoluteRangeCells) {
        CellPaths pairs;
        for (Cell* cell : candidates) pairs.push_back({cell});
        return pairs;
    }
    // The graph holds all the cells of the range and not just the candidates: the mover may cross
    // cells that hold no target, but may not leave the range on the way.
    std::vector<Cell*> graph;
    for (const RangeCell<Cell>& rangeCell : rangeCells) graph.push_back(rangeCell.Cell);
    return FilterCellsByReachable(graph, candidates, origin, blocking, terminusBlocking, childOffsets,
                                  adjacencyRangeData, maxStepCost);
}

}  // namespace ArenaGrid
