// The war map answers the player's first tap: the table does not slide from under a finger that goes for a marker once
// the mentor's words have gone, and a tap on a marker or a header button while a tooltip shows does what it touches.
#include <fmt/format.h>

#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/application/application.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "support/hub_fixture.h"
#include "world/map/map_system.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_content.h"

namespace Korvex::Map {
namespace {

using Studio::Core::CoreManager;

MapContent& Content() {
    const auto* map = CoreManager::Get<MapSystem>();
    if (!map || !map->Content()) throw std::runtime_error("no war map");
    return *map->Content();
}

Studio::Presentation::ToolTipManager& ToolTips() {
    auto* tips = dynamic_cast<Studio::Presentation::ToolTipManager*>(CoreManager::ToolTip());
    if (!tips) throw std::runtime_error("no tooltips");
    return *tips;
}

/// The marker of that mission on the table.
const MapEncounterNode& Marker(const std::string& encounterID) {
    for (const MapEncounterNode* node : Engine::Scenes().FindComponents<MapEncounterNode>()) {
        if (node->EncounterID() == encounterID) return *node;
    }
    throw std::runtime_error("no marker " + encounterID);
}

/// The middle of the marker as the map's camera draws it.
Engine::Vec2 MarkerOnScreen(const std::string& encounterID) {
    return Studio::Dialogue::PointedRect(Marker(encounterID).Owner(), Content().MapCamera()).Center();
}

/// A tap at a point of the screen, in pixels.
std::string TapAt(Engine::Vec2 point) {
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    return fmt::format("tap at {} {}", point.x / screen.x, point.y / screen.y);
}

class MapFirstTap : public Testing::HubFixture {
protected:
    /// From the second act's first launch to the war map, where the mentor speaks with his finger on the Sunken Halls'
    /// first story mission and the table has drawn back for his box.
    void MeetTheMentorOnTheSecondActsMap() {
        Play(
            "start from second_act\nwait state DailyLogin within 30\nwait no object LoadingScreen within 30\n"
            "wait 1\ntap Day1/Collect\nwait object PopUpCanvas/Rewards within 5\n"
            "tap Rewards/Window/Buttons/Continue\nwait no object PopUpCanvas/Rewards\ntap Header/BackButton\n"
            "wait state Hub\ntap NavBar/Campaign\nwait state Campaign within 30\n"
            "wait text \"each keeps a piece of the mask\" within 20\nwait object Dialogue/Box/TapHere\nwait 3");
    }
};

/// The war map at a screen's shape.
class MapFirstTapAt : public MapFirstTap, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    MapFirstTapAt() { Options.Application.Size = GetParam(); }
};

// The second act's mentor speaks with his finger on the Sunken Halls' first story mission, and the table draws back for
// his box. Once his line is read away the table glides back to its own framing, the one every visit takes its taps in,
// and takes no tap on the way: from the first frame that input is open again, the marker stands where it stays. A tap
// there opens that mission's card rather than a note on the land beside it, and the next visit, with nobody speaking,
// shows the marker in the same place.
TEST_P(MapFirstTapAt, AMarkerHoldsStillFromTheMomentTheMapTakesTapsAgain) {
    MeetTheMentorOnTheSecondActsMap();
    const std::string mission = "L1_R2_Progression_1";
    const Engine::Vec2 spoken = MarkerOnScreen(mission);

    Play("read line");
    struct Frame {
        bool TakesTaps;
        Engine::Vec2 Marker;
    };
    std::vector<Frame> frames;
    // A finger that goes for the marker where the mentor's words left it, as the table starts its way home.
    constexpr int Tapped = 3;
    for (int frame = 0; frame < 60; ++frame) {
        if (frame == Tapped) Play(TapAt(spoken));
        Step();
        frames.push_back({Content().MapCamera()->TakesPointer, MarkerOnScreen(mission)});
    }
    ASSERT_FALSE(CoreManager::Dialogue()->IsRunning()) << "the mentor goes on speaking";
    ASSERT_FALSE(frames[Tapped].TakesTaps) << "the table had come home before the tap";
    EXPECT_FALSE(Engine::Scenes().FindObject("CampaignRoot/Screen/Interface/Mission")) << "a tap on the way took";
    EXPECT_FALSE(ToolTips().IsOpen()) << "a tap on the way opened a note";
    const Engine::Vec2 rest = frames.back().Marker;
    const auto open = std::ranges::find_if(frames, &Frame::TakesTaps);
    ASSERT_NE(open, frames.end()) << "the map never took taps again";
    for (auto frame = open; frame != frames.end(); ++frame) {
        EXPECT_TRUE(frame->TakesTaps) << "the map refused taps again at frame " << frame - frames.begin();
        EXPECT_LT(glm::length(frame->Marker - rest), 0.5f)
            << "at frame " << frame - frames.begin() << ", with taps taken, the marker stood at (" << frame->Marker.x
            << ", " << frame->Marker.y << "), on its way to (" << rest.x << ", " << rest.y << ")";
    }
    // The table had drawn back for the mentor; it is the glide home that the map waited for.
    EXPECT_GT(glm::length(rest - spoken), 5.0f) << "the table did not draw back for the mentor";

    Play("wait 2");
    EXPECT_LT(glm::length(MarkerOnScreen(mission) - rest), 0.5f) << "the table went on moving";
    Play(TapAt(rest) + "\nwait object CampaignRoot/Screen/Interface/Mission within 5\nexpect text \"lamplighter\"");
    EXPECT_FALSE(ToolTips().IsOpen()) << "the tap opened a note instead";

    Play(
        "back\nwait no object CampaignRoot/Screen/Interface/Mission within 5\ntap Interface/Header/Back\n"
        "wait state Hub within 10\nwait 1\ntap NavBar/Campaign\nwait state Campaign within 30\nwait 4");
    ASSERT_FALSE(CoreManager::Dialogue()->IsRunning()) << "the mentor speaks again";
    const Engine::Vec2 again = MarkerOnScreen(mission);
    EXPECT_LT(glm::length(again - rest), 0.5f) << "the next visit shows the marker at (" << again.x << ", " << again.y
                                               << "), not at (" << rest.x << ", " << rest.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Screens, MapFirstTapAt,
                         testing::Values(Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720}, Engine::Vec2i{2520, 1080}),
                         [](const testing::TestParamInfo<Engine::Vec2i>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

/// The war map on the widest screen.
class WideMapFirstTap : public MapFirstTap {
protected:
    WideMapFirstTap() { Options.Application.Size = {2520, 1080}; }
};

// Drawn back for the mentor, a 21:9 screen shows the floor below the table's near edge; once he is done, the table
// fills the screen to its foot again before the player's next tap, and stays there.
TEST_F(WideMapFirstTap, TheTableFillsTheScreenAgainOnceTheMentorIsDone) {
    MeetTheMentorOnTheSecondActsMap();
    const Engine::Camera& camera = *Content().MapCamera();
    // The table stands beside the camera's rig, under the map's own root.
    const Engine::SceneObject* table = nullptr;
    for (const Engine::SceneObject* up = &camera.Owner(); up && !table; up = up->Parent())
        table = up->FindChild("Table");
    ASSERT_TRUE(table);
    // The middle of the table top's near edge, as the camera draws it; the screen's foot is at 0.
    const auto nearEdge = [&] { return camera.WorldToScreenPoint(table->Position() + Engine::Vec3(0, 0, -9.5f)).y; };
    EXPECT_GT(nearEdge(), 0.0f) << "drawn back, the table leaves no floor in sight";

    Play("read line\nwait no object Dialogue/Box/TapHere within 5\nwait 1");
    ASSERT_FALSE(CoreManager::Dialogue()->IsRunning());
    EXPECT_LT(nearEdge(), 0.0f) << "the table still leaves the floor in sight at " << nearEdge();
    const Engine::Vec3 rest = camera.Owner().Position();
    Play("wait 2");
    EXPECT_LT(glm::length(camera.Owner().Position() - rest), 0.01f) << "the table went on moving";
}

// With the tickets' note up, a tap on a marker or on a header button puts the note away and does what it touches at
// once; a tap on bare table only puts the note away.
TEST_F(MapFirstTap, ATapThatClosesATooltipReachesTheMarkerOrButtonItTouches) {
    Play("wait 2\ntap NavBar/Campaign\nwait state Campaign\nwait 6");
    std::string mission;
    for (const MapEncounterNode* node : Engine::Scenes().FindComponents<MapEncounterNode>()) {
        if (mission.empty() && !node->EncounterID().empty() && node->Owner().ActiveInHierarchy())
            mission = node->EncounterID();
    }
    ASSERT_FALSE(mission.empty());
    const Engine::Vec2 bareTable{MarkerOnScreen(mission).x, Engine::App().ScreenSize().y * 0.1f};
    const auto showNote = [&] {
        Play("tap Counters/Tickets\nwait 1");
        ASSERT_TRUE(ToolTips().IsShowing) << "the tickets' note did not show";
    };

    showNote();
    Play(TapAt(bareTable) + "\nwait 1\nexpect no object CampaignRoot/Screen/Interface/Mission\nexpect state Campaign");
    EXPECT_FALSE(ToolTips().IsOpen()) << "a tap on bare table left the note up";

    showNote();
    Play("tap " + mission + "\nwait object CampaignRoot/Screen/Interface/Mission within 2");
    EXPECT_FALSE(ToolTips().IsOpen());
    Play("back\nwait no object CampaignRoot/Screen/Interface/Mission within 5\nwait 1");

    showNote();
    Play("tap Interface/Header/Back\nwait state Hub within 5");
}

}  // namespace
}  // namespace Korvex::Map
