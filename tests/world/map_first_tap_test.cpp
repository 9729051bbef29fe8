// The war map answers the player's first tap: the table holds still under the mentor's pointing hand, goes back to its
// own framing once he is done, taking no tap on its way, and a card closed leaves it as it was; a tap on a marker or a
// header button while a tooltip shows does what it touches, and a finger that lands beside a small marker opens that
// marker, not the region's master.
#include <fmt/format.h>

#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_screen_transition.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/speaker_room.h"
#include "engine/application/application.h"
#include "engine/input/finger.h"
#include "engine/input/world_picking.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "state/state_manager.h"
#include "state/states.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "world/map/map_system.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_content.h"
#include "world/map/screen/map_mission_popup.h"
#include "world/map/screen/map_region.h"

namespace Korvex::Map {
namespace {

using Studio::Core::CoreManager;
using Studio::StateManagement::StateManager;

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
const EncounterNodeBase& Marker(const std::string& encounterID) {
    for (const EncounterNodeBase* node : Engine::Scenes().FindComponents<EncounterNodeBase>()) {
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
    /// Until the first frame that shows the war map, with no transition over it.
    void UntilTheMapShowsUncovered() {
        StepUntil(
            "the map to show uncovered",
            [] {
                const auto* transition = CoreManager::ScreenTransition();
                return StateManager::CurrentState().Is<State::Campaign>() && !StateManager::IsChangingState() &&
                       !(transition && transition->IsTransitionActive());
            },
            30);
    }

    /// From the second act's first launch to the war map, where the mentor speaks with his finger on the Sunken Halls'
    /// first story mission and the table has drawn back for his box.
    /// Gives where the map's camera stood on the first frame that showed the map uncovered.
    Engine::Vec3 MeetTheMentorOnTheSecondActsMap() {
        Play(
            "start from second_act\nwait state DailyLogin within 30\nwait no object LoadingScreen within 30\n"
            "wait 1\ntap Day1/Collect\nwait object PopUpCanvas/Rewards within 5\n"
            "tap Rewards/Window/Buttons/Continue\nwait no object PopUpCanvas/Rewards\ntap Header/BackButton\n"
            "wait state Hub\nwait object Dialogue/Box/TapHere/Hand within 10\ntap NavBar/Campaign");
        UntilTheMapShowsUncovered();
        const Engine::Vec3 opened = Content().MapCamera()->Owner().Position();
        Play("wait text \"each keeps a piece of the mask\" within 20\nwait object Dialogue/Box/TapHere\nwait 3");
        return opened;
    }
};

/// The war map at a screen's shape.
class MapFirstTapAt : public MapFirstTap, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    MapFirstTapAt() { Options.Application.Size = GetParam(); }
};

// The second act's mentor speaks with his finger on the Sunken Halls' first story mission, and the map opens with the
// table drawn back for his box already: it is first seen at the framing that it keeps while he speaks, not at its own
// and then drawing back. While the finger points, the marker stands still under it. Once his line is read away the
// table eases back to its own framing, taking no tap while it moves, and then stands: the framing after his last line
// is that of a visit where nobody speaks, and a tap on the marker where it now stands opens that mission's card.
// Closed with a tap on its cross, the card leaves the table as it was: a tap on another marker opens that one.
TEST_P(MapFirstTapAt, TheTableGoesBackToItsOwnFramingOnceTheMentorIsDone) {
    const Engine::Vec3 opened = MeetTheMentorOnTheSecondActsMap();
    const std::string mission = "L1_R2_Progression_1";
    const Engine::Vec3 drawnBack = Content().MapCamera()->Owner().Position();
    EXPECT_LT(glm::length(drawnBack - opened), 0.01f)
        << "the map opened with its camera at (" << opened.x << ", " << opened.y << ", " << opened.z
        << ") and moved to (" << drawnBack.x << ", " << drawnBack.y << ", " << drawnBack.z << ") as the mentor came";
    const Engine::Vec2 pointed = MarkerOnScreen(mission);
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const Engine::Vec2 now = MarkerOnScreen(mission);
        ASSERT_LT(glm::length(now - pointed), 0.5f)
            << "at frame " << frame << " the marker under the finger moved to (" << now.x << ", " << now.y << ") from ("
            << pointed.x << ", " << pointed.y << ")";
    }

