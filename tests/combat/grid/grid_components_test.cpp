/*
 * Checks the grid library's own cells, entities, populator and path search on a hand-built 3 by 3
 * grid, with no battle around them. The fixture builds the cells, links each to its neighbours and
 * then hands them to the grid; the tests occupy cells and search between them. A search leaves its
 * results on the cells, so within a test the order of searches matters.
 */
#include "combat/grid/grid_components.h"
#include "support/game_fixture.h"

namespace {

using namespace ArenaGrid;
using Engine::Vec2i;

/// A grid of 3 by 3 of the library's own cells, four-way connected, and two entities.
class MinimalGrid : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // This address is what the populator's test loads; the searches use Grid, which is created
        // directly.
        Define("Test/MinimalGrid: !GridSystem {}");
        Await(Engine::Scenes().LoadSceneAsync("Empty"));
        Root = &Build("{}");
        // Rows go on the outside so that a cell's place in Cells equals its Index, x + y * 3:
        // Cells[4] is the centre and Cells[7] is at (1, 2).
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                Cells.emplace_back(
                    Build(fmt::format("GridCellComponent: {{Index: {}, Coordinates: [{}, {}]}}", x + y * 3, x, y), Root)
                        .GetComponent<GridCellComponent>());
            }
        }
        // A second pass, since a cell can be linked only to cells that exist already. A corner
        // ends up with two neighbours, an edge cell with three and the centre with four.
        for (const Engine::Ref<GridCellComponent>& cell : Cells) {
            std::vector<Engine::Ref<GridCellComponent>> sides;
            for (const Vec2i& step : {Vec2i(0, 1), Vec2i(0, -1), Vec2i(1, 0), Vec2i(-1, 0)}) {
                const Vec2i next = cell->Coordinates + step;
                // The bounds are tested on x and y before the index is formed. Otherwise a step
                // right from (2, 0) would give index 3, which is the cell at (0, 1).
                if (next.x >= 0 && next.x < 3 && next.y >= 0 && next.y < 3) sides.push_back(Cells[next.x + next.y * 3]);
            }
            cell->SetNeighbours(std::move(sides));
        }
        Grid->Populate(Cells, 3, 3, *Root);
    }

    GridEntityComponent& Entity(const std::string& fields) {
        return *Build("GridEntityComponent: {" + fields + "}").GetComponent<GridEntityComponent>();
    }

    std::shared_ptr<GridSystem> Grid = std::make_shared<GridSystem>();
    Engine::SceneObject* Root = nullptr;
    std::vector<Engine::Ref<GridCellComponent>> Cells;
};

TEST_F(MinimalGrid, CellsTakeOnlySimulatedEntitiesOnceAndCarryTheirCategories) {
    GridEntityComponent& player = Entity("InSimulation: true, GridEntityCategories: Player");
    GridEntityComponent& prop = Entity("InSimulation: true, GridEntityCategories: Static");
    GridEntityComponent& ghost = Entity("GridEntityCategories: Enemy");
    GridCellComponent& cell = *Cells[4];
    cell.Occupy(player, true, false);
    cell.Occupy(player, true, false);
    cell.Occupy(prop, false, false);
    cell.Occupy(ghost, true, true);
    // The second entry of the player adds nothing, and the ghost is turned away because it is not
    // in the simulation, which leaves the player and the prop.
    EXPECT_EQ(cell.OccupyingEntities.size(), 2U);
    EXPECT_EQ(cell.OccupyingCategories(), GridEntityCategory::Player | GridEntityCategory::Static);
    cell.Vacate(player, nullptr, true, false);
    // The categories follow whoever remains: the player's goes with it and the prop's stays.
    EXPECT_EQ(cell.OccupyingCategories(), GridEntityCategory::Static);
    cell.ResetCell(*Root);
    EXPECT_TRUE(cell.OccupyingEntities.empty());
    EXPECT_EQ(cell.OccupyingCategories(), GridEntityCategory::None);
}

// The grid's searches run over the minimal cells as over the battle's: around a blocked centre the corner is four
// steps away.
TEST_F(MinimalGrid, PathsGoAroundABlockingOccupant) {
    GridEntityComponent& wall = Entity("InSimulation: true, GridEntityCategories: BlocksAllMovement");
    Cells[4]->Occupy(wall, false, false);
    Cells[1]->Occupy(wall, false, false);
    CellPath<GridCellComponent> path;
    // With 1 and 4 blocked, the one way out of cell 0 is through 3. The path leaves out its origin
    // and ends with the goal.
    ASSERT_TRUE(Grid->GetCheapestPath(path, *Cells[0], *Cells[7], nullptr, GridEntityCategory::BlocksPlayerMovement,
                                      GridEntityCategory::None));
    std::vector<int> indices;
    for (const auto& cell : path) indices.push_back(cell->Index);
    EXPECT_THAT(indices, testing::ElementsAre(3, 6, 7));
}

