// The border of a set of cells, as closed loops for drawing a range.
#pragma once

#include <utility>

#include "combat/grid/grid_utilities.h"

namespace ArenaGrid {

/// One side of a cell in the ground plane, running clockwise around the cell.
struct OutlineEdge {
    Engine::Vec2 Start;
    Engine::Vec2 End;
};

struct OutlineEdgeSet {
    std::vector<OutlineEdge> Edges;
};

struct OutlineVertexSet {
    bool IsHole = false;
    std::vector<Engine::Vec3> Vertices;
};

namespace GridUtilities {

/// Chains the sides of one island into loops: the longest first, and the others as its holes.
void AppendIslandOutlines(std::vector<OutlineEdge> edges, std::vector<OutlineVertexSet>& outlines);

/// Moves `cell` and whatever is joined to it out of `remaining`, and collects the sides that face out of the set.
template <class Cell>
void TraceIsland(Cell& cell, const std::vector<Cell*>& set, std::vector<Cell*>& remaining,
                 std::vector<OutlineEdge>& edges) {
    std::erase(remaining, &cell);
    for (const auto& link : cell.NeighbouringCells()) {
        Cell* neighbour = link.Get();
        if (cell.IsTeleportNeighbour(*neighbour)) continue;
        if (std::ranges::count(set, neighbour) == 0) {
            edges.push_back(
                cell.Edge(VectorToDirection(Normalise(neighbour->GridCoordinates() - cell.GridCoordinates()))));
        } else if (std::ranges::count(remaining, neighbour) != 0) {
            TraceIsland(*neighbour, set, remaining, edges);
        }
    }
}

/// A loop stays open along the edge of the grid, where there is no neighbour to face; the dead zone prevents that.
template <class Cell>
std::vector<OutlineVertexSet> GenerateCellSetOutlines(const std::vector<Cell*>& cells) {
    std::vector<OutlineVertexSet> outlines;
    for (std::vector<Cell*> remaining = cells; !remaining.empty();) {
        std::vector<OutlineEdge> edges;
        TraceIsland(*remaining.front(), cells, remaining, edges);
        AppendIslandOutlines(std::move(edges), outlines);
    }
    return outlines;
}

}  // namespace GridUtilities
}  // namespace ArenaGrid
