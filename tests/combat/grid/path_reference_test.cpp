#include "combat/grid/reference_search.h"
#include "engine/base/random.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;
using ArenaGrid::Offsets;
using ArenaGrid::RangeData;
using ArenaGrid::Unlimited;
using Category = GridEntityCategory;
using Testing::ReferenceSearch;

class PathReference : public Testing::GameFixture {
protected:
    /// A room of random size with walls, bodies, reserved cells, rough ground, dear cells and, now and then, a
    /// teleport. What stands on a cell stands there as the figures' trial steps do, with no tile to tell.
    void MakeRoom(Engine::Random& random) {
        Width_ = random.Range(2, 13);
        Height_ = random.Range(1, 13);
        Engine::SceneObject& root = Engine::SceneObject::Create("Room");
        Cells_.clear();
        for (int index = 0; index < Width_ * Height_; ++index) {
            KorvexGridCell& cell = *Cells_.emplace_back(root.AddComponent<KorvexGridCell>());
            cell.Index = index;
            cell.Coordinates = {index % Width_, index / Width_};
        }
        Occupants_.clear();
        for (const Category kind : {Category::BlocksPlayerMovement, Category::Exclusive,
                                    Category::BlocksPlayerMovement | Category::Exclusive}) {
            NewOccupant(root, kind);
        }
        // Half of the rooms are laid out before the grid takes them in, and half after, through the cells' setters.
        const bool before = random.Range(0, 2) == 0;
        if (!before) Grid_.Populate(Cells_, Width_, Height_, root);
        for (const Engine::Ref<KorvexGridCell>& cell : Cells_) {
            cell->SetDeadzone(random.Range(0, 10) == 0);
            cell->SetPathingWeight(random.Range(0, 4) == 0 ? random.Range(2, 5) : 1);
            cell->SetStepCost(random.Range(0, 5) == 0 ? 2 : 1);
            // The room's own order of sides varies, and it decides between equal paths.
            std::array<Engine::Vec2i, 4> sides{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
            std::rotate(sides.begin(), sides.begin() + random.Range(0, 4), sides.end());
            CellPath neighbours;
            for (const Engine::Vec2i& side : sides) {
                const Engine::Vec2i next = cell->Coordinates + side;
                if (next.x >= 0 && next.x < Width_ && next.y >= 0 && next.y < Height_)
                    neighbours.emplace_back(Cells_[next.x + next.y * Width_]);
            }
            if (random.Range(0, 25) == 0) neighbours.emplace_back(RandomCell(random));
            cell->SetNeighbours(std::move(neighbours));
        }
        if (before) Grid_.Populate(Cells_, Width_, Height_, root);
        // Taking the cells in forgets who stands on them, so the figures come after.
        for (const Engine::Ref<KorvexGridCell>& cell : Cells_) {
            if (random.Range(0, 6) != 0) continue;
            const int kind = random.Range(0, 4);
            kind == 3 ? cell->SetReserved(true) : cell->Occupy(*Occupants_[kind], false, true);
        }
    }

    KorvexEntityBase& NewOccupant(Engine::SceneObject& room, Category categories) {
        KorvexEntityBase& occupant =
            *Occupants_.emplace_back(Engine::SceneObject::Create("Occupant", &room).AddComponent<KorvexEntityBase>());
        occupant.GridCategories = categories;
        return occupant;
    }

    /// Changes what one cell costs, holds or leads to, as a battle does between two searches: tiles and scenery set
    /// costs, figures come, go and change what they block, reinforcements reserve their cells and arrive, and a
    /// teleport rewires the cells around its pad.
    void ChangeCell(Engine::Random& random) {
        KorvexGridCell& cell = *RandomCell(random);
        CellPath neighbours = cell.Neighbours();
        const int links = static_cast<int>(neighbours.size());
        switch (random.Range(0, 10)) {
            case 0:
                cell.SetPathingWeight(random.Range(1, 5));
                break;
            case 1:
                cell.SetStepCost(random.Range(1, 3));
                break;
            case 2:
                if (cell.OccupyingEntities.empty()) {
                    cell.Occupy(*Occupants_[random.Range(0, 3)], false, true);
                } else {
                    cell.Vacate(*cell.OccupyingEntities.front(), nullptr, false, true);
                }
                break;
            case 3:
                cell.SetDeadzone(!cell.Deadzone());
                break;
            case 4:
                if (links > 0) neighbours[random.Range(0, links)] = RandomCell(random);
                cell.SetNeighbours(std::move(neighbours));
                break;
            case 5:
                if (links > 0 && random.Range(0, 2) == 0) {
                    neighbours.erase(neighbours.begin() + random.Range(0, links));
                } else {
                    neighbours.emplace_back(RandomCell(random));
                }
                cell.SetNeighbours(std::move(neighbours));
                break;
            case 6:
                // A reinforcement's cell is reserved a round ahead, and freed when it is given up.
                cell.SetReserved(random.Range(0, 2) == 0);
                break;
            case 7:
                // A reinforcement arrives: a new figure takes the cell.
                cell.Occupy(NewOccupant(cell.Owner(),
                                        random.Range(0, 2) ? Category::BlocksPlayerMovement : Category::Exclusive),
                            false, true);
                break;
            case 8: {
                // A modifier changes what a figure blocks, and its cell counts it again.
                KorvexEntityBase& occupant = *Occupants_[random.Range(0, static_cast<int>(Occupants_.size()))];
                occupant.GridCategories = occupant.HasCategory(Category::BlocksPlayerMovement)
                                              ? occupant.GridCategories & ~Category::BlocksPlayerMovement
                                              : occupant.GridCategories | Category::BlocksPlayerMovement;
                if (occupant.SimulatedCell) occupant.SimulatedCell->RefreshCategories();
                break;
            }
            default: {
                // A teleport: the cells around the pad also lead to the cells around its partner, and the pad to
                // nowhere.
                const CellPath exits = RandomCell(random)->Neighbours();
                for (const Engine::Ref<KorvexGridCell>& entry : neighbours) entry->AddNeighbours(exits);
                cell.SetNeighbours({});
            }
        }
    }

    KorvexGridCell* RandomCell(Engine::Random& random) const {
        return Cells_[random.Range(0, static_cast<int>(Cells_.size()))].Get();
    }

    std::string Names(const CellPath& path) const {
        std::string names;
        for (const Engine::Ref<KorvexGridCell>& cell : path) names += fmt::format(" {}", cell->Index);
        return names;
    }

    int Width_ = 0;
    int Height_ = 0;
    CellPath Cells_;
    std::vector<Engine::Ref<KorvexEntityBase>> Occupants_;
    KorvexArenaGrid Grid_;
};

TEST_F(PathReference, TheSearchFindsThePathsAndTiesOfTheLinearOneOnRandomRooms) {
    const std::vector<Engine::Vec2i> none;
    const std::vector<Engine::Vec2i> wide{{1, 0}};
    const std::vector<Engine::Vec2i> square{{1, 0}, {0, 1}, {1, 1}};
    const std::array<const std::vector<Engine::Vec2i>*, 4> footprints{&none, &none, &wide, &square};
    const auto beside = Engine::Assets().Get<RangeData>("Ranges/Adjacent");
    const auto within3 = Engine::Assets().Get<RangeData>("Ranges/Within3");
    const std::array<const RangeData*, 4> adjacencies{nullptr, nullptr, beside.get(), within3.get()};
    constexpr std::array blockings{Category::None, Category::BlocksPlayerMovement};
    constexpr std::array terminusBlockings{Category::None, Category::Exclusive,
                                           Category::Exclusive | Category::BlocksPlayerMovement};

    // A graph longer than the open list, or one without the origin that fills it, is refused as the search says.
    AllowError("Not enough capacity to load enqueue data set");
    AllowError("ArrayQueue is full");
    Engine::Random random(20261229);
    int found = 0;
    int searches = 0;
    for (int room = 0; room < 150; ++room) {
        MakeRoom(random);
        for (int trial = 0; trial < 30; ++trial, ++searches) {
            // Each search must see the room as it is now, not as the searches before it found it.
            if (random.Range(0, 2) == 0) ChangeCell(random);
            KorvexGridCell& origin = *RandomCell(random);
            KorvexGridCell& destination = *RandomCell(random);
            const Offsets footprint = *footprints[random.Range(0, 4)];
            const RangeData* adjacency = adjacencies[random.Range(0, 4)];
            const Category blocking = blockings[random.Range(0, 2)];
            const Category terminusBlocking = terminusBlockings[random.Range(0, 3)];
            const int budget = random.Range(0, 2) == 0 ? Unlimited : random.Range(1, 12);
            // A part of the room as the graph, in any order and with repeats; or the whole room.
            std::vector<KorvexGridCell*> graph;
            const bool partial = random.Range(0, 3) == 0;
            for (int cell = 0; partial && cell < random.Range(1, 2 * Width_ * Height_); ++cell) {
                graph.push_back(RandomCell(random));
            }

            CellPath expected;
            const bool reference =
                ReferenceSearch(Grid_, origin, destination, blocking, terminusBlocking, footprint, adjacency, budget)
                    .Run(expected, partial ? &graph : nullptr);
            CellPath path;
            const bool actual = Grid_.GetCheapestPath(path, origin, destination, partial ? &graph : nullptr, blocking,
                                                      terminusBlocking, footprint, adjacency, budget);
            ASSERT_EQ(actual, reference) << "room " << room << " trial " << trial;
            ASSERT_EQ(Names(path), Names(expected)) << "room " << room << " trial " << trial;
            found += actual && !path.empty();
        }
    }
    // Most searches must find a real path, or the comparison proves little.
    EXPECT_GT(found, searches / 4);
}

// The bulk filter answers for many goals at once, also when a goal needs only to come within a shape, and must give
// each the path of its own search.
TEST_F(PathReference, TheFilterGivesEveryGoalThePathOfItsOwnSearch) {
    const auto beside = Engine::Assets().Get<RangeData>("Ranges/Adjacent");
    const auto within3 = Engine::Assets().Get<RangeData>("Ranges/Within3");
    const std::array<const RangeData*, 3> adjacencies{nullptr, beside.get(), within3.get()};
    Engine::Random random(7);
    for (int room = 0; room < 90; ++room) {
        MakeRoom(random);
        KorvexGridCell& origin = *RandomCell(random);
        const RangeData* adjacency = adjacencies[room % 3];
        const Category blocking = random.Range(0, 2) ? Category::BlocksPlayerMovement : Category::None;
        const Category terminusBlocking = random.Range(0, 2) ? Category::Exclusive : Category::None;
        const int budget = random.Range(0, 2) == 0 ? Unlimited : random.Range(1, 12);
        std::vector<KorvexGridCell*> graph;
        for (const RangeCell& cell : Grid_.GetCellsWithinRange(origin, random.Range(1, 8), true)) {
            graph.push_back(cell.Cell);
        }
        std::vector<KorvexGridCell*> goals = graph;
        if (random.Range(0, 3) == 0) goals.push_back(RandomCell(random));

        std::vector<std::string> alone;
        for (KorvexGridCell* goal : goals) {
            CellPath path;
            if (goal == &origin) {
                alone.push_back(fmt::format(" {}", origin.Index));
            } else if (ReferenceSearch(Grid_, origin, *goal, blocking, terminusBlocking, {}, adjacency, budget)
                           .Run(path, &graph)) {
                alone.push_back(path.empty() ? fmt::format(" {}", origin.Index) : Names(path));
            }
        }
        std::vector<std::string> together;
        for (const auto& pair :
             Grid_.FilterCellsByReachable(graph, goals, origin, blocking, terminusBlocking, {}, adjacency, budget)) {
            together.push_back(Names(pair.Path));
        }
        ASSERT_EQ(together, alone) << "room " << room;
    }
}

}  // namespace
