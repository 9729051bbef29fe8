// The town's overlay: it makes way for a reveal and for the town's own dialogue boxes, and comes back after them.
#include "core/events/events.h"
#include "engine/ui/canvas_group.h"
#include "support/hub_fixture.h"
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

}  // namespace
}  // namespace Korvex::Buildings
