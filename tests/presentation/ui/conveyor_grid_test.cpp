/*
 * Checks that a scrolling grid shows a long list with a handful of views, moving them from one end
 * to the other as the content scrolls. MakeGrid builds the scene, hands numbers to the populator
 * and initialises the grid; the populator writes each number into a view, and ShownOnScreen reads
 * them back in sibling order. The numbers start at 1000, so a view's number less 1000 is its
 * item's index. Scrolling takes effect on the following frames, so the tests call Step after
 * ScrollTo.
 */
#include "presentation/ui/lists/conveyor_grid.h"
#include "presentation/ui/lists/grid_cell_auto_size.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Presentation;

// Counts its fills and refreshes, so that a test can tell which of the two the grid used.
class NumberView : public ConveyorListItem {
public:
    void Populate(int index) override {
        Index = index;
        ++Populations;
    }
    void Refresh() override { ++Refreshes; }

    // Written by NumberPopulator, not by Populate; -1 means that no item has been put in.
    int Shown = -1;
    int Populations = 0;
    int Refreshes = 0;
};

class NumberPopulator : public ConveyorGridPopulatorT<int> {
public:
    void Populate(ConveyorListItem& item, int index) override {
        const int* number = ItemAt(index);
        // The cast holds because the grid's only item template, Test/Number, carries a NumberView.
        static_cast<NumberView&>(item).Shown = number ? *number : -1;
        item.Populate(index);
    }
};

class Conveyor : public Testing::GameFixture {
protected:
    // The scene text names both types, so they are registered before a test builds anything.
    Conveyor() {
        Types.Add<NumberView>("NumberView");
        Types.Add<NumberPopulator>("NumberPopulator");
    }

    /// A 600 x 1000 view whose lines are 200 apart, 3 to a line.
    ConveyorGrid& MakeGrid(int items, bool initialise = true) {
        Define("Test/Number: {Rect: {Size: 180}, NumberView: {}}");
        Engine::SceneObject& root = Build(R"(
            Rect: {Size: [600, 1000]}
            ScrollRect: {Content: Grid, Movement: Unrestricted, Inertia: false}
            Children:
              Grid:
                Rect: {Anchor: StretchTop}
                NumberPopulator: {}
                ConveyorGrid:
                  {ParentScrollView: .., ListItemTemplate: Test/Number, Populator: Grid, CellSize: 180,
                   Spacing: 20, ConstraintCount: 3, Padding: [0, 0, 0, 0]}
        )");
        Step();
        auto& grid = *root.FindChild("Grid")->GetComponent<ConveyorGrid>();
        std::vector<int> numbers(static_cast<size_t>(items));
        for (int index = 0; index < items; ++index) numbers[static_cast<size_t>(index)] = 1000 + index;
        auto& populator = *root.FindChild("Grid")->GetComponent<NumberPopulator>();
        // The grid is sized from FilteredCount, so the items and the filter start have to be in
        // place before Initialise.
        populator.SetMasterItems(numbers);
        populator.BeginFilter();
        if (initialise) grid.Initialise(populator.FilteredCount());
        return grid;
    }

    // A larger y moves the content up and brings later lines into view; x is left as it is.
    static void ScrollTo(ConveyorGrid& grid, float y) {
        grid.Transform().SetAnchoredPosition({grid.Transform().AnchoredPosition().x, y});
    }

    /// The item index of each active view, in sibling order: the order on screen.
    static std::vector<int> ShownOnScreen(const ConveyorGrid& grid) {
        std::vector<int> shown;
        for (const auto& child : grid.Owner().Children()) {
            if (child->ActiveSelf()) shown.push_back(child->GetComponent<NumberView>()->Shown - 1000);
        }
        return shown;
    }

    // Half open: Range(0, 18) ends with 17.
    static std::vector<int> Range(int from, int to) {
        std::vector<int> range;
        for (int index = from; index < to; ++index) range.push_back(index);
        return range;
    }
};

// The 1000 high view holds 1000 / 200 = 5 lines, and one spare makes 6 lines of 3, or 18 views. A
// hundred items need 34 lines, so the last line that can be at the top is 34 - 5 = 29. The height
// of 34 * 200 = 6800 counts the spacing after the last line too.
TEST_F(Conveyor, KeepsViewsForTheVisibleLinesAndOneMore) {
    ConveyorGrid& grid = MakeGrid(100);
    EXPECT_EQ(grid.ViewPortContraintMax(), 5);
    EXPECT_EQ(grid.MaxConstraintIndex(), 29);
    EXPECT_EQ(grid.OptimizedItemCount(), 18);
    EXPECT_EQ(grid.HighIndex(), 17);
    EXPECT_EQ(grid.Transform().Size().y, 6800);
    EXPECT_EQ(grid.ViewableListItems().size(), 18u);
    Step();
    EXPECT_EQ(ShownOnScreen(grid), Range(0, 18));
}