TEST_F(MinimalGrid, ResettingASearchKeepsTheStepsAndTheWayToTheDestination) {
    GridCellComponent& cell = *Cells[2];
    cell.Searched = true;
    cell.CostToVisit = 5;
    cell.StepsToVisit = 3;
    cell.ClosestToOrigin = Cells[1].Get();
    cell.ClosestToDestination = Cells[5].Get();
    cell.ResetSearch();
    EXPECT_FALSE(cell.Searched);
    EXPECT_EQ(cell.CostToVisit, Unlimited);
    EXPECT_EQ(cell.ClosestToOrigin, nullptr);
    // These two survive the reset, so what is read from them afterwards still belongs to the
    // previous search.
    EXPECT_EQ(cell.StepsToVisit, 3);
    EXPECT_EQ(cell.ClosestToDestination, Cells[5].Get());
}

// The library's cell keeps its steps through a reset, so it carries each search's state, and the next search from it
// counts its budget from the steps that the last one left there.
TEST_F(MinimalGrid, CellsCarryTheSearchAndTheirStepsIntoTheNext) {
    CellPath<GridCellComponent> path;
    ASSERT_TRUE(
        Grid->GetCheapestPath(path, *Cells[0], *Cells[2], nullptr, GridEntityCategory::None, GridEntityCategory::None));
    EXPECT_EQ(Cells[2]->StepsToVisit, 2);
    EXPECT_EQ(Cells[2]->ClosestToOrigin, Cells[1].Get());
    EXPECT_TRUE(Cells[1]->Searched);
    EXPECT_EQ(Cells[1]->ClosestToDestination, Cells[2].Get());

    // Cell 2 still holds 2 steps from the search above, and cell 0 lies two steps further. It is
    // therefore reached at 4, which a budget of 3 refuses and a budget of 4 allows.
    EXPECT_FALSE(Grid->GetCheapestPath(path, *Cells[2], *Cells[0], nullptr, GridEntityCategory::None,
                                       GridEntityCategory::None, {}, nullptr, 3));
    ASSERT_TRUE(Grid->GetCheapestPath(path, *Cells[2], *Cells[0], nullptr, GridEntityCategory::None,
                                      GridEntityCategory::None, {}, nullptr, 4));
    EXPECT_EQ(Cells[0]->StepsToVisit, 4);
    // Unlike the steps, the cost starts again from 0 at the origin.
    EXPECT_EQ(Cells[2]->CostToVisit, 0);
}

TEST_F(MinimalGrid, CellsAreEqualByIndexAndEntitiesRefuseChildOffsets) {
    // The twin shares nothing with the centre cell but its Index, and that alone makes them equal.
    GridCellComponent& twin = *Build("GridCellComponent: {Index: 4}").GetComponent<GridCellComponent>();
    EXPECT_TRUE(GridCellComponent::Equal(&twin, Cells[4].Get()));
    EXPECT_FALSE(GridCellComponent::Equal(&twin, Cells[3].Get()));
    EXPECT_TRUE(GridCellComponent::Equal(nullptr, nullptr));
    EXPECT_FALSE(GridCellComponent::Equal(&twin, nullptr));
    // The hash is the index too, as equal cells must hash alike to work as keys in unordered
    // containers.
    EXPECT_EQ(std::hash<GridCellComponent>()(twin), 4U);
    GridEntityComponent& entity = Entity("");
    EXPECT_THROW(entity.AddChildOffset({1, 0}), std::logic_error);
    EXPECT_THROW(entity.RemoveChild(entity), std::logic_error);
}

TEST_F(MinimalGrid, ThePopulatorFetchesItsGrid) {
    auto& populator =
        *Build("GridSystemPopulator: {ArenaGridSystemRef: Test/MinimalGrid}").GetComponent<GridSystemPopulator>();
    // The width was not given in the definition, so this is the component's default and has
    // nothing to do with the fixture's 3 by 3 cells.
    EXPECT_EQ(populator.GridWidth, 9);
    Await(populator.PopulateAsync());
    EXPECT_TRUE(populator.ArenaGridSystemRef.IsLoaded());
}

}  // namespace
