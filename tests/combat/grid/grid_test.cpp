/*
 * Checks the battle grid's rules on small rooms drawn as text: paths, ranges, shapes, outlines,
 * the open list behind the searches, and who occupies a cell. Most tests draw a room, take cells
 * by their two digits and compare the names of what the grid returns, so that an expected result
 * reads like a route. Two tests go further and compare whole sets of searches, one batch against
 * single searches and one against a reference search at each frame of a battle. The open list is
 * tested alone, with small nodes of its own.
 */
#include "combat/grid/array_queue.h"
#include "combat/grid/grid_outlines.h"
#include "combat/grid/range_data.h"
#include "combat/grid/reference_search.h"
#include "engine/base/text.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;
using ArenaGrid::RangeData;
using ArenaGrid::Unlimited;
using Engine::Vec2i;

/// Cells are written as two digits, x and y; a drawing's bottom left is 11, and rows are parted by "/".
class ArenaGridRules : public Testing::BattleFixture {
protected:
    void Draw(const std::string& rows) {
        // A test may draw many rooms, and the battle of the previous one has to go first. Cells
        // and figures must be fetched again after each drawing.
        if (Simulator) UnloadBattle();
        // The rows become a YAML block, so each one needs the two-space indent that ReplaceAll
        // puts after the line break. The last row is y = 1.
        LoadRoom("Legend: {e: Test/Dummy, O: {Use: Combat/LargeEnemy, With: {Record: Test/Dummy}}}\nMap: |\n  " +
                 Engine::ReplaceAll(rows, "/", "\n  "));
    }

    // One digit for each coordinate, so this reaches up to 99. A 0 names the dead zone around the
    // room: 10 is the cell below 11.
    KorvexGridCell& At(int digits) const { return Cell(digits / 10, digits % 10); }

    static std::string Name(const KorvexGridCell& cell) {
        return fmt::format("{}{}", cell.Coordinates.x, cell.Coordinates.y);
    }
    static std::string Name(const Engine::Ref<KorvexGridCell>& cell) { return Name(*cell); }
    // Takes null as well, so a failed lookup shows up as "none" in a comparison.
    static std::string Name(const KorvexGridCell* cell) { return cell ? Name(*cell) : "none"; }
    static std::string Name(const RangeCell& cell) { return Name(cell.Cell); }
    static std::string Name(const std::shared_ptr<EntityPathPair>& pair) {
        return fmt::format("{}:{}", Name(pair->Entity->CurrentCell), pair->StepCost);
    }

    template <class List>
    static std::string Names(const List& list) {
        // Keeps the list's order, so comparing names also checks the order in which the grid
        // returned them.
        std::vector<std::string> names;
        for (const auto& item : list) names.push_back(Name(item));
        return Engine::Join(names, " ");
    }

    std::shared_ptr<RangeData> Shape(const std::string& fields) {
        // The counter gives each shape its own address, so a test can define several and load each
        // by name.
        const std::string address = fmt::format("Test/Shape{}", Shapes_++);
        Define(fmt::format("{}: !RangeData {{{}}}", address, fields));
        return Engine::Assets().Get<RangeData>(address);
    }

private:
    int Shapes_ = 0;
};

using enum GridEntityCategory;

