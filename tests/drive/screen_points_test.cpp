// The scripted player's steps that touch the screen at a point: a point off the screen fails the script at its line.
#include "support/game_fixture.h"

namespace {

class ScreenPoints : public Testing::GameFixture {};

// Written as pixels, or past an edge, a point would touch nothing, and whatever the script then expects of nothing
// would pass unseen: the step fails instead, and says where.
TEST_F(ScreenPoints, AStepAtAPointOffTheScreenFailsAtItsLine) {
    for (const std::string line :
         {"tap at 400 90", "tap at 0.5 1.2", "hold at -0.1 0.5 for 0.1", "drag 0.2 0.5 1.5 0.5", "scroll 0.5 7 -3"}) {
        try {
            Play("wait 0.1\n" + line);
            ADD_FAILURE() << line << " was played";
        } catch (const Drive::Failure& failure) {
            EXPECT_THAT(failure.what(), testing::HasSubstr("(inline):2: " + line));
            EXPECT_THAT(failure.what(), testing::HasSubstr("lies off the screen"));
        }
    }
    // The edges are on the screen.
    Play("tap at 0 0\ntap at 1 1\ndrag 0 0.5 1 0.5 over 0.1");
}

}  // namespace
