/*
 * Turns the loose sides of one island into loops of vertices: puts the sides in walking order,
 * cuts them where the order breaks, and takes the loop with the most sides as the border and the
 * rest as holes.
 */
#include "combat/grid/grid_outlines.h"

namespace ArenaGrid::GridUtilities {

namespace {

/// Just above the floor, so that the line does not flicker in it.
constexpr float OutlineHeight = 0.01f;

bool Continues(const OutlineEdge& edge, const OutlineEdge& next) {
    return glm::distance(edge.End, next.Start) < 1e-3f;
}

// Each edge pulls its successor into the next slot. When none is left, whatever lies there starts
// another loop; when several fit, the last one found wins.
void Chain(std::vector<OutlineEdge>& edges) {
    for (size_t index = 0; index < edges.size(); ++index) {
        for (size_t later = index + 1; later < edges.size(); ++later) {
            if (Continues(edges[index], edges[later])) std::swap(edges[index + 1], edges[later]);
        }
    }
}

std::vector<OutlineEdgeSet> CutIntoLoops(const std::vector<OutlineEdge>& edges) {
    std::vector<OutlineEdgeSet> loops;
    for (const OutlineEdge& edge : edges) {
        if (loops.empty() || !Continues(loops.back().Edges.back(), edge)) loops.emplace_back();
        loops.back().Edges.push_back(edge);
    }
    return loops;
}

}  // namespace

void AppendIslandOutlines(std::vector<OutlineEdge> edges, std::vector<OutlineVertexSet>& outlines) {
    Chain(edges);
    std::vector<OutlineEdgeSet> loops = CutIntoLoops(edges);
    // For a ring of eight cells, the 12 outer sides come before the 4 around the gap.
    std::ranges::stable_sort(loops, std::greater(), [](const OutlineEdgeSet& loop) { return loop.Edges.size(); });
    for (const OutlineEdgeSet& loop : loops) {
        OutlineVertexSet& outline = outlines.emplace_back();
        outline.IsHole = &loop != &loops.front();
        // Starts are enough, since each edge ends where the next begins.
        for (const OutlineEdge& edge : loop.Edges)
            outline.Vertices.emplace_back(edge.Start.x, OutlineHeight, edge.Start.y);
    }
}

}  // namespace ArenaGrid::GridUtilities