TEST_F(ArenaGridRules, CheapestPaths) {
    const struct {
        const char* Why;
        const char* Map;
        int Goal;
        const char* Path;
        // Counts steps, while the route is chosen by cost. In "..../1^.." the cheap way to 41 goes
        // round the hazard in 5 steps and a budget of 4 refuses it; the 3 steps across the hazard
        // would fit, but the search does not turn to them.
        int Budget = Unlimited;
        // The goal is then a cell to get next to. In "../1e" the cells beside 21 are 11 and 22,
        // and 11 is taken by the hero itself, so the path ends on 22.
        bool Beside = false;
    } cases[] = {
        {"straight", "1..", 31, "21 31"},
        {"ties go to the lowest slot", "../1.", 22, "21 22"},
        {"round a wall", ".../1#.", 31, "12 22 32 31"},
        {"round a hazard", ".../1^.", 31, "12 22 32 31"},
        {"through a hazard that cannot be avoided", "1^.", 31, "21 31"},
        {"not through the dead zone", "1#..", 41, "no"},
        {"not through an enemy", "1e..", 41, "no"},
        {"not to itself", "1.", 11, "no"},
        {"not into the dead zone", "1.", 10, "no"},
        {"not onto an enemy", "1.e", 31, "no"},
        {"exactly the budget", "1...", 41, "21 31 41", 3},
        {"rough ground takes two steps", "1~..", 41, "no", 3},
        {"the budget cuts the cheap way, and the dear short one is not tried", "..../1^..", 41, "no", 4},
        {"beside an enemy", "1..e", 41, "21 31", Unlimited, true},
        {"an occupied cell is no place to stop, even one's own", "../1e", 21, "12 22", Unlimited, true},
    };
    const auto beside = Engine::Assets().Get<RangeData>("Ranges/Adjacent");
    for (const auto& test : cases) {
        Draw(test.Map);
        CellPath path;
        const bool found =
            Grid().GetCheapestPath(path, *Hero().CurrentCell, At(test.Goal), nullptr, BlocksPlayerMovement, Exclusive,
                                   {}, test.Beside ? beside.get() : nullptr, test.Budget);
        EXPECT_EQ(found ? Names(path) : "no", test.Path) << test.Why;
    }

    // Searches that reach nothing can be logged, for whoever tunes the behaviours.
    Draw("1#.");
    Grid().LogFailedSearches = true;
    CellPath path;
    EXPECT_FALSE(Grid().GetCheapestPath(path, *Hero().CurrentCell, At(31), nullptr, BlocksPlayerMovement, Exclusive));
    Grid().LogFailedSearches = false;
    EXPECT_EQ(std::ranges::count(Logged(), "null destination"), 1);
}

// A range's cells are all weighed in one search; each must get the very path that a search towards it alone finds,
// since that path is where a figure walks and what the behaviours choose by.
TEST_F(ArenaGridRules, ASearchTowardsEveryCellOfARangeFindsWhatEachCellsOwnSearchFinds) {
    const struct {
        const char* Map;
        GridEntityCategory Blocking;
        GridEntityCategory TerminusBlocking;
        int Budget = Unlimited;
        // Negative means no limit, so the graph is then the whole floor.
        int Reach = -1;
    } cases[] = {
        // Ties everywhere, and rough ground, hazards, walls and bodies to go round or into.
        {"...~.e/.^..../.#.e../..~^../e..#../.1....", BlocksPlayerMovement, Exclusive},
        // A body can be a goal that is reached but leads nowhere.
        {"...~.e/.^..../.#.e../..~^../e..#../.1....", BlocksPlayerMovement, None},
        {"..e.../.e^.~./~...#./.1e...", BlocksPlayerMovement, None, 4},
        {".^.^./^.^.^/.^1^./^.^.^", None, Exclusive, 3},
        // Paths that keep to a ring round the origin, and a goal beyond it.
        {"....../.~#.../..1e../.^..../......", BlocksPlayerMovement, None, Unlimited, 2},
    };
    for (const auto& [map, blocking, terminusBlocking, budget, reach] : cases) {
        Draw(map);
        KorvexGridCell& origin = *Hero().CurrentCell;
        std::vector<KorvexGridCell*> graph;
        for (const RangeCell& cell : Grid().GetCellsWithinRange(origin, reach, true)) graph.push_back(cell.Cell);
        std::vector<KorvexGridCell*> goals;
        for (const Engine::Ref<KorvexGridCell>& cell : Grid().Cells()) goals.push_back(cell.Get());
        if (reach >= 0) goals = graph;

        std::vector<std::string> alone;
        for (KorvexGridCell* goal : goals) {
            CellPath path;
            // A search from a cell to itself finds no path, whereas the batch lists the origin
            // with itself as its path, so this entry is written by hand.
            if (goal == &origin) {
                alone.push_back(Name(goal));
            } else if (Grid().GetCheapestPath(path, origin, *goal, &graph, blocking, terminusBlocking, {}, nullptr,
                                              budget)) {
                // A path that is found but empty is written as the goal alone, to match the batch,
                // which gives such a goal a path of one cell.
                alone.push_back(path.empty() ? Name(goal) : Names(path));
            }
        }
        std::vector<std::string> together;
        for (const auto& pair :
             Grid().FilterCellsByReachable(graph, goals, origin, blocking, terminusBlocking, {}, nullptr, budget)) {
            together.push_back(Names(pair.Path));
        }
        // Goals out of reach are missing from both lists and the rest keep the order of goals, so
        // this compares the order as well as the routes.
        EXPECT_EQ(together, alone) << map;
        // Two empty lists would also be equal; this makes sure that there was something to
        // compare.
        EXPECT_GT(alone.size(), 3u) << map;
    }

    // A goal off the graph can still be stepped onto from it.
    Draw("...../.1...");
    KorvexGridCell& origin = *Hero().CurrentCell;
    // The hero is on 21, and 41 can be entered only from 31, the last cell of this graph.
    std::vector<KorvexGridCell*> graph{&origin, &At(31)};
    const auto offGraph = Grid().FilterCellsByReachable(graph, {&At(31), &At(41)}, origin, None, None);
    ASSERT_EQ(offGraph.size(), 2u);
    EXPECT_EQ(Names(offGraph[1].Path), "31 41");
}

