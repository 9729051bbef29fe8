/*
 * Times the search for a cheapest path between opposite corners of an empty square floor. The grid
 * is built by hand before the timed loop: cells first, then the grid, then each cell's neighbours.
 */
#include <benchmark/benchmark.h>

#include "combat/simulation/arena/korvex_arena_grid.h"
#include "drive/driver.h"

namespace {

using namespace Korvex::Combat;

/// The worst case: a square open floor with no dead zone, on which every cell is settled before the far corner.
void CheapestPath(benchmark::State& state) {
    const int Side = static_cast<int>(state.range(0));
    Drive::Driver driver;
    driver.Options.FirstScene.clear();
    driver.App();

    Engine::SceneObject& root = Engine::SceneObject::Create("Room");
    CellPath cells;
    for (int index = 0; index < Side * Side; ++index) {
        KorvexGridCell& cell = *cells.emplace_back(root.AddComponent<KorvexGridCell>());
        cell.Index = index;
        // Row by row: with a side of 9, index 10 becomes {1, 1} and the last, 80, becomes {8, 8}.
        cell.Coordinates = {index % Side, index / Side};
    }
    KorvexArenaGrid grid;
    grid.Populate(cells, Side, Side, root);
    for (const auto& cell : cells) {
        CellPath sides;
        for (const auto& other : cells) {
            if (GridUtilities::AdjacentTo(*cell, *other)) sides.push_back(other);
        }
        cell->SetNeighbours(std::move(sides));
    }

    CellPath path;
    for (auto _ : state) {
        grid.GetCheapestPath(path, *cells.front(), *cells.back(), nullptr, GridEntityCategory::BlocksAllMovement,
                             GridEntityCategory::Exclusive);
    }
    // The path holds one entry a move, not one for each cell touched: a side of 9 gives 8 + 8 =
    // 16.
    if (path.size() != 2 * static_cast<size_t>(Side - 1)) state.SkipWithError("the path is wrong");
    state.counters["Cells"] = Side * Side;
}
BENCHMARK(CheapestPath)
    ->Name("Grid/CheapestPath")
    ->Arg(9)
    ->Arg(32)
    ->Arg(64)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
