// The cheapest-path search as it was first written, for the grid's own search to be compared with.
#pragma once

#include <algorithm>
#include <vector>

#include "combat/grid/range_data.h"
#include "combat/simulation/arena/korvex_arena_grid.h"

namespace Testing {

using ArenaGrid::Offsets;
using ArenaGrid::RangeData;
using ArenaGrid::Unlimited;
using Korvex::Combat::CellPath;
using Korvex::Combat::KorvexArenaGrid;
using Korvex::Combat::KorvexGridCell;
using Korvex::Combat::RangeCell;
using Category = ArenaGrid::GridEntityCategory;

/// The open list as it first was: a linear scan for the cheapest item and for membership.
class LinearQueue {
public:
    explicit LinearQueue(size_t capacity) : Slots_(capacity) {}

    bool Empty() const { return Count_ == 0; }
    bool Contains(const KorvexGridCell* cell) const { return std::ranges::find(Slots_, cell) != Slots_.end(); }

    // The first free slot takes the cell, so a slot emptied by GetCheapest is filled again before
    // later ones. A full queue drops the cell silently, and a cell queued twice takes two slots.
    void Enqueue(KorvexGridCell* cell) {
        if (Count_ == Slots_.size()) return;
        *std::ranges::find(Slots_, nullptr) = cell;
        ++Count_;
    }

    // The strict comparison lets the earliest slot win a tie: with costs 3, 1, 1 the second slot
    // is taken. Costs are read anew on each scan, so a waiting cell may become cheaper in place.
    // The queue must not be empty.
    KorvexGridCell* GetCheapest() {
        KorvexGridCell** cheapest = nullptr;
        for (KorvexGridCell*& slot : Slots_) {
            if (slot && (!cheapest || slot->CostToVisit < (*cheapest)->CostToVisit)) cheapest = &slot;
        }
        --Count_;
        return std::exchange(*cheapest, nullptr);
    }

private:
    // Null marks a free slot. The size stays fixed, and a cell's position decides ties.
    std::vector<KorvexGridCell*> Slots_;
    size_t Count_ = 0;
};

/// The cheapest-path search as it was written before its open list became a heap, step by step, over the grid's
/// public lookups. It is the reference that the grid's own search must match, ties included.
class ReferenceSearch {
public:
    ReferenceSearch(KorvexArenaGrid& grid, KorvexGridCell& origin, KorvexGridCell& destination, Category blocking,
                    Category terminusBlocking, Offsets childOffsets, const RangeData* adjacency, int maxStepCost)
        : Grid_(grid),
          Origin_(origin),
          Destination_(destination),
          Blocking_(blocking),
          TerminusBlocking_(terminusBlocking),
          ChildOffsets_(childOffsets),
          Adjacency_(adjacency),
          MaxStepCost_(maxStepCost),
          OriginFootprint_(grid.GetChildGridIndices(origin, childOffsets)) {}

    bool Run(CellPath& path, const std::vector<KorvexGridCell*>* cells) {
        path.clear();
        std::vector<KorvexGridCell*> all;
        for (const Engine::Ref<KorvexGridCell>& cell : Grid_.Cells()) all.emplace_back(cell.Get())->ResetSearch();
        if (IsHopeless()) return false;
        KorvexGridCell* end = Dijkstra(cells ? *cells : all);
        KorvexGridCell* cell = end;
        // Walks back from the end and leaves the origin out: for a way 0, 1, 2 it collects 2, 1,
        // which is then reversed. A search that ends on the origin gives an empty path and still
        // returns true.
        for (; cell && cell != &Origin_; cell = cell->ClosestToOrigin) path.emplace_back(cell);
        const bool found = cell != nullptr;
        if (!found) path.clear();
        std::ranges::reverse(path);
        // The grid expects to be the only one that writes on its cells.
        for (KorvexGridCell* cell : all) cell->ResetSearch();
        return found;
    }

private:
    bool IsUnderMover(const KorvexGridCell& cell) const {
        return std::ranges::count(OriginFootprint_, cell.Index) != 0;
    }
    bool Blocks(const KorvexGridCell& cell) const { return Meets(cell.CurrentCategories(), Blocking_); }
    bool ForbidsStopOn(const KorvexGridCell& cell) const { return Meets(cell.CurrentCategories(), TerminusBlocking_); }

    bool IsHopeless() const {
        if (&Origin_ == &Destination_ || Destination_.Deadzone()) return true;
        // With an adjacency the mover need not stand on the goal, so what occupies the goal or its
        // neighbours settles nothing yet.
        if (Adjacency_) return false;
        // The neighbours are those the destination itself leads to. If it has none, all_of is true
        // and the search is given up.
        return (ForbidsStopOn(Destination_) && !IsUnderMover(Destination_)) ||
               std::ranges::all_of(Destination_.Neighbours(), [&](const auto& cell) { return Blocks(*cell); });
    }