TEST_F(ArenaGridRules, ALargeMoverGoesOnlyWhereAllOfItFits) {
    // The body is 2 by 2 with its anchor at the top left, and a goal counts as reached once a part
    // of the body covers it. With the anchor on 32 the body covers 42, so the first path stops
    // there. Cell 21 is covered from the start, which gives a path that is found but empty. In the
    // last room the wall at 33 forces the body down a row before it can go right.
    const struct {
        const char* Map;
        int Goal;
        const char* Path;
    } cases[] = {
        {"O+..1/++...", 42, "22 32"},
        {"O+..1/++...", 21, ""},
        {"O+...1/++#...", 52, "no"},
        {"O+#..1/++..../......", 52, "12 22 32 42"},
    };
    for (const auto& [map, goal, expected] : cases) {
        Draw(map);
        CellPath path;
        const bool found = Grid().GetCheapestPath(path, *Enemy().CurrentCell, At(goal), nullptr, BlocksEnemyMovement,
                                                  Exclusive, Enemy().ChildOffsets);
        EXPECT_EQ(found ? Names(path) : "no", expected) << map;
    }
}

TEST_F(ArenaGridRules, LookupsNeverWrapAndRoundHalfToEven) {
    Draw(".../1..");
    // The 3 by 2 room has a dead zone one cell wide around it, making 5 by 4 cells: index 4 + 3 *
    // 5 = 19 is the last one, and 20 is out of range.
    EXPECT_EQ(Grid().GetGridCell(4, 3)->Index, 19);
    // Taken as a plain index, 5 would be the cell at (0, 1); a column outside the grid gives null
    // instead.
    EXPECT_EQ(Grid().GetGridCell(5, 0), nullptr);
    EXPECT_EQ(Grid().GetGridCell(-1, 1), nullptr);
    EXPECT_EQ(Grid().GetGridCell(20), nullptr);
    // Cells are 2 units wide and the height is ignored: -1 / 2 = -0.5 rounds to 0 and 3 / 2 = 1.5
    // rounds to 2, both to the even number.
    EXPECT_EQ(Name(Grid().GetGridCell(Engine::Vec3(-1, 9, 3))), "02");
    EXPECT_EQ(Grid().GetGridIndexFromWorldPosition({-2, 0, 0}), -1);
    // The offset is turned with the facing, so two ahead while facing right leads from 21 to 41.
    EXPECT_EQ(Name(Grid().GetGridCellRelative(At(21), {0, 2}, {}, {1, 0})), "41");
    // The first offset leads to column 5, outside the grid, and is dropped. The second gives (4,
    // 2), index 4 + 2 * 5 = 14.
    EXPECT_THAT(Grid().GetChildGridIndices(At(41), std::vector<Vec2i>{{1, 0}, {0, 1}}), testing::ElementsAre(14));
    EXPECT_EQ(Grid().GetGridWorldCenter(), Engine::Vec3(4, 0, 4));
}

