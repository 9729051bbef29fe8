// Once the caravan's camp has risen, the town shows its bars again while the tip asks for the tap that goes in: the
// avatar and purse at the top, and the buttons at the foot. A town that shows no bar under a tip reads as a scene still
// playing, and the player waits for it.
#include "dialogue/game_dialogue_fixture.h"
#include "engine/ui/canvas_group.h"
#include "world/hub/hub_ui.h"
#include "world/hub/nav_bar.h"

namespace {

class TownAfterARaise : public Testing::GameDialogueFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    TownAfterARaise() { Options.Application.Size = GetParam(); }
};

TEST_P(TownAfterARaise, TheBarsComeBackWithTheTipThatAsksToGoIn) {
    Play(Testing::StartInTheTown("guide_at_first_recruit") + "read line within 10\nread line within 10\n" +
         Testing::TapTheFinger(20, 2) + "wait text \"The caravan is open\" within 20\n");
    // The bars fade in with the tip's words, and stay while it waits for the tap.
    Wait(1);
    const auto* hub = Engine::Scenes().FindComponent<Korvex::Buildings::HubUI>();
    const auto* nav = Engine::Scenes().FindComponent<Korvex::Buildings::NavBarController>();
    ASSERT_TRUE(hub && nav);
    for (int second = 0; second < 3; ++second) {
        EXPECT_GT(Engine::CanvasGroup::Opacity(hub->Owner()), 0.95f) << "the top bar is away " << second << " s on";
        EXPECT_GT(Engine::CanvasGroup::Opacity(nav->Owner()), 0.95f)
            << "the town's buttons are away " << second << " s on";
        Wait(1);
    }
    Play("expect text \"The caravan is open\"\ntap hint\nwait state Caravan within 20");
}

INSTANTIATE_TEST_SUITE_P(Shapes, TownAfterARaise,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