TEST_F(Conveyor, RecyclesOneLinePerNotificationWithoutMakingViews) {
    ConveyorGrid& grid = MakeGrid(100);
    // A copy of the list, compared again after each scroll: the same views must still be there in
    // the same order, although their order as siblings changes.
    std::vector<Engine::Ref<ConveyorListItem>> views = grid.ViewableListItems();
    Step();

    // A fling of three lines in one frame moves one line, and one on each frame after.
    ScrollTo(grid, 650);
    Step();
    EXPECT_EQ(grid.CurrentConstraintIndex(), 1);
    Step(4);
    EXPECT_EQ(grid.CurrentConstraintIndex(), 3);
    EXPECT_EQ(grid.LowIndex(), 9);
    EXPECT_EQ(grid.Padding.Top, 600);
    EXPECT_EQ(ShownOnScreen(grid), Range(9, 27));
    EXPECT_EQ(grid.ViewableListItems(), views);

    // Past the last item the spare views hide, and they come back on the way up.
    ScrollTo(grid, 5800);
    Step(40);
    EXPECT_EQ(grid.CurrentConstraintIndex(), 29);
    EXPECT_EQ(ShownOnScreen(grid), Range(87, 100));
    ScrollTo(grid, 0);
    Step(40);
    EXPECT_EQ(grid.CurrentConstraintIndex(), 0);
    EXPECT_EQ(grid.Padding.Top, 0);
    EXPECT_EQ(ShownOnScreen(grid), Range(0, 18));
    EXPECT_EQ(grid.ViewableListItems(), views);
}

TEST_F(Conveyor, ShortAndEmptyListsAndAReset) {
    ConveyorGrid& grid = MakeGrid(10);
    // Ten items fill 4 lines, fewer than the 5 in view, so there is nothing to scroll to and each
    // item gets its own view.
    EXPECT_EQ(grid.MaxConstraintIndex(), 0);
    EXPECT_EQ(grid.OptimizedItemCount(), 10);
    // Every item has a view, so a refresh fills each view with its slot again.
    auto& view = static_cast<NumberView&>(*grid.ViewableListItems()[3]);
    const int populations = view.Populations;
    grid.RefreshContent();
    EXPECT_EQ(view.Populations, populations + 1);
    EXPECT_EQ(view.Index, 3);
    EXPECT_EQ(view.Refreshes, 0);

    // A count of 0 keeps the old one; a real 0 goes through `TotalItems`.
    grid.Initialise(0);
    EXPECT_EQ(grid.TotalItems, 10);
    grid.TotalItems = 0;
    grid.RefreshContent();
    EXPECT_TRUE(grid.ViewableListItems().empty());
    // The list of views is empty at once, but the child objects are counted only after a frame.
    Step();
    EXPECT_EQ(grid.Owner().ChildCount(), 0);
    ScrollTo(grid, 400);
    Step(3);
    EXPECT_EQ(grid.CurrentConstraintIndex(), 0);

    // Back to 100 items, scrolled, then reset: the start of the list, in order.
    auto& populator = static_cast<NumberPopulator&>(*grid.Populator);
    // Round brackets make a hundred items that are all 1000; braces would make a list of two. All
    // views then show 0 after the subtraction, so the order after the reset is checked through
    // Index instead.
    populator.SetMasterItems(std::vector<int>(100, 1000));
    populator.BeginFilter();
    grid.TotalItems = 100;
    grid.RefreshContent();
    ScrollTo(grid, 450);
    Step(5);
    EXPECT_EQ(grid.CurrentConstraintIndex(), 2);
    grid.ResetConveyor();
    Step(2);
    EXPECT_EQ(grid.CurrentConstraintIndex(), 0);
    EXPECT_EQ(grid.Transform().AnchoredPosition().y, 0);
    EXPECT_EQ(ShownOnScreen(grid), std::vector<int>(18, 0));
    EXPECT_EQ(grid.ViewableListItems()[17]->Index, 17);
}

// Three columns leave (600 - 2 * 20) / 3 = 186.67, taken as 187, and four leave (600 - 3 * 20) / 4
// = 135. A bound of 0 sets no limit, and the 1 to 2 reference doubles the height to 374.
TEST_F(Conveyor, CellsTakeTheirSizeFromTheContentWidth) {
    ConveyorGrid& grid = MakeGrid(0, false);
    auto& sizer = static_cast<GridCellAutoSize&>(grid.Owner().AddComponent(std::make_shared<GridCellAutoSize>()));
    for (const auto& [bound, preserveRatio, expected] : {std::tuple{0.0f, false, Engine::Vec2(187, 187)},
                                                         {150.0f, false, Engine::Vec2(150, 150)},
                                                         {0.0f, true, Engine::Vec2(187, 374)}}) {
        sizer.MaxConstrainedCellSize = bound;
        sizer.PreserveReferenceSizeRatio = preserveRatio;
        sizer.ReferenceCellSize = {1, 2};
        sizer.SetSize(-1);
        EXPECT_EQ(grid.CellSize, expected) << bound;
    }
    sizer.SetSize(4);
    EXPECT_EQ(grid.ConstraintCount, 4);
    EXPECT_EQ(grid.CellSize.x, 135);
}

// The count does not simply grow with the width: the 3 to 4 screen gets four columns, while both
// the narrow one and the landscape one get three. The sizer sits on no object, so the screen is
// all it has to go by.
TEST_F(Conveyor, TheScreensShapeGivesTheColumnCount) {
    const GridCellAutoSize sizer;
    for (const auto& [size, columns] : {std::pair{"1080x2340", 3}, {"1536x2048", 4}, {"1920x1080", 3}}) {
        Play(std::string("size ") + size + "\nlaunch");
        EXPECT_EQ(sizer.CalculateGridConstraintCount(), columns) << size;
    }
}

}  // namespace