TEST_F(ArenaGridRules, ShapesTurnWithTheFacing) {
    Draw("...../...../...../...../1....");
    // The centre is @ and the drawing faces up, so from 33 it covers 34, 35 and 45. Facing right,
    // an offset (x, y) becomes (y, -x): 45, which is (1, 2) away, turns into 52.
    const auto hook = Shape(R"(Shape: "xx\no.\n@.")");
    // A centre of size 2 turns as a block, so the cells stay outside the body: facing right from
    // 33 they are 53 and 52, beyond the body's second column.
    const auto large = Shape("CenterSize: 2, GridCellPositions: [[0, 1], [1, 1]]");
    // Absolute positions ignore both the origin and the facing, and (9, 9) is dropped because it
    // is off the grid.
    const auto fixed = Shape("AbsolutePositions: true, GridCellPositions: [[1, 2], [9, 9]]");
    const struct {
        const RangeData* Shape;
        Vec2i Forward;
        const char* Cells;
        // Leaves out the cell drawn as "o", here 34. That case also shows that a facing of zero is
        // treated as facing up.
        bool ExcludeCellOnly = false;
    } cases[] = {
        {hook.get(), {0, 1}, "34 35 45"},    {hook.get(), {1, 0}, "43 53 52"},
        {hook.get(), {0, -1}, "32 31 21"},   {hook.get(), {-1, 0}, "23 13 14"},
        {hook.get(), {0, 0}, "35 45", true}, {large.get(), {0, 1}, "34 44"},
        {large.get(), {1, 0}, "53 52"},      {large.get(), {0, -1}, "41 31"},
        {fixed.get(), {1, 0}, "12"},         {nullptr, {0, 1}, ""},
    };
    for (const auto& [shape, forward, cells, excludeCellOnly] : cases) {
        EXPECT_EQ(Names(Grid().GetCellsFromRangeData(At(33), forward, shape, excludeCellOnly)), cells);
    }

    EXPECT_TRUE(Grid().TestCellForRangePlacement(At(33), hook.get(), {0, 1}, Exclusive, false));
    EXPECT_FALSE(Grid().TestCellForRangePlacement(At(34), hook.get(), {0, 1}, Exclusive, false)) << "the dead zone";
    EXPECT_FALSE(Grid().TestCellForRangePlacement(At(11), hook.get(), {0, 1}, Exclusive, false)) << "its own cell";
    EXPECT_FALSE(Grid().TestCellForRangePlacement(At(23), hook.get(), {0, -1}, Exclusive, false)) << "the hero";
    // The hook reaches one cell right and two up, so it fits for x from 1 to 4 and y from 1 to 3.
    // That is 12 cells, less 11 where the hero stands.
    EXPECT_EQ(Grid().GetValidCellsForRangePlacement(hook.get(), {0, 1}, Exclusive, false).size(), 11);
}

TEST_F(ArenaGridRules, RingsAndLines) {
    Draw("...../...../...../...../1....");
    // The cells come ring by ring: the origin, the 4 that are one step away, then the 8 that are
    // two steps away.
    EXPECT_EQ(Names(Grid().GetCellsWithinRange(At(33), 2, true)), "33 23 43 32 34 13 53 22 44 31 35 24 42");
    // A range of 0 without the origin still lists the neighbours, and here that takes in 10 and 01
    // from the dead zone.
    EXPECT_EQ(Names(Grid().GetCellsWithinRange(At(11), 0, false)), "21 12 10 01") << "the neighbours come last";
    // A negative range covers the floor without the dead zone: 25 cells less the origin.
    EXPECT_EQ(Grid().GetCellsWithinRange(At(33), -1, false).size(), 24);
    // Both ends are left out, and the cells come in ascending order whichever end is named first.
    // Cells that share neither a row nor a column have nothing between them.
    for (const auto& [from, to, between] : {std::tuple(21, 25, "22 23 24"),
                                            {25, 21, "22 23 24"},
                                            {53, 23, "33 43"},
                                            {21, 22, ""},
                                            {11, 32, ""},
                                            {11, 11, ""}}) {
        EXPECT_EQ(Names(Grid().CellsBetween(At(from), At(to))), between);
    }
}

