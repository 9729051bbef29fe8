/*
 * Checks the waiting screen, which is shown and hidden through static calls and turns the input
 * off while it is up. Its state outlives a single call, so each test ends with a Hide.
 */
#include "presentation/ui/server_wait.h"

#include "engine/input/input_system.h"
#include "engine/scene/world.h"
#include "support/hub_fixture.h"

namespace {

using Studio::Presentation::ServerWait;

class ServerWaiting : public Testing::HubFixture {};

TEST_F(ServerWaiting, ShowsOverEverythingWithInputOffAndOneHideEndsIt) {
    ServerWait::Show();
    // Shows are not counted: after two of them a single Hide brings the input back.
    ServerWait::Show();
    EXPECT_TRUE(ServerWait::Showing());
    EXPECT_FALSE(Engine::Input().Enabled);
    ServerWait::Hide();
    EXPECT_FALSE(ServerWait::Showing());
    EXPECT_TRUE(Engine::Input().Enabled);
}

TEST_F(ServerWaiting, AnAwaitedShowLastsItsTimeAndStaysUp) {
    const double start = Engine::Time().ScaledTime();
    Await(ServerWait::ShowAsync(500));
    // 500 is in milliseconds; the small margin allows for rounding in the clock's sums.
    EXPECT_GE(Engine::Time().ScaledTime() - start, 0.5 - 1e-6);
    EXPECT_TRUE(ServerWait::Showing());
    ServerWait::Hide();
}

TEST_F(ServerWaiting, ItsHourglassStepsAsideWhileAQuestionIsAskedAboveItAndTheInputStaysHeld) {
    // Looks the hourglass up afresh on each call, and a missing object counts as hidden.
    const auto hourglass = [] {
        const Engine::SceneObject* shown = Engine::Scenes().FindObject("ServerWait/WaitCanvas/Hourglass");
        return shown && shown->ActiveInHierarchy();
    };
    ServerWait::Show();
    EXPECT_TRUE(hourglass());
    ServerWait::SetAskedAbove(true);
    EXPECT_FALSE(hourglass());
    EXPECT_TRUE(ServerWait::Showing());
    EXPECT_FALSE(Engine::Input().Enabled);
    // A wait shown again while the question stands keeps its hourglass aside; answered, the hourglass is back.
    ServerWait::Hide();
    ServerWait::Show();
    EXPECT_FALSE(hourglass());
    ServerWait::SetAskedAbove(false);
    EXPECT_TRUE(hourglass());
    ServerWait::Hide();
}

}  // namespace