    Play("read line");
    ASSERT_FALSE(CoreManager::Dialogue()->IsRunning()) << "the mentor goes on speaking";
    // On its way the table takes no tap, so that none lands beside what the finger went for, and a dialogue's box or
    // hand that came meanwhile waits for it to stand: between two frames that both move it, the map takes none.
    struct Frame {
        bool Moved, TakesTaps, BoxesWait;
    };
    std::vector<Frame> frames;
    Engine::Vec3 last = Content().MapCamera()->Owner().Position();
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        const Engine::Vec3 now = Content().MapCamera()->Owner().Position();
        frames.push_back({glm::length(now - last) > 1e-4f, Content().MapCamera()->TakesPointer,
                          Studio::Dialogue::SpeakerRoom::MakingRoom()});
        last = now;
    }
    int moving = 0;
    for (size_t frame = 0; frame + 1 < frames.size(); ++frame) {
        if (!frames[frame].Moved || !frames[frame + 1].Moved) continue;
        ++moving;
        EXPECT_FALSE(frames[frame].TakesTaps) << "the map took taps at frame " << frame << " while the table moved";
        EXPECT_TRUE(frames[frame].BoxesWait) << "a box would be placed at frame " << frame << " while the table moved";
    }
    EXPECT_GT(moving, 5) << "the table did not glide back";
    const Engine::Vec3 settled = Content().MapCamera()->Owner().Position();
    EXPECT_GT(glm::length(settled - drawnBack), 0.5f) << "after the mentor the camera stays drawn back at ("
                                                      << settled.x << ", " << settled.y << ", " << settled.z << ")";
    EXPECT_TRUE(Content().MapCamera()->TakesPointer) << "the map takes no taps once the mentor is done";
    const Engine::Vec2 home = MarkerOnScreen(mission);

    // Another marker, of the other land.
    std::string other;
    for (const EncounterNodeBase* node : Engine::Scenes().FindComponents<EncounterNodeBase>()) {
        const MapRegion* land = node->Owner().GetComponentInParent<MapRegion>();
        if (other.empty() && !node->EncounterID().empty() && node->EncounterID() != mission &&
            node->Owner().ActiveInHierarchy() && land != Marker(mission).Owner().GetComponentInParent<MapRegion>())
            other = node->EncounterID();
    }
    ASSERT_FALSE(other.empty()) << "no other marker on the table";
    const Engine::Vec2 otherSeen = MarkerOnScreen(other);
    const std::string card = "CampaignRoot/Screen/Interface/Mission";
    Play(TapAt(home) + "\nwait object " + card + " within 5\nexpect text \"lamplighter\"");
    EXPECT_FALSE(ToolTips().IsOpen()) << "the tap opened a note instead";
    Play("wait 1\ntap " + card + "/Window/CloseButton\nwait no object " + card + " within 5\nwait 1");
    const Engine::Vec2 closed = MarkerOnScreen(mission);
    EXPECT_LT(glm::length(closed - home), 0.5f)
        << "once the card closed the marker stood at (" << closed.x << ", " << closed.y << "), not where it was seen";
    Play(TapAt(otherSeen) + "\nwait object " + card + " within 5");
    ASSERT_TRUE(Content().MissionPopup && Content().MissionPopup->EncounterNode);
    EXPECT_EQ(Content().MissionPopup->EncounterNode->EncounterID(), other)
        << "a tap where the marker was seen opened another card";
    Play("wait 1\ntap " + card + "/Window/CloseButton\nwait no object " + card + " within 5\nwait 1");