TEST_F(ArenaGridRules, EntitiesInReach) {
    Draw("e^1...e");
    KorvexGridCell* origin = Hero().OccupiedCell();
    // The enemies are 2 and 4 cells away from the hero on 31, so a range of 3 takes in the first
    // alone.
    EXPECT_EQ(Grid().GetEntitiesWithinRange(origin, 3, GridEntityCategory::Enemy),
              std::vector<KorvexEntityBase*>{&Enemy(0)});
    // Cells 41 and 51 are 1 and 2 steps away. Cell 61 is past the limit of 2, and 21 is left out
    // as a hazard.
    EXPECT_EQ(
        Names(Grid().GetEntityPathsWithinRange(origin, 9, 2, GridCell, HazardTile, BlocksPlayerMovement, Exclusive)),
        "41:1 51:2");
    // The two calls choose differently: the enemy on 11 is nearer by cells, but the way to it
    // crosses the hazard, so by weight the one on 71 wins with its 4 clear steps.
    EXPECT_EQ(Grid().GetClosestReachableEntity(origin, GridEntityCategory::Enemy, None, None, None), &Enemy(0))
        << "by cells";
    EXPECT_EQ(Name(Grid().GetClosestReachableEntityPath(origin, GridEntityCategory::Enemy, None, None, None)), "71:4")
        << "by weight";

    Draw("e#1.e");
    const auto line = Shape("Shape: x x @ o x");
    const auto gap = Shape("Shape: x . @ . x");
    const auto anywhere = Shape("AbsolutePositions: true, GridCellPositions: [[1, 1]]");
    const auto targets = [&](const RangeData& shape) {
        return Names(Grid().GetEntityPathsFromRangeDataSingleCell(
            Hero().OccupiedCell(), {0, 1}, &shape, GridEntityCategory::Enemy, None, BlocksPlayerRanged, None));
    };
    EXPECT_EQ(targets(*line), "51:2") << "the wall is in the way of the other";
    EXPECT_EQ(targets(*gap), "") << "a shot travels only through the shape";
    // An absolute cell is not travelled to: 11 is returned at cost 0 although the wall at 21
    // stands between.
    EXPECT_EQ(targets(*anywhere), "11:0");
}

TEST_F(ArenaGridRules, OutlinesHaveIslandsAndHoles) {
    Draw("...../...../1....");
    std::vector<KorvexGridCell*> cells;
    // A ring of eight cells round 22, and 52 standing apart from it.
    for (const int cell : {11, 21, 31, 12, 32, 13, 23, 33, 52}) cells.push_back(&At(cell));
    const auto outlines = GridUtilities::GenerateCellSetOutlines(cells);
    ASSERT_EQ(outlines.size(), 3);
    // Corners in a straight run are not merged: each side of the ring is three cells long and
    // gives three vertices, 12 in all.
    EXPECT_EQ(outlines[0].Vertices.size(), 12);
    EXPECT_THAT((std::array{outlines[0].IsHole, outlines[1].IsHole, outlines[2].IsHole}),
                testing::ElementsAre(false, true, false));
    using Engine::Vec3;
    // Cell 52 is centred on (10, 4) and reaches one unit each way. The corners run clockwise from
    // the top left as seen from above, lifted slightly off the floor.
    EXPECT_THAT(outlines[2].Vertices,
                testing::ElementsAre(Vec3(9, 0.01f, 5), Vec3(11, 0.01f, 5), Vec3(11, 0.01f, 3), Vec3(9, 0.01f, 3)));
}

TEST_F(ArenaGridRules, TheOpenListFillsHolesFirstAndBreaksTiesByTheLowestSlot) {
    struct Node {
        int GridIndex() const { return Index; }
        int Index;
        int CostToVisit;
    };
    std::array<Node, 5> nodes{{{0, 3}, {1, 1}, {2, 2}, {3, 1}, {4, 0}}};
    ArenaGrid::ArrayQueue<Node, ArenaGrid::GridCellPathingWeightComparer> queue(4);
    // The nodes take slots 0 to 3 in this order, so nodes 1 and 3, both at cost 1, are told apart
    // by slots 1 and 3.
    std::vector<Node*> first{&nodes[0], &nodes[1], &nodes[2], &nodes[3]};
    queue.Enqueue(first);
    EXPECT_EQ(queue.GetCheapeast(), &nodes[1]) << "the lower of two equal slots";
    EXPECT_EQ(queue.GetCheapeast(), &nodes[3]);
    // Slots 1 and 3 are free now. Node 4 takes slot 1 and node 1 moves to slot 3, which fills the
    // queue again.
    queue.Enqueue(&nodes[4]);
    queue.Enqueue(&nodes[1]);
    ExpectError("ArrayQueue is full");
    queue.Enqueue(&nodes[3]);
    EXPECT_FALSE(queue.Contains(&nodes[3]));
    // The new cost is written first and the queue told afterwards. This makes nodes 1 and 4 equal
    // at 0, so the slot decides.
    nodes[1].CostToVisit = 0;
    queue.Lowered(&nodes[1]);
    EXPECT_EQ(queue.GetCheapeast(), &nodes[4]) << "the first one in went to the lowest hole, slot 1";
    EXPECT_EQ(queue.GetCheapeast(), &nodes[1]);

    ExpectError("Not enough capacity to load enqueue data set");
    // Five nodes are more than the capacity of 4, and the set is refused as a whole: nodes 0 and 2
    // are still the only ones in the queue.
    queue.Enqueue(std::vector<Node*>(5, &nodes[0]));
    EXPECT_EQ(queue.Count(), 2);
    queue.Reset();
    ExpectError("ArrayQueue is empty");
    EXPECT_EQ(queue.GetCheapeast(), nullptr);
}

