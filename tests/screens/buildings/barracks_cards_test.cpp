// The barracks' large cards are sized to the room that their places leave: larger while they fit in one line, or in
// several where no guide's box needs the frame's foot, a little smaller so that every place fits without scrolling, and
// as drawn once even the smallest would scroll.
#include <gtest/gtest.h>

#include <optional>

#include "screens/buildings/barracks_content.h"

namespace {

using Engine::Vec2;
using Korvex::BuildingScreens::BalancedColumns;
using Korvex::BuildingScreens::CellAboveAFoot;
using Korvex::BuildingScreens::CellForRoom;

TEST(BarracksCards, AreSizedToTheRoomThatTheirPlacesLeave) {
    const Vec2 drawn{220, 300}, spacing{18, 18};
    struct Case {
        const char* What;
        Vec2 Room;
        int Places;
        float Scale;
        bool OverLines = false;
    };
    for (const auto& [what, room, places, scale, overLines] : {
             // Four places in one line of a 4:3 frame, as large as that one line allows; six take two lines, as drawn,
             // which leave the frame's foot to a guide's box.
             Case{"four in a tall frame", {1220, 940}, 4, 1.3f},
             Case{"six in a tall frame", {1220, 940}, 6, 1.0f},
             // With no guide's box to leave room for, six fill a 4:3 frame's height in two lines of three.
             Case{"six in a tall frame, two lines", {1220, 940}, 6, 1.5f, true},
             // Lines are no room where there is no height for them: a wide frame and a low one size as before.
             Case{"six in a wide frame, lines allowed", {1824, 564}, 6, 1.3f, true},
             Case{"six in a low frame, lines allowed", {1224, 579}, 6, 0.9f, true},
             // Six in one line of a 21:9 frame, as large as that one line allows.
             Case{"six in a wide frame", {1824, 564}, 6, 1.3f},
             // Six at 16:9, where two lines of cards as drawn would scroll: a tenth smaller, both lines show whole.
             Case{"six in a low frame", {1224, 579}, 6, 0.9f},
             // A full hall scrolls, at the size drawn.
             Case{"thirty", {1224, 579}, 30, 1.0f},
             Case{"none", {1224, 579}, 0, 1.5f},
         }) {
        SCOPED_TRACE(what);
        const Vec2 cell = CellForRoom(room, drawn, spacing, places, 0.9f, 1.5f, overLines);
        EXPECT_NEAR(cell.x, drawn.x * scale, 0.01f);
        EXPECT_NEAR(cell.y, drawn.y * scale, 0.01f);
    }
    // Without a range the cards stay as drawn.
    EXPECT_EQ(CellForRoom({1220, 940}, drawn, spacing, 4, 1, 1), drawn);
}

// Places over more than one line are shared out evenly, not a full line and a lone last place.
TEST(BarracksCards, ShareTheirLinesEvenly) {
    const Vec2 spacing{18, 18};
    struct Case {
        const char* What;
        Vec2 Room, Cell;
        int Places, Columns;
    };
    for (const auto& [what, room, cell, places, columns] : {
             Case{"six in one line of a wide frame", {1824, 564}, {286, 390}, 6, 0},
             Case{"six at 16:9, five fit a line", {1224, 579}, {198, 270}, 6, 3},
             Case{"seven at 16:9", {1224, 579}, {198, 270}, 7, 4},
             Case{"eleven at 16:9, three lines", {1224, 579}, {198, 270}, 11, 4},
             Case{"five fill one line", {1224, 579}, {198, 270}, 5, 0},
         }) {
        SCOPED_TRACE(what);
        EXPECT_EQ(BalancedColumns(room, cell, spacing, places), columns);
    }
}

// While a guide speaks the cards leave his box the frame's foot: in even lines above its room where the frame is tall,
// else in one line, smaller if they must; not at all where neither holds them, and the first line then stays full.
TEST(BarracksCards, LeaveTheFrameFootToAGuidesBox) {
    const Vec2 drawn{220, 300}, spacing{18, 18};
    struct Case {
        const char* What;
        Vec2 Room;
        int Places;
        std::optional<float> Scale;
    };
    for (const auto& [what, room, places, scale] : {
             // Two lines of three as drawn leave the box its room at 4:3; one line would be smaller.
             Case{"six at 4:3", {1212, 940}, 6, 1.0f},
             // At 16:9 two lines leave no such room: one line of six, a little smaller than drawn.
             Case{"six at 16:9", {1212, 588}, 6, 0.85f},
             // At 21:9 one line would hold six larger than drawn, but reach down into the box's room: the line is
             // as tall as the room above it allows.
             Case{"six at 21:9", {1812, 588}, 6, 0.95f},
             Case{"four at 16:9", {1212, 588}, 4, 0.95f},
             // A taller frame leaves a line of grown cards the box's room under it.
             Case{"six at 21:9 in a taller frame", {1812, 700}, 6, 1.3f},
             // Seven fit one line only at less than 0.8 of drawn, and two lines leave no room.
             Case{"seven at 16:9", {1212, 588}, 7, std::nullopt},
         }) {
        SCOPED_TRACE(what);
        const std::optional<Vec2> cell = CellAboveAFoot(room, drawn, spacing, places, 300, 0.8f, 0.9f, 1.5f);
        ASSERT_EQ(cell.has_value(), scale.has_value());
        if (!cell) continue;
        EXPECT_NEAR(cell->x, drawn.x * *scale, 0.01f);
        EXPECT_NEAR(cell->y, drawn.y * *scale, 0.01f);
    }
}

}  // namespace