    // The next visit, with nobody speaking, shows the table framed as it stood once the mentor was done.
    Play(
        "tap Interface/Header/Back\nwait state Hub within 10\nwait 1\ntap NavBar/Campaign\nwait state Campaign "
        "within 30\nwait 4");
    ASSERT_FALSE(CoreManager::Dialogue()->IsRunning()) << "the mentor speaks again";
    const Engine::Vec3 camera = Content().MapCamera()->Owner().Position();
    EXPECT_LT(glm::length(camera - settled), 0.01f)
        << "after the mentor the camera stood at (" << settled.x << ", " << settled.y << ", " << settled.z
        << "), on the next visit at (" << camera.x << ", " << camera.y << ", " << camera.z << ")";
    const Engine::Vec2 again = MarkerOnScreen(mission);
    EXPECT_LT(glm::length(again - home), 0.5f) << "the next visit shows the marker at (" << again.x << ", " << again.y
                                               << "), not at (" << home.x << ", " << home.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Screens, MapFirstTapAt,
                         testing::Values(Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720}, Engine::Vec2i{2520, 1080}),
                         [](const testing::TestParamInfo<Engine::Vec2i>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

// Back on the map after a turn back, the guide points at the story's next seal with a tip and no speaker: the table
// opens at its own framing and stands there, from the first frame that shows it, through the tip and a card opened and
// closed with its cross, rather than drawn back for a speaker who never comes and eased home behind the card.
// The one frame in which its dialogue is still loading may show the framing for a speaker: until the dialogue has
// come, the map cannot know that no one speaks in it.
TEST_P(MapFirstTapAt, AReturnWithNoSpeakerOpensAtTheMapsOwnFramingAndStaysThere) {
    Play(
        "start from guide_at_next_story_team\nwait state Hub within 60\nwait no object LoadingScreen within 30\n"
        "wait 2\ntap NavBar/Campaign");
    const Engine::SceneObject* rig = Engine::Scenes().FindObject("CampaignStage/View/Rig");
    ASSERT_TRUE(rig);
    // Where the map's own framing puts it.
    const Engine::Vec3 home{0, 18.5f, -6.0f};
    const auto expectHome = [&](const std::string& when) {
        const Engine::Vec3 now = rig->LocalPosition();
        EXPECT_LT(glm::length(now - home), 0.01f)
            << when << " the table stood drawn back, its camera at (" << now.x << ", " << now.y << ", " << now.z << ")";
    };
    UntilTheMapShowsUncovered();
    ASSERT_TRUE(CoreManager::Dialogue()->IsRunning()) << "the guide does not point the way again";
    // Until its dialogue has come, the map cannot know whether anyone speaks in it; that takes a frame.
    const auto* system = dynamic_cast<const Studio::Dialogue::DialogueSystem*>(CoreManager::Dialogue());
    ASSERT_TRUE(system);
    int loading = 0;
    while (!system->CurrentDialogue() && loading++ < 5) Step();
    EXPECT_LE(loading, 1) << "the dialogue took " << loading << " frames to come";
    for (int frame = 0; frame < 240 && !::testing::Test::HasFailure(); ++frame) {
        expectHome(fmt::format("at frame {}", frame));
        Step();
    }
    Play("wait object Dialogue/Box/TapHere within 10\ntap L0_R1_Filler_2\nwait object Mission within 5\nwait 2");
    expectHome("behind the card");
    Play("tap Mission/Window/CloseButton\nwait no object Mission within 5\nwait 2");
    expectHome("once the card was closed");
}

// Once the region's story is won, its land is its master's: a tap on it where no marker is opens the master's card.
// A finger that lands just beside a small marker, on its power written below it or on the land past its plate, has
// touched that marker, and opens its card rather than the master's.
TEST_P(MapFirstTapAt, AFingerBesideAMarkerOnTheMastersLandOpensThatMarker) {
    Play(
        "start from act_one_master_map\nwait state Hub within 60\nwait no object LoadingScreen within 30\nwait 2\n"
        "wait object Dialogue/Box/TapHere within 10\nwait 1\n"
        "tap NavBar/Campaign\nwait state Campaign within 30\nwait 8");
    MapMissionPopup& card = *Content().MissionPopup;
    const auto opened = [&](Engine::Vec2 point) {
        Play(TapAt(point) + "\nwait object CampaignRoot/Screen/Interface/Mission within 3");
        const std::string id = card.EncounterNode ? card.EncounterNode->EncounterID() : "";
        Play("back\nwait no object CampaignRoot/Screen/Interface/Mission within 5\nwait 1");
        return id;
    };
    const float scale = 1.0f / Engine::Finger::ScalingFactor();
    const Engine::Vec2 master = MarkerOnScreen("L0_R1_Miniboss");
    for (const std::string mission : {"L0_R1_Filler_3", "L0_R1_Challenge"}) {
        const Engine::SceneObject& node = Marker(mission).Owner();
        const Engine::Vec2 middle = MarkerOnScreen(mission);
        // Away from the master's marker, to the first pixel past the marker's plate, and a little further.
        const Engine::Vec2 away = glm::normalize(middle - master);
        Engine::Vec2 beside = middle;
        while (Engine::PickWorld(beside) == &node) beside += away;
        beside += away * (12.0f * scale);
        ASSERT_NE(Engine::PickWorld(beside), nullptr);
        ASSERT_NE(Engine::PickWorld(beside)->GetComponent<MapRegion>(), nullptr)
            << mission << ": beside it is not the land";
        EXPECT_EQ(opened(beside), mission) << "a tap just beside the marker";
        const Engine::SceneObject* rating = node.FindChild("Rating");
        ASSERT_NE(rating, nullptr);
        const Engine::Vec2 power = Studio::Dialogue::PointedRect(*rating, Content().MapCamera()).Center();
        EXPECT_EQ(opened(power), mission) << "a tap on the marker's power";
    }
    // Bare land, far from every marker: the region's rule, its master. Far is two fingertips' pads from what is drawn
    // of every marker, its plate and its power, whatever its size.
    const MapRegion* region = Marker("L0_R1_Filler_3").Owner().GetComponentInParent<MapRegion>();
    ASSERT_NE(region, nullptr);
    std::vector<Engine::Rect> drawn{
        Studio::Dialogue::PointedRect(Marker("L0_R1_Miniboss").Owner(), Content().MapCamera())};
    for (const auto& node : region->Nodes) {
        if (!node->EncounterID().empty())
            drawn.push_back(Studio::Dialogue::PointedRect(node->Owner(), Content().MapCamera()));
    }
    std::optional<Engine::Vec2> bare;
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    for (float y = 0; y < screen.y && !bare; y += 4) {
        for (float x = 0; x < screen.x && !bare; x += 4) {
            const Engine::SceneObject* hit = Engine::PickWorld({x, y});
            if (!hit || hit->GetComponent<MapRegion>() != region) continue;
            const Engine::Rect point{{x, y}, {0, 0}};
            if (std::ranges::all_of(
                    drawn, [&](const Engine::Rect& marker) { return Testing::EdgesApart(point, marker) > 88 * scale; }))
                bare = Engine::Vec2(x, y);
        }
    }
    ASSERT_TRUE(bare) << "the region has no land away from its markers";
    EXPECT_EQ(opened(*bare), "L0_R1_Miniboss") << "a tap on the master's land";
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