TEST_F(ArenaGridRules, AFallenCostLeavesNoOldPlaceToTakeALaterItemOutEarly) {
    struct Node {
        int GridIndex() const { return Index; }
        int Index;
        int CostToVisit;
    };
    std::array<Node, 3> nodes{{{0, 5}, {1, 7}, {2, 9}}};
    ArenaGrid::ArrayQueue<Node, ArenaGrid::GridCellPathingWeightComparer> queue(2);
    queue.Enqueue(&nodes[0]);
    queue.Enqueue(&nodes[1]);
    nodes[0].CostToVisit = 1;
    queue.Lowered(&nodes[0]);
    EXPECT_EQ(queue.GetCheapeast(), &nodes[0]);
    // Slot 0 is taken again, by a dearer item than the cost that it held before it fell.
    queue.Enqueue(&nodes[2]);
    // Were the old cost of 5 still on record for slot 0, node 2 would come out on the strength of
    // it, ahead of node 1 at 7, although its own cost is 9.
    EXPECT_EQ(queue.GetCheapeast(), &nodes[1]);
    EXPECT_EQ(queue.GetCheapeast(), &nodes[2]);
    EXPECT_TRUE(queue.Empty());
}

TEST_F(ArenaGridRules, TheOpenListFindsItsLowestHoleAcrossAWideRowOfSlots) {
    struct Node {
        int GridIndex() const { return Index; }
        int Index;
        int CostToVisit;
    };
    // More slots than one word of holes, and than one word of words, holds.
    constexpr int Slots = 64 * 64 + 100;
    // Three nodes more than there are slots, kept back to fill the holes later.
    std::vector<Node> nodes(Slots + 3);
    for (int index = 0; index < std::ssize(nodes); ++index) nodes[index] = {index, 10};
    // Spread so that the search has to cross words: 70 and 200 lie in different words of 64 slots,
    // and 4150 lies beyond the first 64 * 64.
    for (const int cheap : {4150, 70, 200}) nodes[cheap].CostToVisit = 1;
    ArenaGrid::ArrayQueue<Node, ArenaGrid::GridCellPathingWeightComparer> queue(Slots);
    for (int index = 0; index < Slots; ++index) queue.Enqueue(&nodes[index]);
    EXPECT_EQ(queue.GetCheapeast(), &nodes[70]);
    EXPECT_EQ(queue.GetCheapeast(), &nodes[200]);
    EXPECT_EQ(queue.GetCheapeast(), &nodes[4150]);

    // The newcomers go to the holes, lowest first, and then win their ties by those slots.
    for (int extra = Slots; extra < Slots + 3; ++extra) queue.Enqueue(&nodes[extra]);
    ExpectError("ArrayQueue is full");
    queue.Enqueue(&nodes[0]);
    // Lowered in a mixed order on purpose: all six end at cost 1, so only their slots can explain
    // the order in which they come out.
    for (Node* node : {&nodes[Slots + 2], &nodes[Slots], &nodes[2], &nodes[Slots + 1], &nodes[0], &nodes[1]}) {
        node->CostToVisit = 1;
        queue.Lowered(node);
    }
    EXPECT_EQ(queue.GetCheapeast(), &nodes[0]);
    EXPECT_EQ(queue.GetCheapeast(), &nodes[1]);
    EXPECT_EQ(queue.GetCheapeast(), &nodes[2]);
    EXPECT_EQ(queue.GetCheapeast(), &nodes[Slots]) << "in slot 70";
    EXPECT_EQ(queue.GetCheapeast(), &nodes[Slots + 1]) << "in slot 200";
    EXPECT_EQ(queue.GetCheapeast(), &nodes[Slots + 2]) << "in slot 4150";
}

