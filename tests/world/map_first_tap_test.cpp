// The war map answers the player's first tap: the table does not slide from under a finger that goes for a marker as
// the mentor's words go away, and a tap on a marker or a header button while a tooltip shows does what it touches.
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

// The second act's mentor speaks with his finger on the Sunken Halls' first story mission, and the table draws back for
// his box. The player reads his words away and, a moment later, taps the marker where it was shown: the table has not
// moved, and the tap opens that mission's card rather than a note on the land beside it.
TEST_F(MapFirstTap, AMarkerShownWhileTheMentorSpeaksIsStillThereOnceHeIsDone) {
    MeetTheMentorOnTheSecondActsMap();
    const std::string mission = "L1_R2_Progression_1";
    const Engine::Camera& camera = *Content().MapCamera();
    const Engine::Vec3 drawnBack = camera.Owner().Position();
    const Engine::Vec2 seen = MarkerOnScreen(mission);

    Play("read line\nwait no object Dialogue/Box/TapHere within 5\nwait 1");
    ASSERT_FALSE(CoreManager::Dialogue()->IsRunning()) << "the mentor goes on speaking";
    const Engine::Vec3 after = camera.Owner().Position();
    EXPECT_LT(glm::length(after - drawnBack), 0.01f) << "the table moved once the mentor was done";
    const Engine::Vec2 now = MarkerOnScreen(mission);
    EXPECT_LT(glm::length(now - seen), 1.0f)
        << "the marker moved from (" << seen.x << ", " << seen.y << ") to (" << now.x << ", " << now.y << ")";

    Play(TapAt(seen) + "\nwait object CampaignRoot/Screen/Interface/Mission within 5\nexpect text \"lamplighter\"");
    EXPECT_FALSE(ToolTips().IsOpen()) << "the tap opened a note instead";
}

/// The war map on the widest screen.
class WideMapFirstTap : public MapFirstTap {
protected:
    WideMapFirstTap() { Options.Application.Size = {2520, 1080}; }
};

// Drawn back for the mentor, a 21:9 screen shows the floor below the table's near edge. The first tap after he is done
// lands where the player saw the marker; once it has lifted, the table glides back to its own pose, which the table
// fills to the foot of the screen, and stays there.
TEST_F(WideMapFirstTap, TheTableFillsTheScreenAgainOnceTheFirstTapAfterTheMentorHasLanded) {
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
    EXPECT_GT(nearEdge(), 0.0f) << "the table moved before the player's next tap";
    const std::string mission = "L1_R2_Progression_1";
    Play(TapAt(MarkerOnScreen(mission)) +
         "\nwait object CampaignRoot/Screen/Interface/Mission within 5\n"
         "expect text \"lamplighter\"\nback\nwait no object CampaignRoot/Screen/Interface/Mission within 5\nwait 1");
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
