#include "dialogue/hints/walk_hand.h"

#include <gtest/gtest.h>

#include "combat/simulation/arena/korvex_grid_cell.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Dialogue;
using Engine::Vec2;
using Korvex::Combat::KorvexGridCell;

class WalkHandPalm : public Testing::GameFixture {};

// The hand's picture is drawn between the points taken over its palm too, so a palm whose points stop just short of
// the goal still covers the goal's edge: within the rim such a point costs what a point on the goal does, and beyond
// it what a point on the cell it lies on does. Any of the palm on the goal costs a target hidden besides its share, so
// that a palm which grazes the goal costs more than one laid over a tenth of a cell beside it.
TEST_F(WalkHandPalm, APointJustOutsideTheGoalCountsAsOnItWithinTheRim) {
    const KorvexGridCell* goal = Build("{KorvexGridCell: {}}").GetComponent<KorvexGridCell>();
    const KorvexGridCell* beside = Build("{KorvexGridCell: {}}").GetComponent<KorvexGridCell>();
    ASSERT_TRUE(goal && beside);
    const std::vector<ShownCell> cells{{goal, {Vec2(0, 0), Vec2(100, 0), Vec2(100, 100), Vec2(0, 100)}},
                                       {beside, {Vec2(100, 0), Vec2(200, 0), Vec2(200, 100), Vec2(100, 100)}}};
    struct Case {
        Vec2 Point;
        float Beyond;
    };
    for (const Case& row : {Case{{50, 50}, 0}, Case{{103, 50}, 3}, Case{{103, 104}, 5}, Case{{-8, 50}, 8}})
        EXPECT_NEAR(cells[0].Beyond(row.Point), row.Beyond, 1e-3f) << row.Point.x << "," << row.Point.y;

    const std::vector<Vec2> palm{{103, 50}};
    EXPECT_EQ(PalmAtLift(palm, cells, {}, goal), InSight::Button) << "with no rim, the point lies on the cell beside";
    EXPECT_EQ(PalmAtLift(palm, cells, {}, goal, 2), InSight::Button) << "beyond the rim";
    EXPECT_EQ(PalmAtLift(palm, cells, {}, goal, 4), 2 * InSight::Target) << "within the rim";
    EXPECT_EQ(PalmAtLift(palm, cells, {beside}, goal, 4), 2 * InSight::Target) << "the way it came hides the goal too";
    EXPECT_EQ(PalmAtLift(palm, cells, {beside}, goal, 2), 0) << "on the way, beyond the rim";

    // A hundred points, the first on the goal or on the cell beside, and the rest off the field.
    const auto spread = [](Vec2 first, int count) {
        std::vector<Vec2> points(100, Vec2(500, 500));
        std::fill_n(points.begin(), count, first);
        return points;
    };
    const float grazing = PalmAtLift(spread({50, 50}, 1), cells, {}, goal, 2);
    EXPECT_FLOAT_EQ(grazing, InSight::Target * 1.01f) << "one point on the goal";
    EXPECT_GT(grazing, PalmAtLift(spread({150, 50}, 10), cells, {}, goal, 2)) << "a tenth on the cell beside";
    EXPECT_EQ(PalmAtLift(spread({150, 50}, 10), cells, {beside}, goal, 2), 0) << "a tenth on the way";
}

}  // namespace