// The battle changes its cells through their setters as it goes: tiles and scenery set their costs as the room is laid
// out, a pair of teleports rewires the cells round their pads, a reinforcement reserves its cell a round ahead and then
// takes it, and figures walk, strike and die. At every frame the paths from each figure's cell must be those of the
// reference search, which reads the cells as they stand.
TEST_F(ArenaGridRules, EveryFrameSearchesTheRoomAsTheBattleHasLeftIt) {
    // Column 4 is wall from top to bottom, so a path between the left and the right side has to
    // use the teleports on 32 and 52.
    LoadRoom(R"(
Legend: {f: Test/Fighter, r: , T: Combat/Teleport}
Teleports: T
Reinforcements: [{Enemy: Test/Fighter, Round: 2, At: r}]
Map: |
  . ~ . # . f r
  1 ^ T # T ~ .
  2 . . # . . f
)",
             {"Test/Fighter", "Test/Fighter"});
    const auto beside = Engine::Assets().Get<RangeData>("Ranges/Adjacent");
    const struct {
        GridEntityCategory Blocking;
        const RangeData* Adjacency;
    } searches[] = {{BlocksPlayerMovement, nullptr}, {BlocksEnemyMovement, beside.get()}};
    int compared = 0;
    int teleported = 0;
    int reservedFrames = 0;
    PlayToEnd([&] {
        // The tile itself is the one occupant, so a match with Exclusive at that moment comes from
        // the reservation and not from a figure.
        reservedFrames += Meets(At(73).CurrentCategories(), Exclusive) && At(73).OccupyingEntities.size() == 1;
        for (const Engine::Ref<KorvexGridCell>& origin : Grid().Cells()) {
            // Only cells with a combatant serve as origins, as that is where the battle's own
            // searches would start.
            if (!Meets(origin->CurrentCategories(), GridEntityCategory::Combatant)) continue;
            for (const Engine::Ref<KorvexGridCell>& goal : Grid().Cells()) {
                for (const auto& [blocking, adjacency] : searches) {
                    CellPath expected;
                    const bool found =
                        Testing::ReferenceSearch(Grid(), *origin, *goal, blocking, Exclusive, {}, adjacency, Unlimited)
                            .Run(expected, nullptr);
                    CellPath path;
                    // A failing ASSERT returns from this lambda alone, so the rest of the frame is
                    // skipped while the battle plays on.
                    ASSERT_EQ(Grid().GetCheapestPath(path, *origin, *goal, nullptr, blocking, Exclusive, {}, adjacency),
                              found)
                        << Name(origin) << " to " << Name(goal);
                    ASSERT_EQ(Names(path), Names(expected)) << Name(origin) << " to " << Name(goal);
                    ++compared;
                    // Counts a path that starts left of the wall and has a step to the right of
                    // it.
                    teleported +=
                        std::ranges::any_of(path, [](const auto& step) { return step->Coordinates.x >= 5; }) &&
                        origin->Coordinates.x <= 3;
                }
            }
        }
    });
    // These three counts guard against a run in which the teleports, the reservation or the
    // comparisons never came up.
    EXPECT_GT(teleported, 0) << "some paths cross by the teleports";
    EXPECT_GT(reservedFrames, 0) << "the reinforcement's cell is held for it before it arrives";
    EXPECT_GT(compared, 1000);
}

