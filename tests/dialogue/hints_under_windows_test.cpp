// The guide's hints stand in the dialogue's box, in front of every screen, so a window that opens over what a hint
// shows must take every part of the hint away while it stands: the hand, the way it has come and the ring round the
// goal. A player who holds a figure in the tutorial's first room reads its profile with nothing of the walk's hint
// drawn over it, at 4:3, 16:9 and 21:9, and finds the hint back, whole, once the profile is closed.
#include "dialogue/game_dialogue_fixture.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "support/first_launch.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"

namespace {

using Testing::Show;

class HintsUnderWindows : public Testing::GameDialogueFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    HintsUnderWindows() { Options.Application.Size = GetParam(); }

    /// Every part that the walk's hint draws.
    static constexpr const char* Parts[] = {"Dialogue/Box/DragHere/Path", "Dialogue/Box/DragHere/Glow",
                                            "Dialogue/Box/DragHere/Target", "Dialogue/Box/DragHere/Icon"};

    static Engine::SceneObject* Shown(const char* path) { return Engine::Scenes().FindObject(path); }
};

TEST_P(HintsUnderWindows, NoPartOfTheWalksHintStandsOverAProfileAndTheHintComesBackWhole) {
    Testing::ReachTheFirstWalk(*this);
    // The walk's hint rests on its goal with the ring round it for a while in every loop: held then, the ring is up.
    StepUntil("the ring round the walk's goal", [] { return Shown("Dialogue/Box/DragHere/Target") != nullptr; }, 5);
    for (const char* held : {"Looter", "Brannoc"}) {
        SCOPED_TRACE(held);
        Play(fmt::format("hold field {} for 1.2\nwait object InspectModal/Window within 2", held));
        const Engine::Rect sheet =
            Engine::RectTransform::Of(*Engine::Scenes().FindObject("InspectModal/Window")).ScreenRect();
        // Over a whole loop of the hint, press, slide and rest.
        for (int frame = 0; frame < 60 * 5; ++frame) {
            Step();
            for (const char* part : Parts) {
                Engine::SceneObject* drawn = Shown(part);
                if (!drawn) continue;
                // Not even beside the sheet, over the dimmed battle, where no finger can follow it.
                const Engine::Rect rect = Engine::RectTransform::Of(*drawn).ScreenRect();
                FAIL() << part << " is drawn while the profile stands"
                       << (Testing::Overlap(rect, sheet) ? ", over it: " : ", beside it: ") << Show(rect) << ", "
                       << Show(sheet);
            }
        }
        Play("tap InspectModal/Window/CloseButton\nwait no object InspectModal within 2\nframes 2");
        EXPECT_TRUE(Shown("Dialogue/Box/DragHere/Icon")) << "the hand did not come back";
        StepUntil("the ring to come back", [] { return Shown("Dialogue/Box/DragHere/Target") != nullptr; }, 5);
    }
    // The step is still to be done, and doing what the hint shows does it.
    Play(R"(
        drag hint within 5
        wait text "A foe in reach" within 5
    )");
}

INSTANTIATE_TEST_SUITE_P(Shapes, HintsUnderWindows, Testing::ScreenShapes, Testing::ShapeName);

}  // namespace
