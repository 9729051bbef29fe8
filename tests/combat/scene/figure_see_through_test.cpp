#include "combat/scene/figure_see_through.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Korvex::Combat::FigureInView;
using Korvex::Combat::FiguresHidingFocus;

// The acting hero, 40 wide and 80 tall with the ring at his feet, ten units from the camera; a cell nearer the camera
// is two units and some 40 pixels lower on the screen.
const FigureInView Acting{{{500, 280}, {40, 100}}, 10};

TEST(FigureSeeThrough, SeesThroughOnlyTheFiguresThatStandBeforeTheActingOne) {
    struct Case {
        const char* Name;
        FigureInView Other;
        bool SeenThrough;
    };
    const Case cases[] = {
        {"in the cell in front, over his legs and ring", {{{500, 240}, {40, 80}}, 8}, true},
        {"in front and half a cell aside", {{{520, 240}, {40, 80}}, 8}, true},
        {"in front in the next column, only an elbow over him", {{{536, 240}, {40, 80}}, 8}, false},
        {"beside him in his own row", {{{530, 280}, {40, 80}}, 10.2f}, false},
        {"behind him, his head under the other's feet", {{{500, 320}, {40, 80}}, 12}, false},
        {"two cells in front, clear of him", {{{500, 160}, {40, 80}}, 6}, false},
    };
    std::vector<FigureInView> others;
    for (const Case& test : cases) others.push_back(test.Other);
    const std::vector<bool> hiding = FiguresHidingFocus(Acting, others);
    ASSERT_EQ(hiding.size(), others.size());
    for (size_t i = 0; i < others.size(); ++i) EXPECT_EQ(hiding[i], cases[i].SeenThrough) << cases[i].Name;
}

TEST(FigureSeeThrough, AFocusWithNothingOnScreenHidesBehindNobody) {
    const FigureInView nothing{{{500, 280}, {0, 0}}, 10};
    const std::vector<FigureInView> others{{{{480, 260}, {80, 80}}, 8}};
    EXPECT_EQ(FiguresHidingFocus(nothing, others), std::vector<bool>{false});
}

}  // namespace
