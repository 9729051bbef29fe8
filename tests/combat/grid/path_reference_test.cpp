#include "combat/grid/range_data.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "engine/base/random.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;
using ArenaGrid::Offsets;
using ArenaGrid::RangeData;
using ArenaGrid::Unlimited;
using Category = GridEntityCategory;

/// The open list as it first was: a linear scan for the cheapest item and for membership.
class LinearQueue {
public:
    explicit LinearQueue(size_t capacity) : Slots_(capacity) {}

    bool Empty() const { return Count_ == 0; }
    bool Contains(const KorvexGridCell* cell) const { return std::ranges::find(Slots_, cell) != Slots_.end(); }

    void Enqueue(KorvexGridCell* cell) {
        if (Count_ == Slots_.size()) return;
        *std::ranges::find(Slots_, nullptr) = cell;
        ++Count_;
    }

    KorvexGridCell* GetCheapest() {
        KorvexGridCell** cheapest = nullptr;
        for (KorvexGridCell*& slot : Slots_) {
            if (slot && (!cheapest || slot->CostToVisit < (*cheapest)->CostToVisit)) cheapest = &slot;
        }
        --Count_;
        return std::exchange(*cheapest, nullptr);
    }

private:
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
    bool Blocks(const KorvexGridCell& cell) const { return Meets(cell.CurrentCategories, Blocking_); }
    bool ForbidsStopOn(const KorvexGridCell& cell) const { return Meets(cell.CurrentCategories, TerminusBlocking_); }

    bool IsHopeless() const {
        if (&Origin_ == &Destination_ || Destination_.Deadzone) return true;
        if (Adjacency_) return false;
        return (ForbidsStopOn(Destination_) && !IsUnderMover(Destination_)) ||
               std::ranges::all_of(Destination_.Neighbours, [&](const auto& cell) { return Blocks(*cell); });
    }

    KorvexGridCell* Dijkstra(const std::vector<KorvexGridCell*>& graph) {
        std::vector<char> inGraph(Grid_.Cells().size(), false);
        for (const KorvexGridCell* cell : graph) inGraph.at(cell->Index) = true;
        LinearQueue queue(Grid_.Cells().size());
        Origin_.CostToVisit = 0;
        if (graph.size() <= Grid_.Cells().size()) {
            for (KorvexGridCell* cell : graph) queue.Enqueue(cell);
        }
        if (!queue.Contains(&Origin_)) queue.Enqueue(&Origin_);

        while (!queue.Empty()) {
            KorvexGridCell& node = *queue.GetCheapest();
            if (node.CostToVisit == Unlimited) break;
            if (!Reachable(node)) continue;
            if (Ends(node)) return &node;
            if (&node == &Destination_ && Blocks(node)) continue;
            if (GoalInRange(node)) return &node;
            for (const Engine::Ref<KorvexGridCell>& link : node.Neighbours) {
                KorvexGridCell& next = *link;
                if (&next != &Destination_ &&
                    (next.Searched || !inGraph[next.Index] || next.Deadzone || Blocks(next))) {
                    continue;
                }
                const int cost = node.CostToVisit + next.PathingWeight;
                const int steps = node.StepsToVisit + next.StepCost;
                if (cost >= next.CostToVisit || steps > MaxStepCost_) continue;
                next.CostToVisit = cost;
                next.StepsToVisit = steps;
                next.ClosestToOrigin = &node;
                node.ClosestToDestination = &next;
                if (!queue.Contains(&next)) queue.Enqueue(&next);
            }
            node.Searched = true;
        }
        return nullptr;
    }

    bool Reachable(const KorvexGridCell& node) const {
        for (const Engine::Vec2i& offset : ChildOffsets_) {
            const KorvexGridCell* cell = Grid_.GetGridCell(node, offset);
            if (!cell || cell->Deadzone || (Blocks(*cell) && !IsUnderMover(*cell))) return false;
        }
        return true;
    }

    bool Terminable(const std::vector<int>& footprint) const {
        return std::ranges::all_of(footprint, [&](int index) {
            const KorvexGridCell& cell = *Grid_.GetGridCell(index);
            return !cell.Deadzone && (&cell == &Origin_ || IsUnderMover(cell) || !ForbidsStopOn(cell));
        });
    }

    bool Ends(const KorvexGridCell& node) const {
        const bool isGoal = &node == &Destination_ && !ForbidsStopOn(node);
        if (ChildOffsets_.empty()) return isGoal;
        if (IsUnderMover(Destination_)) return true;
        const std::vector<int> footprint = Grid_.GetChildGridIndices(node, ChildOffsets_);
        const bool isFree = !ForbidsStopOn(node) || IsUnderMover(node);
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
    std::vector<int> OriginFootprint_;
};

class PathReference : public Testing::GameFixture {
protected:
    /// A room of random size with walls, bodies, rough ground, dear cells and, now and then, a teleport.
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
        Grid_.Populate(Cells_, Width_, Height_, root);
        constexpr std::array kinds{Category::BlocksPlayerMovement, Category::Exclusive,
                                   Category::BlocksPlayerMovement | Category::Exclusive};
        for (const Engine::Ref<KorvexGridCell>& cell : Cells_) {
            cell->Deadzone = random.Range(0, 10) == 0;
            cell->CurrentCategories =
                random.Range(0, 6) == 0 ? kinds[random.Range(0, static_cast<int>(kinds.size()))] : Category::None;
            cell->PathingWeight = random.Range(0, 4) == 0 ? random.Range(2, 5) : 1;
            cell->StepCost = random.Range(0, 5) == 0 ? 2 : 1;
            // The room's own order of sides varies, and it decides between equal paths.
            std::array<Engine::Vec2i, 4> sides{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
            std::rotate(sides.begin(), sides.begin() + random.Range(0, 4), sides.end());
            for (const Engine::Vec2i& side : sides) {
                if (KorvexGridCell* next = Grid_.GetGridCell(cell->Coordinates + side))
                    cell->Neighbours.emplace_back(next);
            }
            if (random.Range(0, 25) == 0) cell->Neighbours.emplace_back(RandomCell(random));
        }
    }

    /// Changes what one cell costs, holds or leads to, as a battle does between two searches: tiles set costs,
    /// figures come and go, and a teleport rewires its cell's neighbours, in place or not.
    void ChangeCell(Engine::Random& random) {
        KorvexGridCell& cell = *RandomCell(random);
        const int links = static_cast<int>(cell.Neighbours.size());
        switch (random.Range(0, 6)) {
            case 0:
                cell.PathingWeight = random.Range(1, 5);
                break;
            case 1:
                cell.StepCost = random.Range(1, 3);
                break;
            case 2:
                cell.CurrentCategories =
                    cell.CurrentCategories == Category::None ? Category::BlocksPlayerMovement : Category::None;
                break;
            case 3:
                cell.Deadzone = !cell.Deadzone;
                break;
            case 4:
                if (links > 0) cell.Neighbours[random.Range(0, links)] = RandomCell(random);
                break;
            default:
                if (links > 0 && random.Range(0, 2) == 0) {
                    cell.Neighbours.erase(cell.Neighbours.begin() + random.Range(0, links));
                } else {
                    cell.Neighbours.emplace_back(RandomCell(random));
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