TEST_F(ArenaGridRules, ACellKnowsItsSidesAndWhoStandsOnIt) {
    Draw("..e/1..");
    KorvexGridCell& cell = At(22);
    using Engine::Vec2;
    // Clockwise from the top left, so the right edge runs downwards, from (5, 5) to (5, 3).
    EXPECT_THAT(cell.Vertices, testing::ElementsAre(Vec2(3, 5), Vec2(5, 5), Vec2(5, 3), Vec2(3, 3)));
    EXPECT_EQ(cell.Edge(Direction::Right).Start, Vec2(5, 5));
    EXPECT_EQ(cell.Edge(Direction::Right).End, Vec2(5, 3));

    // Taken while the tile is alone on the cell, to compare with once the hero has come and gone.
    const GridEntityCategory floor = cell.CurrentCategories();
    KorvexGridCell& home = *Hero().CurrentCell;
    cell.Occupy(Hero(), false, true);
    cell.Occupy(Hero(), false, true);
    EXPECT_EQ(cell.OccupyingEntities.size(), 2) << "the tile and the hero, once";
    EXPECT_EQ(Hero().CurrentCell, &home) << "a simulated step moves only the simulated cell";
    EXPECT_EQ(Hero().SimulatedCell, &cell);
    EXPECT_EQ(cell.CurrentCategories(), floor | Hero().GridCategories);
    EXPECT_EQ(cell.GetOccupyingEntityByCategory(None), nullptr);
    EXPECT_EQ(cell.GetOccupyingEntityByCategory<Combatant>(Player), &Hero());
    EXPECT_EQ(cell.GetOccupyingEntityByCategory<Combatant>(GridCell), nullptr) << "the first match is the tile";

    // A simulated departure names the next cell and updates SimulatedCell at once, although an
    // enemy stands on 32.
    cell.Vacate(Hero(), &At(32), false, true);
    EXPECT_EQ(cell.CurrentCategories(), floor);
    EXPECT_EQ(Hero().SimulatedCell, &At(32));

    // Someone who is not on the cell leaves the occupants alone, but is still sent on.
    At(21).Vacate(Enemy(), &At(31), false, false);
    EXPECT_EQ(Enemy().NextCell, &At(31));
    // The last cell is where the enemy really stands, not 21, the cell that it was asked to leave.
    EXPECT_EQ(Enemy().LastCell, &At(32));
    EXPECT_EQ(Enemy().CurrentCell, &At(32));
    EXPECT_EQ(At(21).OccupyingEntities.size(), 1);
}

TEST_F(ArenaGridRules, DirectionsAndFilters) {
    using namespace GridUtilities;
    // The longer axis wins and is cut to one; a tie goes to x.
    EXPECT_EQ(Normalise(Vec2i(3, -3)), Vec2i(1, 0));
    EXPECT_EQ(Normalise(Vec2i(-2, 5)), Vec2i(0, 1));
    // Takes x and z, leaves out the height and rounds halves to the even number: 2.5 to 2 and -1.5
    // to -2.
    EXPECT_EQ(ToVector2Int({2.5f, 7, -1.5f}), Vec2i(2, -2));
    EXPECT_EQ(ToVector2Int(VectorToQuaternion({1, 0}) * Engine::Axis::Forward), Vec2i(1, 0));
    // The second vector is the facing: for someone facing down, the way to +x is on the left.
    EXPECT_EQ(VectorToDirection({1, 0}, {0, -1}), Direction::Left);
    EXPECT_EQ(VectorToDirection({0, 1}, {-1, 0}), Direction::Right);
    EXPECT_EQ(VectorToDirection({2, 0}), Direction::Up);

    Draw("..e/1~.");
    // The plain difference between 11 and 32, not cut to a single step as a facing is.
    EXPECT_EQ(DirectionToVector(Direction::SourceToDestination, &Hero(), &Enemy()), Vec2i(2, 1));
    EXPECT_EQ(DirectionToVector(Direction::PreviousToCurrentCell, &Hero(), nullptr), GridUp) << "it has not moved yet";
    FaceEntity(&Enemy(), &Hero());
    // The hero is (-2, -1) away, and the longer axis gives the facing.
    EXPECT_EQ(Enemy().Forward, Vec2i(-1, 0));
    // The relative category is kept and the absolute one added to it. Both lines add Enemy, as the
    // hero's opponents and the enemy's allies are the same side.
    EXPECT_EQ(UpdateOpponentAllyFilter(Opponent, Hero()), Opponent | GridEntityCategory::Enemy);
    EXPECT_EQ(UpdateOpponentAllyFilter(Ally, Enemy()), Ally | GridEntityCategory::Enemy);

    const CellPath path{At(21), At(31)};
    // The rough cell 21 costs 2 and 31 costs 1. The number limits how many cells are summed; a
    // negative one, or one past the end, takes the whole path.
    EXPECT_THAT((std::array{PathCost(path, -1), PathCost(path, 0), PathCost(path, 1), PathCost(path, 9)}),
                testing::ElementsAre(3, 0, 2, 3));
}

}  // namespace