    KorvexGridCell* Dijkstra(const std::vector<KorvexGridCell*>& graph) {
        std::vector<char> inGraph(Grid_.Cells().size(), false);
        for (const KorvexGridCell* cell : graph) inGraph.at(cell->Index) = true;
        LinearQueue queue(Grid_.Cells().size());
        Origin_.CostToVisit = 0;
        // A graph with more entries than the grid has cells is not loaded at all, repeats
        // included. One that exactly fills the queue without the origin leaves no slot for it, so
        // no path is found.
        if (graph.size() <= Grid_.Cells().size()) {
            for (KorvexGridCell* cell : graph) queue.Enqueue(cell);
        }
        if (!queue.Contains(&Origin_)) queue.Enqueue(&Origin_);

        while (!queue.Empty()) {
            KorvexGridCell& node = *queue.GetCheapest();
            // The cheapest cell left was never reached, so neither was any other.
            if (node.CostToVisit == Unlimited) break;
            if (!Reachable(node)) continue;
            if (Ends(node)) return &node;
            // A blocked destination may be entered as an end, but if the search cannot end there,
            // it must not lead on to other cells.
            if (&node == &Destination_ && Blocks(node)) continue;
            if (GoalInRange(node)) return &node;
            for (const Engine::Ref<KorvexGridCell>& link : node.Neighbours()) {
                KorvexGridCell& next = *link;
                // The destination is exempt from these tests, so it can be reached even when it
                // lies outside the graph.
                if (&next != &Destination_ &&
                    (next.Searched || !inGraph[next.Index] || next.Deadzone() || Blocks(next))) {
                    continue;
                }
                const int cost = node.CostToVisit + next.PathingWeight();
                const int steps = node.StepsToVisit + next.StepCost();
                // An equal cost does not replace the way found first. Weight ranks the ways, while
                // steps only count against the budget: 3 steps plus a step cost of 2 exceeds a
                // budget of 4.
                if (cost >= next.CostToVisit || steps > MaxStepCost_) continue;
                next.CostToVisit = cost;
                next.StepsToVisit = steps;
                next.ClosestToOrigin = &node;
                node.ClosestToDestination = &next;
                // Graph cells usually wait in the queue from the start; this adds a destination
                // outside the graph, or cells of a graph that was not loaded.
                if (!queue.Contains(&next)) queue.Enqueue(&next);
            }
            node.Searched = true;
        }
        return nullptr;
    }

    bool Reachable(const KorvexGridCell& node) const {
        // Every cell under the moved footprint must exist and be passable, except that cells the
        // mover covers at the start do not block it.
        for (const Engine::Vec2i& offset : ChildOffsets_) {
            const KorvexGridCell* cell = Grid_.GetGridCell(node, offset);
            if (!cell || cell->Deadzone() || (Blocks(*cell) && !IsUnderMover(*cell))) return false;
        }
        return true;
    }

    bool Terminable(const std::vector<int>& footprint) const {
        return std::ranges::all_of(footprint, [&](int index) {
            const KorvexGridCell& cell = *Grid_.GetGridCell(index);
            return !cell.Deadzone() && (&cell == &Origin_ || IsUnderMover(cell) || !ForbidsStopOn(cell));
        });
    }

    bool Ends(const KorvexGridCell& node) const {
        const bool isGoal = &node == &Destination_ && !ForbidsStopOn(node);
        if (ChildOffsets_.empty()) return isGoal;
        // The larger mover already covers the goal, so the search ends at the first node that
        // passes Reachable, the origin.
        if (IsUnderMover(Destination_)) return true;
        const std::vector<int> footprint = Grid_.GetChildGridIndices(node, ChildOffsets_);
        const bool isFree = !ForbidsStopOn(node) || IsUnderMover(node);
        // With the offset {1, 0}, a mover at (3, 2) also covers a goal at (4, 2) and may end
        // there.
        const bool coversGoal = isFree && std::ranges::count(footprint, Destination_.Index) != 0;
        return (isGoal || coversGoal) && Terminable(footprint);
    }

    bool GoalInRange(const KorvexGridCell& node) const {
        if (!Adjacency_ || ForbidsStopOn(node)) return false;
        return std::ranges::any_of(Grid_.GetCellsFromRangeData(node, {0, 1}, Adjacency_, true, ChildOffsets_),
                                   [&](const RangeCell& inRange) { return inRange.Cell == &Destination_; });
    }

    KorvexArenaGrid& Grid_;
    KorvexGridCell& Origin_;
    KorvexGridCell& Destination_;
    Category Blocking_;
    Category TerminusBlocking_;
    Offsets ChildOffsets_;
    const RangeData* Adjacency_;
    int MaxStepCost_;
    // Cell indices the mover covers at its origin, taken once at construction, so that its own
    // body does not stand in its way.
    std::vector<int> OriginFootprint_;
};

}  // namespace Testing
