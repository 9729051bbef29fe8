// The town's overlay: it makes way for a reveal and for the town's own dialogue boxes, and comes back after them; its
// panels stand as far from each edge of the screen as from the others.
#include <algorithm>

#include "core/events/events.h"
#include "engine/application/application.h"
#include "engine/ui/canvas_group.h"
#include "support/hub_fixture.h"
#include "support/screen_shapes.h"
#include "world/hub/hub_ui.h"

namespace Korvex::Buildings {
namespace {

using Studio::Core::EventsBase;
using Studio::Core::EventType;
using DialogueBoxType = Studio::Core::Events::DialogueBoxType;
using Studio::Dialogue::DialogueBoxState;

class HubOverlay : public Testing::HubFixture {
protected:
    static float Opacity() { return Engine::Scenes().FindComponent<HubUI>()->CanvasGroup->Alpha; }

    /// Logs the event and lets any fade that it starts run out.
    void Log(EventType type, EventsBase::ParamList params = {}) {
        EventsBase::LogEvent(type, 1, std::move(params));
        Wait(1);
    }
};

TEST_F(HubOverlay, MakesWayForTheTownsDialoguesAndForARevealButNotForATutorialBox) {
    ASSERT_FLOAT_EQ(Opacity(), 1);
    Log(EventType::DialogueBoxShow, {std::make_shared<DialogueBoxType>(DialogueBoxState::Tutorial)});
    EXPECT_NEAR(Opacity(), 1, 1e-3);
    Log(EventType::DialogueBoxShow, {std::make_shared<DialogueBoxType>(DialogueBoxState::Hub)});
    EXPECT_NEAR(Opacity(), 0, 1e-3);
    Log(EventType::DialogueBoxHide);
    EXPECT_NEAR(Opacity(), 1, 1e-3);
    // A box that says nothing of its kind counts as the town's.
    Log(EventType::DialogueBoxShow);
    EXPECT_NEAR(Opacity(), 0, 1e-3);
    Log(EventType::DialogueSystemEnd);
    EXPECT_NEAR(Opacity(), 1, 1e-3);

    // A dialogue that closes during a reveal leaves the overlay away; the reveal's end brings it back.
    Log(EventType::BuildingRevealBegin);
    EXPECT_NEAR(Opacity(), 0, 1e-3);
    Log(EventType::DialogueBoxHide);
    EXPECT_NEAR(Opacity(), 0, 1e-3);
    Log(EventType::BuildingRevealEnd);
    EXPECT_NEAR(Opacity(), 1, 1e-3);
}

class HubOverlayMargins : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    HubOverlayMargins() { Options.Application.Size = GetParam(); }
};

// The avatar at the top left, the corner's buttons at the top right and the bar of destinations at the foot keep one
// margin from the screen's edges: a bar that stands nearer the foot than the corners stand from the top reads as
// pushed off the screen.
TEST_P(HubOverlayMargins, ThePanelsStandAsFarFromTheFootAsFromTheTopAndTheSides) {
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    const Engine::Rect avatar = ScreenRectAt("Overlay/Avatar");
    const Engine::Rect corner = ScreenRectAt("Overlay/Corner");
    const Engine::Rect bar = ScreenRectAt("Overlay/NavBar/Back");
    const std::pair<const char*, float> margins[] = {
        {"the avatar's from the left", avatar.Min.x},
        {"the avatar's from the top", screen.y - avatar.Max().y},
        {"the corner's from the right", screen.x - corner.Max().x},
        {"the corner's from the top", screen.y - corner.Max().y},
        {"the bar's from the foot", bar.Min.y},
    };
    const float top = margins[1].second;
    EXPECT_GT(top, 0.0f);
    for (const auto& [what, margin] : margins)
        EXPECT_NEAR(margin, top, std::max(1.5f, top * 0.05f)) << what << " margin, beside the avatar's from the top";
}

INSTANTIATE_TEST_SUITE_P(Shapes, HubOverlayMargins,
                         testing::Values(Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720}, Engine::Vec2i{2520, 1080}),
                         Testing::ShapeName);

}  // namespace
}  // namespace Korvex::Buildings
