#include <map>

#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "core/events/events.h"
#include "core/feature_controller.h"
#include "core/input_gate.h"
#include "core/items/game_object_type.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "engine/application/application.h"
#include "engine/base/rectangles.h"
#include "engine/input/finger.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "online/badges/i_ig_notifications_system.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "state/state_manager.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"
#include "widgets/mini_scene.h"
#include "world/hub/building_collider.h"
#include "world/hub/building_controller.h"
#include "world/hub/building_heading_tap.h"
#include "world/hub/building_slot.h"
#include "world/hub/hub_camera_drag.h"
#include "world/hub/hub_controller.h"
#include "world/hub/nav_bar.h"

namespace {

using namespace Korvex::Buildings;
using Studio::Core::CoreManager;
using Studio::StateManagement::StateManager;

/// The new player's town: the war tower, the barracks and the market open, the caravan waiting to be revealed, the
/// forge and the guild hall locked until later acts.
class Town : public Testing::HubFixture {
protected:
    static BuildingSlot& Slot(const std::string& name) {
        return *Engine::Scenes().FindObject("Town/Buildings/" + name)->GetComponent<BuildingSlot>();
    }
    static bool Shown(const std::string& path) { return Engine::Scenes().FindObject("Overlay/" + path) != nullptr; }
    static std::string Model(const std::string& name) {
        return Slot(name).LoadedReference() ? Slot(name).LoadedReference()->Address() : "";
    }
    static Engine::SceneObject& Camera() {
        return CoreManager::Get<HubController>()->GetMiniScene("Hub")->Camera->Owner();
    }

    /// A press and a release on the building, `moved` pixels apart.
    void Tap(const std::string& name, float moved = 0) {
        auto& collider = *Slot(name).Owner().GetComponent<BuildingCollider>();
        const Engine::Vec2 at{400, 300};
        collider.OnPointerDown({.Position = at});
        collider.OnDrag({.Position = at + Engine::Vec2(moved, 0)});
        collider.OnPointerClick({.Position = at + Engine::Vec2(moved, 0)});
    }
};

TEST_F(Town, EachBuildingShowsTheModelAndMarkerOfItsProgress) {
    for (const auto& [building, model, marker] : {std::tuple{"WarTower", "Hub/Models/WarTower", "Campaign/Default"},
                                                  {"Barracks", "Hub/Models/Barracks", "Barracks/Default"},
                                                  {"Caravan", "Hub/Models/Ruin", "Caravan/Reveal"},
                                                  {"Forge", "Hub/Models/Ruin", "Forge/Locked"},
                                                  {"Guild", "Hub/Models/Ruin", "Guild/Locked"},
                                                  {"Market", "Hub/Models/Market", "Market/Default"}}) {
        EXPECT_EQ(Model(building), model) << building;
        EXPECT_TRUE(Shown(std::string("Headings/") + marker)) << marker;
    }
    // A building that waits to be revealed keeps its name readable beside the beacon.
    const auto* waiting = Engine::Scenes().FindObject("Overlay/Headings/Caravan/Reveal/Name/Label");
    ASSERT_TRUE(waiting && waiting->ActiveInHierarchy());
    EXPECT_EQ(waiting->GetComponent<Engine::Text>()->PlainText(), "Caravan");
    // The bar leads only to what is open.
    EXPECT_TRUE(Shown("NavBar/Campaign"));
    EXPECT_TRUE(Shown("NavBar/Barracks"));
    EXPECT_FALSE(Shown("NavBar/Caravan"));
    EXPECT_FALSE(Shown("NavBar/Forge"));
}

/// The town of a new player whose first mission is still to be won, the guide showing the way to the war map with the
/// town left open.
class TownBeforeTheFirstWin : public Town {
protected:
    TownBeforeTheFirstWin() { SavePatch = R"({"DialogueData": {"_CompletedDialogues": [{"Value": "Town_Welcome"}]}})"; }
};

// The caravan comes with the first mission's win, which also opens the barracks: until then its plot bears no "!" that
// invites a tap, and a tap on it sets no camp up.
TEST_F(TownBeforeTheFirstWin, TheCaravansMarkWaitsForTheFirstWin) {
    Play("wait text \"Tap the war map\" within 10");
    ASSERT_FALSE(Korvex::FeatureController::IsFeatureUnlocked(Korvex::Feature::Barracks));
    EXPECT_EQ(Model("Caravan"), "Hub/Models/Ruin");
    for (const char* marker : {"Reveal", "Default", "Locked"})
        EXPECT_FALSE(Shown(std::string("Headings/Caravan/") + marker)) << marker;
    Tap("Caravan");
    Play("wait 2");
    EXPECT_FALSE(CoreManager::Get<BuildingCollection>()->GetBuildingData("Caravan")->Revealed.Value());
    EXPECT_EQ(Model("Caravan"), "Hub/Models/Ruin");
    EXPECT_TRUE(StateManager::IsState<Korvex::State::Hub>());
}

// The market is found in the town, as the bar's button finds it: its stall flies the camera in and opens it.
TEST_F(Town, TheMarketsStallOpensTheMarket) {
    Tap("Market");
    EXPECT_TRUE(CoreManager::Get<BuildingController>()->BuildingZoomInProgress());
    Play("wait state Market within 10");
}

// The tap that raises a building does not go in; once it stands, the town says that one more tap does.
TEST_F(Town, ARevealIsSavedAtOnceAndPlaysTheNewModelIn) {
    Tap("Caravan");
    EXPECT_TRUE(CoreManager::Get<BuildingCollection>()->GetBuildingData("Caravan")->Revealed.Value());
    EXPECT_FALSE(Engine::Input().Enabled);
    Play(
        "expect no text \"Tap the Caravan again to go in.\"\n"
        "wait text \"Tap the Caravan again to go in.\" within 6\nexpect text \"Caravan: open\"");
    EXPECT_TRUE(StateManager::IsState<Korvex::State::Hub>());
    Play("wait 6");
    EXPECT_TRUE(Engine::Input().Enabled);
    EXPECT_EQ(Model("Caravan"), "Hub/Models/Caravan");
    EXPECT_TRUE(Shown("Headings/Caravan/Default"));
    EXPECT_FALSE(Shown("Headings/Caravan/Reveal"));
    EXPECT_TRUE(Shown("NavBar/Caravan")) << "the bar leads to the new building at once, with no change of screen";
    Tap("Caravan");
    Play("wait state Caravan within 10");
}

/// The same town on the screens of a phone, a wide phone and a tablet.
class TownShapes : public Town, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    TownShapes() { Options.Application.Size = GetParam(); }
};

// The words that say a building has opened are read while the player looks for its name to tap: they leave every
// building's name and the town's buttons in sight.
TEST_P(TownShapes, TheWordsThatABuildingOpenedLeaveTheTownsNamesInSight) {
    Tap("Caravan");
    Play("wait text \"Tap the Caravan again to go in.\" within 6\nwait 0.5");
    const Engine::Rect banner = Testing::ScreenRectOf(*Engine::Scenes().FindObject("Banner/Group/Root"));
    int names = 0;
    for (const BuildingHeading* heading : Engine::Scenes().FindComponents<BuildingHeading>()) {
        for (const auto& shown : {heading->Default, heading->Locked, heading->Reveal}) {
            if (!shown || !shown->ActiveInHierarchy()) continue;
            ++names;
            const Engine::Rect name = Testing::ScreenRectOf(*shown);
            EXPECT_FALSE(Testing::Overlap(banner, name))
                << "the banner " << Testing::Show(banner) << " covers " << shown->Parent()->Name() << "'s name "
                << Testing::Show(name);
        }
    }
    EXPECT_GE(names, 3);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TownShapes,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

TEST_F(Town, ATapFliesIntoTheBuildingAndOpensItsStateButADragDoesNot) {
    const Engine::Vec3 home = Camera().Position();
    Tap("Barracks", 0.02f * static_cast<float>(Engine::App().ScreenSize().x));
    Step(3);
    EXPECT_TRUE(StateManager::IsState<Korvex::State::Hub>());

    Tap("WarTower");
    EXPECT_TRUE(CoreManager::Get<BuildingController>()->BuildingZoomInProgress());
    Play("wait state Campaign");
    EXPECT_GT(glm::distance(Camera().Position(), home), 5);
    EXPECT_FALSE(Shown("NavBar"));
    // In another state the town does not answer taps.
    Tap("Barracks");
    Step(3);
    EXPECT_TRUE(StateManager::IsState<Korvex::State::Campaign>());

    Play("go to state Hub");
    EXPECT_LT(glm::distance(Camera().Position(), home), 1e-3);
    EXPECT_TRUE(Camera().Parent()->GetComponent<HubCameraDrag>()->Enabled());
}

// A building's marker often floats over the sky: a finger on it does what a finger on the building does. The lock
// says when the building opens, and the name goes in.
TEST_F(Town, ATapOnAMarkerAnswersAsATapOnItsBuilding) {
    Play("tap Overlay/Headings/Forge/Locked\nwait text \"Forge: from act 2\" within 3");
    Play("wait 1\ntap at 0.5 0.3\nwait 1\ntap Overlay/Headings/Guild/Locked\nwait text \"from act\" within 3");
    Play("wait 1\ntap at 0.5 0.3\nwait 1\ntap Overlay/Headings/Barracks/Default\nwait state Barracks within 10");
    // The beacon over a building that waits to be revealed reveals it, as a tap on its site does.
    Play(
        "go to state Hub\nwait 2\ntap Overlay/Headings/Caravan/Reveal\nwait object Overlay/Headings/Caravan/Default "
        "within 10");
}

// A finger held on a locked building shows when it opens while it stays down, and takes the words with it as it lifts,
// even just after they began to show: the next tap does what it does. A tap shows them until the next tap.
TEST_F(Town, AFingerHeldOnALockedBuildingShowsWhenItOpensUntilItLifts) {
    auto& tooltips = dynamic_cast<Studio::Presentation::ToolTipManager&>(*CoreManager::ToolTip());
    const auto open = [&tooltips] { return tooltips.IsShowing || tooltips.IsOpening || tooltips.IsClosing; };
    auto& collider = *Slot("Forge").Owner().GetComponent<BuildingCollider>();
    collider.OnPointerDown({.Position = {400, 300}});
    Play("wait 0.2");
    EXPECT_FALSE(open()) << "a tap's press is no hold";
    Play("wait 0.4\nexpect text \"Forge: from act 2\"");
    EXPECT_TRUE(tooltips.IsShowing);
    collider.OnPointerUp({});
    collider.OnPointerClick({});
    Play("wait 0.5");
    EXPECT_FALSE(open());
    Play("tap Overlay/NavBar/Barracks\nwait state Barracks within 10");

    // By a real finger, on the building and on the lock over another.
    for (const char* held : {"Town/Buildings/Forge for 0.4", "Overlay/Headings/Guild/Locked for 1"}) {
        SCOPED_TRACE(held);
        Play(fmt::format("go to state Hub\nwait 2\nhold {}\nwait 0.5", held));
        EXPECT_FALSE(open());
        Play("tap Overlay/NavBar/Barracks\nwait state Barracks within 10");
    }

    Play("go to state Hub\nwait 2\ntap Town/Buildings/Forge\nwait 1");
    EXPECT_TRUE(tooltips.IsShowing) << "a tap's tooltip stays until the next tap";
}

// A tap on a locked building, on its plot or its lock, says when it opens, also while a note shows, its own or another:
// the tap puts that note away and answers at once, as the town's buttons do.
TEST_F(Town, ALockedBuildingSaysWhenItOpensThoughANoteShows) {
    auto& tooltips = dynamic_cast<Studio::Presentation::ToolTipManager&>(*CoreManager::ToolTip());
    for (const char* note : {"", "tap Overlay/Corner/DailyLoginLocked", "tap Town/Buildings/Guild",
                             "tap Overlay/Headings/Forge/Locked", "tap Town/Buildings/Forge"}) {
        for (const char* where : {"Town/Buildings/Forge", "Overlay/Headings/Forge/Locked"}) {
            SCOPED_TRACE(fmt::format("{} after {}", where, note));
            Play("tap at 0.5 0.3\nwait 1");
            ASSERT_FALSE(tooltips.IsOpen());
            if (*note) {
                Play(fmt::format("{}\nwait 0.8", note));
                ASSERT_TRUE(tooltips.IsShowing);
            }
            Play(fmt::format("tap {}\nwait 0.8\nexpect text \"Forge: from act 2\"", where));
            EXPECT_TRUE(tooltips.IsShowing) << "the tap only put the note away";
        }
    }
}

// While a building is revealed the town's buttons fade out, and what cannot be seen takes no tap; back, they take
// taps again.
TEST_F(Town, TheBarTakesNoTapsWhileItIsFadedOut) {
    Play("go to state Hub\nwait 2");
    const auto takesTaps = [] {
        Engine::SceneObject* button = Engine::Scenes().FindObject("Overlay/NavBar/Barracks");
        const Engine::Vec2 middle = Engine::RectTransform::Of(*button).ScreenRect().Center();
        const Engine::SceneObject* handler = Engine::InputSystem::Pick(middle).Handler;
        return handler == button;
    };
    EXPECT_TRUE(takesTaps());
    Studio::Core::Events::LogEvent(Studio::Core::EventType::BuildingRevealBegin, 1);
    Play("wait 0.6");
    EXPECT_FALSE(takesTaps());
    Studio::Core::Events::LogEvent(Studio::Core::EventType::BuildingRevealEnd, 1);
    Play("wait 0.6");
    EXPECT_TRUE(takesTaps());
}

// The town's buttons show a press while the finger holds them: the bar's, whose plate is clear, with a sunk well of
// its own, and a building's marker as any button does, darker and sunk. Lifted or slid off, they stand as before.
TEST_F(Town, TheBarAndTheMarkersShowAPressWhileTheFingerHoldsThem) {
    Play("go to state Hub\nwait 2");
    auto& bar = *Engine::Scenes().FindObject("Overlay/NavBar/Market")->GetComponent<Engine::Button>();
    const Engine::SceneObject* well = bar.PressedMark.Get();
    ASSERT_TRUE(well);
    EXPECT_FALSE(well->ActiveSelf());
    bar.OnPointerDown({});
    EXPECT_TRUE(well->ActiveSelf());
    bar.OnPointerExit({});
    EXPECT_FALSE(well->ActiveSelf());

    auto& marker = *Engine::Scenes().FindObject("Overlay/Headings/Barracks")->GetComponent<BuildingHeadingTap>();
    const auto look = [&marker] {
        Engine::WidgetState state;
        marker.Affect(state);
        return state;
    };
    marker.OnPointerDown({});
    EXPECT_LT(look().Tint.r, 0.8f);
    EXPECT_LT(look().Zoom, 1.0f);
    marker.OnPointerExit({});
    EXPECT_FLOAT_EQ(look().Tint.r, 1.0f);
    EXPECT_FLOAT_EQ(look().Zoom, 1.0f);
    marker.OnPointerUp({});
}

TEST_F(Town, ABuildingOpenedFromTheBarShowsTheBuildingBehindItsScreen) {
    const Engine::Vec3 home = Camera().Position();
    Play("tap Overlay/NavBar/Barracks\nwait state Barracks");
    const Engine::SceneObject& pose = *Slot("Barracks").UpgradeCameraTransform;
    EXPECT_LT(glm::distance(Camera().Position(), pose.Position()), 1e-3);
    EXPECT_GT(std::abs(glm::dot(Camera().Rotation(), pose.Rotation())), 1 - 1e-4);
    EXPECT_FALSE(Camera().Parent()->GetComponent<HubCameraDrag>()->Enabled());

    Play("go to state Hub");
    EXPECT_LT(glm::distance(Camera().Position(), home), 1e-3);
}

TEST_F(Town, TheCaravansBadgeWantsAContractOfEitherKind) {
    using Studio::InGameNotifications::IGNType;
    auto& hub = *CoreManager::Get<HubController>();
    auto& currency = *CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>();
    const int contract = Studio::Core::GachaContractGameObjectType::TypeID;
    const int premium = Studio::Core::CoreUtilities::To32BitFnv1aHash("GachaContractPremium");
    currency.AddCurrency(contract, -currency.GetCurrency(contract, premium), premium);
    const int basic = Studio::Core::CoreUtilities::To32BitFnv1aHash("GachaContractBasic");
    currency.AddCurrency(contract, -currency.GetCurrency(contract, basic), basic);
    hub.CheckCaravanNotification();
    EXPECT_FALSE(CoreManager::IGN()->IsNotificationActive(IGNType::CaravanCanRecruit));
    currency.AddCurrency(contract, 1, premium);
    hub.CheckCaravanNotification();
    EXPECT_TRUE(CoreManager::IGN()->IsNotificationActive(IGNType::CaravanCanRecruit));
}

// The caravan's screen tells the town when its contracts change, and the badge follows while the screen is open.
TEST_F(Town, TheCaravansScreenBringsTheTownsBadgeUpToDate) {
    using Studio::InGameNotifications::IGNType;
    auto& currency = *CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>();
    const int contract = Studio::Core::GachaContractGameObjectType::TypeID;
    for (const char* kind : {"GachaContractBasic", "GachaContractPremium"}) {
        const int hashID = Studio::Core::CoreUtilities::To32BitFnv1aHash(kind);
        currency.AddCurrency(contract, -currency.GetCurrency(contract, hashID), hashID);
    }
    CoreManager::IGN()->Notify(IGNType::CaravanCanRecruit);
    Play("go to state Caravan\nwait 1");
    EXPECT_FALSE(CoreManager::IGN()->IsNotificationActive(IGNType::CaravanCanRecruit)) << "as the screen opens";
    currency.AddCurrency(contract, 1, Studio::Core::CoreUtilities::To32BitFnv1aHash("GachaContractBasic"));
    EXPECT_TRUE(CoreManager::IGN()->IsNotificationActive(IGNType::CaravanCanRecruit)) << "as a contract comes";
}

// With the locked chest's note up, a tap on another of the town's buttons puts the note away and does what the button
// does at once; a tap on the sky only puts the note away.
TEST_F(Town, ATapThatPutsATooltipAwayPressesTheTownsButtonItTouches) {
    auto& tooltips = dynamic_cast<Studio::Presentation::ToolTipManager&>(*CoreManager::ToolTip());
    const auto showNote = [&] {
        Play("go to state Hub\nwait 2\ntap Overlay/Corner/DailyLoginLocked\nwait 1");
        ASSERT_TRUE(tooltips.IsShowing) << "the locked chest's note did not show";
    };
    showNote();
    Play("tap at 0.42 0.8\nwait 1\nexpect state Hub\nexpect no object Overlay/InventoryPopup");
    EXPECT_FALSE(tooltips.IsOpen()) << "a tap on the sky left the note up";
    for (const auto& [button, opens] : {std::pair{"Corner/Inventory", "wait object Overlay/InventoryPopup within 2"},
                                        {"Corner/Settings", "wait object Overlay/SettingsScreen within 2"},
                                        {"Corner/Inbox", "wait object Overlay/InboxWindow within 2"},
                                        {"NavBar/Barracks", "wait state Barracks within 10"}}) {
        SCOPED_TRACE(button);
        showNote();
        Play(fmt::format("tap Overlay/{}\n{}", button, opens));
        EXPECT_FALSE(tooltips.IsOpen());
        for (const char* window : {"Overlay/InventoryPopup", "Overlay/SettingsScreen", "Overlay/InboxWindow"})
            if (Engine::SceneObject* shown = Engine::Scenes().FindObject(window)) shown->SetActive(false);
    }
}

// The glowing stone before the barracks looks as if it could be tapped: a tap on it says what it is, and neither opens
// the barracks behind it nor falls through to nothing.
TEST_F(Town, ATapOnTheStoneBeforeTheBarracksSaysWhatItIs) {
    auto& tooltips = dynamic_cast<Studio::Presentation::ToolTipManager&>(*CoreManager::ToolTip());
    const Engine::Camera& camera = *Camera().GetComponent<Engine::Camera>();
    const Engine::SceneObject& stone = *Engine::Ref(Engine::Scenes().FindObject("Town/Scenery/Runestone"));
    const Engine::Vec3 at = camera.WorldToScreenPoint(stone.Position() + Engine::Vec3(0, 1, 0));
    const Engine::Vec2 size = camera.PixelRect().Size;
    Play(fmt::format("go to state Hub\nwait 2\ntap at {} {}\nwait 1", at.x / size.x, at.y / size.y));
    EXPECT_TRUE(tooltips.IsShowing) << "the stone said nothing";
    Play("expect text \"ward-stone\"\nwait 2\nexpect state Hub");
}

TEST_F(Town, OneCameraMoveAtATime) {
    auto& controller = *CoreManager::Get<BuildingController>();
    Engine::SceneObject& mover = Engine::SceneObject::Create("Mover");
    Engine::SceneObject& target = Engine::SceneObject::Create("Target");
    target.SetPosition({10, 0, 0});
    const Engine::Task<> first = controller.LerpTransform(&mover, &target, 1);
    const Engine::Task<> second = controller.LerpTransform(&mover, &target, 0);
    EXPECT_TRUE(second.IsCompleted());
    Await(first);
    EXPECT_EQ(mover.Position(), target.Position());

    target.SetPosition({-4, 0, 0});
    const Engine::Task<> instant = controller.LerpTransform(&mover, &target, 0);
    Step();
    EXPECT_TRUE(instant.IsCompleted());
    EXPECT_EQ(mover.Position(), target.Position());
}

/// The town on the widest screen, where the view already reaches close to both ends of the town.
class WideTown : public Town {
protected:
    WideTown() { Options.Application.Size = {2520, 1080}; }

    /// One frame of the player's finger, from one point to the other, down or lifting.
    static void Finger(HubCameraDrag& drag, float from, float to, bool lifted = false) {
        Engine::Finger finger;
        finger.LastScreenPosition = {from, 540};
        finger.ScreenPosition = {to, 540};
        finger.Up = lifted;
        drag.AddFinger(finger);
    }
};

// A drag across a fifth of the screen takes the town along under the finger all the way, though at rest this view
// already reaches nearly to both ends of the town; after the finger lifts, the town springs back within its bounds.
TEST_F(WideTown, ALongDragTakesTheTownAlongUnderTheFinger) {
    HubCameraDrag& drag = *Camera().Parent()->GetComponent<HubCameraDrag>();
    const Engine::Camera& camera = *Camera().GetComponent<Engine::Camera>();
    const Engine::Vec3 tower = Slot("WarTower").Owner().Position();
    const float start = camera.WorldToScreenPoint(tower).x;
    constexpr float pixels = 504;
    for (const float direction : {-1.0f, 1.0f}) {
        SCOPED_TRACE(direction < 0 ? "to the left" : "to the right");
        drag.Owner().SetLocalPosition({0, 0, 0});
        Step(30);
        ASSERT_NEAR(camera.WorldToScreenPoint(tower).x, start, 1);
        for (int step = 0; step < 24; ++step) {
            const float at = 1260 + direction * pixels * static_cast<float>(step) / 24;
            Finger(drag, at, at + direction * pixels / 24);
            Step();
            drag.RemoveAllFingers();
        }
        // Held still for a moment, the smoothing catches up with the finger.
        for (int still = 0; still < 30; ++still) {
            Finger(drag, 1260 + direction * pixels, 1260 + direction * pixels);
            Step();
            drag.RemoveAllFingers();
        }
        // The finger holds the ground at the drag's depth; the tower stands further back, and moves a little less.
        EXPECT_GT((camera.WorldToScreenPoint(tower).x - start) * direction, pixels * 0.8f)
            << "the town does not follow the finger";
        Finger(drag, 1260 + direction * pixels, 1260 + direction * pixels, true);
        Step();
        drag.RemoveAllFingers();
        Step(240);
        // Here the soft bounds leave the view at rest little room: it comes back close to where it was.
        EXPECT_LT(std::abs(camera.WorldToScreenPoint(tower).x - start), 60) << "the town did not spring back";
    }
}

}  // namespace

// A heading whose building stands on the screen is whole on it, however near the edge the building stands; one whose
// building has left the screen goes with it.
TEST_F(Town, AHeadingStaysWholeOnTheScreenWhileItsBuildingIsOnIt) {
    Play("wait 1");
    const Engine::Camera& camera = *Slot("Guild").Camera;
    const float width = camera.PixelRect().Size.x;
    int kept = 0;
    for (const char* name : {"Caravan", "Barracks", "WarTower", "Forge", "Guild"}) {
        SCOPED_TRACE(name);
        BuildingSlot& slot = Slot(name);
        const float building = camera.WorldToScreenPoint(slot.NamedPosition()).x;
        const Engine::Rect heading = Engine::RectTransform::Of(slot.Heading->Owner()).ScreenRect();
        if (building < 0 || building > width) {
            EXPECT_TRUE(heading.Max().x < 0 || heading.Min.x > width) << "with its building, off the screen";
            continue;
        }
        EXPECT_GE(heading.Min.x, 0);
        EXPECT_LE(heading.Max().x, width);
        ++kept;
    }
    EXPECT_EQ(kept, 5) << "at this size each building shows at least a part of itself";
}

// A heading kept at the screen's edge does not run under the player's face in the corner, wherever the town is
// dragged; nor does any heading run under the player's level beside the face, which stands within the face's height.
TEST_F(Town, AHeadingAtTheEdgeKeepsClearOfThePlayersFaceAndLevel) {
    const Engine::Rect face = Engine::RectTransform::Of(*Engine::Scenes().FindObject("Overlay/Avatar")).ScreenRect();
    const Engine::Rect level =
        Engine::RectTransform::Of(*Engine::Scenes().FindObject("Overlay/Avatar/PlayerLevel")).ScreenRect();
    const auto apart = [](const Engine::Rect& a, const Engine::Rect& b) {
        return a.Max().x <= b.Min.x || b.Max().x <= a.Min.x || a.Max().y <= b.Min.y || b.Max().y <= a.Min.y;
    };
    for (int drag = 0; drag < 4; ++drag) {
        Play("drag 0.6 0.5 0.4 0.5 over 0.3\nwait 1");
        for (const char* name : {"Caravan", "Barracks", "WarTower", "Forge", "Guild"}) {
            for (const auto& part : Slot(name).Heading->Owner().Children()) {
                if (!part->ActiveInHierarchy()) continue;
                const Engine::Rect shown = Engine::RectTransform::Of(*part).ScreenRect();
                EXPECT_TRUE(apart(shown, face)) << name << " after " << drag + 1 << " drags";
                EXPECT_TRUE(apart(shown, level)) << name << " after " << drag + 1 << " drags, on the level";
            }
        }
    }
}

// Dragged along, a building cut by the screen's edge keeps its name over it while the place over its roof where the
// name belongs is on the screen, pushed in only to stay whole; once that place has left the screen, the name gives
// way, rather than hang at the edge far from its building, under the player's face.
TEST_F(Town, AHeadingStandsByItsBuildingOrGivesWay) {
    const Engine::Camera& camera = *Slot("Guild").Camera;
    const float width = camera.PixelRect().Size.x;
    int kept = 0;
    for (const char* drag : {"0.6 0.5 0.45 0.5", "0.6 0.5 0.45 0.5", "0.6 0.5 0.45 0.5", "0.3 0.5 0.9 0.5",
                             "0.3 0.5 0.9 0.5", "0.3 0.5 0.6 0.5"}) {
        Play(std::string("drag ") + drag + " over 0.3\nwait 2");
        for (const char* name : {"Caravan", "Barracks", "WarTower", "Forge", "Guild"}) {
            SCOPED_TRACE(fmt::format("{} after the drag {}", name, drag));
            const BuildingSlot& slot = Slot(name);
            const float building = camera.WorldToScreenPoint(slot.NamedPosition()).x;
            if (building < 0 || building > width) continue;
            const float place = camera.WorldToScreenPoint(slot.HeadingPlace()).x;
            const Engine::SceneObject& heading = slot.Heading->Owner();
            const auto& group = *heading.GetComponent<Engine::CanvasGroup>();
            if (place < 0 || place > width) {
                EXPECT_EQ(group.Alpha, 0.0f) << "its place over the roof at " << place << " is off the screen";
                EXPECT_FALSE(group.BlocksRaycasts);
                continue;
            }
            EXPECT_EQ(group.Alpha, 1.0f) << "its place over the roof at " << place << " is on the screen";
            for (const auto& part : heading.Children()) {
                if (!part->ActiveInHierarchy() || !part->GetComponent<Engine::RectTransform>()) continue;
                const Engine::Rect shown = Engine::RectTransform::Of(*part).ScreenRect();
                EXPECT_TRUE(shown.Min.x <= place && place <= shown.Max().x)
                    << part->Name() << " from " << shown.Min.x << " to " << shown.Max().x << " has left its place at "
                    << place;
                break;
            }
            ++kept;
        }
    }
    EXPECT_GT(kept, 10);
}

// A building that stands just inside the screen's edge, its roof beyond it, keeps no name: the name would hang by the
// edge, away from the roof it names.
TEST_F(Town, ANameWhosePlaceHasLeftTheScreenGivesWay) {
    Play("wait 1");
    const Engine::Camera& camera = *Slot("Guild").Camera;
    const float width = camera.PixelRect().Size.x;
    const BuildingSlot& guild = Slot("Guild");
    Engine::SceneObject& rig = *Camera().Parent();
    // The view moves left until the guild hall's foot stands by the right edge.
    for (float x = 0; camera.WorldToScreenPoint(guild.NamedPosition()).x < width - 12 && x > -12; x -= 0.02f) {
        rig.SetLocalPosition({x, 0, 0});
        Step();
    }
    Step(3);
    const float building = camera.WorldToScreenPoint(guild.NamedPosition()).x;
    ASSERT_LE(building, width);
    ASSERT_GT(camera.WorldToScreenPoint(guild.HeadingPlace()).x, width);
    const auto& group = *guild.Heading->Owner().GetComponent<Engine::CanvasGroup>();
    EXPECT_EQ(group.Alpha, 0.0f);
    EXPECT_FALSE(group.BlocksRaycasts);
}

// The caravan's name stands over its wagon, the part of the camp that the name means, which the guide's finger shows:
// over the plot, once the camp is built and wherever the town is dragged, it stays over the wagon, close over its
// hoops, moved aside only as far as it must to stay whole at the screen's edge.
TEST_F(Town, TheCaravansNameStaysOverItsWagonAsTheCampRisesAndTheTownMoves) {
    const BuildingSlot& slot = Slot("Caravan");
    const Engine::Camera& camera = *slot.Camera;
    const Engine::Vec2 screen = camera.PixelRect().Size;
    const Engine::SceneObject& heading = slot.Heading->Owner();
    const auto& wagon =
        *Engine::Scenes().FindObject("Town/Buildings/Caravan/Wagon")->GetComponent<Engine::BoxCollider>();
    int aligned = 0;
    const auto expectOverTheWagon = [&](const std::string& when, const char* plate, bool campStands) {
        SCOPED_TRACE(when);
        const Engine::SceneObject* shown = heading.FindChild(plate);
        ASSERT_TRUE(shown && shown->ActiveInHierarchy());
        const Engine::Rect name = Engine::RectTransform::Of(*const_cast<Engine::SceneObject*>(shown)).ScreenRect();
        const Engine::Bounds body = wagon.WorldBounds();
        const Engine::Vec3 middle = camera.WorldToScreenPoint(body.Center());
        const Engine::Vec3 top = camera.WorldToScreenPoint({body.Center().x, body.Max.y, body.Center().z});
        if (middle.x < 0 || middle.x > screen.x || heading.GetComponent<Engine::CanvasGroup>()->Alpha < 1) return;
        // Kept whole at the edge, it stands aside of where it belongs by as much as that takes.
        const bool pushedIn = std::abs(heading.Position().x - camera.WorldToScreenPoint(slot.HeadingPlace()).x) > 1;
        if (!pushedIn) {
            EXPECT_NEAR(name.Center().x, middle.x, name.Size.x * 0.2f) << "the name has left the wagon";
            ++aligned;
        }
        if (campStands) {
            EXPECT_GE(name.Min.y, top.y) << "the name sits on the hoops";
            EXPECT_LE(name.Min.y - top.y, screen.y * 0.04f) << "the name floats high over the wagon";
        }
    };
    Play("wait 1");
    expectOverTheWagon("over the plot", "Reveal", false);
    Play("tap Overlay/Headings/Caravan/Reveal\nwait object Overlay/Headings/Caravan/Default within 10\nwait 6");
    ASSERT_EQ(Model("Caravan"), "Hub/Models/Caravan");
    expectOverTheWagon("once the camp stands", "Default", true);
    for (const char* drag :
         {"0.4 0.5 0.5 0.5", "0.4 0.5 0.5 0.5", "0.5 0.5 0.45 0.5", "0.4 0.5 0.5 0.5", "0.5 0.5 0.6 0.5"}) {
        Play(std::string("drag ") + drag + " over 0.3\nwait 2");
        expectOverTheWagon(std::string("after the drag ") + drag, "Default", true);
    }
    EXPECT_GE(aligned, 3);
}

namespace {

/// The new player's town on the screens from 4:3 to 21:9.
class TownOnEachScreen : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    TownOnEachScreen() { Options.Application.Size = GetParam(); }

    /// How high the building's shown model reaches on the screen, in pixels from the bottom.
    static float ModelTop(const std::string& name) {
        const Engine::SceneObject* building = Engine::Scenes().FindObject("Town/Buildings/" + name);
        const auto& slot = *building->GetComponent<BuildingSlot>();
        float top = -1e9f;
        for (const auto* renderer : slot.LoadedAsset->GetComponentsInChildren<Engine::MeshRenderer>()) {
            const Engine::Bounds bounds = renderer->WorldBounds();
            for (int corner = 0; corner < 8; ++corner) {
                const Engine::Vec3 at{corner & 1 ? bounds.Max.x : bounds.Min.x,
                                      corner & 2 ? bounds.Max.y : bounds.Min.y,
                                      corner & 4 ? bounds.Max.z : bounds.Min.z};
                top = std::max(top, slot.Camera->WorldToScreenPoint(at).y);
            }
        }
        return top;
    }
    /// How far left the building's shown model reaches on the screen, in pixels.
    static float ModelLeft(const std::string& name) {
        const auto& slot = *Engine::Scenes().FindObject("Town/Buildings/" + name)->GetComponent<BuildingSlot>();
        float left = 1e9f;
        for (const auto* renderer : slot.LoadedAsset->GetComponentsInChildren<Engine::MeshRenderer>()) {
            const Engine::Mat4 matrix = renderer->Owner().WorldMatrix();
            for (const Engine::Vertex& vertex : renderer->Mesh->Geometry().Vertices) {
                left = std::min(
                    left, slot.Camera->WorldToScreenPoint(Engine::Vec3(matrix * Engine::Vec4(vertex.Position, 1))).x);
            }
        }
        return left;
    }
    /// Where the camera draws the renderer's triangles.
    static Engine::Rect OnScreen(const Engine::MeshRenderer& renderer, const Engine::Camera& camera) {
        Engine::Vec2 low{1e9f};
        Engine::Vec2 high{-1e9f};
        const Engine::Mat4 matrix = renderer.Owner().WorldMatrix();
        for (const Engine::Vertex& vertex : renderer.Mesh->Geometry().Vertices) {
            const Engine::Vec3 at = camera.WorldToScreenPoint(Engine::Vec3(matrix * Engine::Vec4(vertex.Position, 1)));
            low = glm::min(low, Engine::Vec2(at));
            high = glm::max(high, Engine::Vec2(at));
        }
        return {low, high - low};
    }
    /// Where the camera draws the building's shown model.
    static Engine::Rect ModelOnScreen(const std::string& name) {
        const auto& slot = *Engine::Scenes().FindObject("Town/Buildings/" + name)->GetComponent<BuildingSlot>();
        Engine::Vec2 low{1e9f};
        Engine::Vec2 high{-1e9f};
        for (const auto* renderer : slot.LoadedAsset->GetComponentsInChildren<Engine::MeshRenderer>()) {
            const Engine::Rect part = OnScreen(*renderer, *slot.Camera);
            low = glm::min(low, part.Min);
            high = glm::max(high, part.Max());
        }
        return {low, high - low};
    }
    static HubCameraDrag& Drag() {
        return *Engine::Scenes().FindObject("Town/Rig/Drag")->GetComponent<HubCameraDrag>();
    }
    /// The lowest edge of the heading's shown plates.
    static float HeadingFoot(const std::string& name) {
        float foot = 1e9f;
        for (const auto& part : Engine::Scenes().FindObject("Overlay/Headings/" + name)->Children()) {
            if (part->ActiveInHierarchy() && part->GetComponent<Engine::RectTransform>())
                foot = std::min(foot, Engine::RectTransform::Of(*part).ScreenRect().Min.y);
        }
        return foot;
    }
};

}  // namespace

// A locked building's name stands just over its plot's scaffold, as close over it as an open building's name over its
// roof, rather than hang in the sky where the finished building's roof will be.
TEST_P(TownOnEachScreen, ALockedBuildingsNameStandsOverItsPlotAsAnOpenOnesOverItsRoof) {
    Play("wait 1");
    const float height = static_cast<float>(GetParam().y);
    const float open = HeadingFoot("Barracks") - ModelTop("Barracks");
    for (const char* name : {"Forge", "Guild"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Engine::Scenes().FindObject("Overlay/Headings/" + std::string(name) + "/Locked"));
        const float gap = HeadingFoot(name) - ModelTop(name);
        EXPECT_GE(gap, -0.02f * height) << "the name does not sit down on the poles";
        EXPECT_LE(gap, open + 0.03f * height) << "the name floats no higher over its plot than the barracks' over it";
    }
}

// At rest the town shows every building whole from side to side, the caravan's camp once it stands, tent and wagon and
// crates, as well as the plots of the buildings still locked. A flight to a building moves the view, so the camp is
// measured with the view back at rest.
TEST_P(TownOnEachScreen, EveryBuildingStandsWholeAcrossTheScreenAtRest) {
    const float width = static_cast<float>(GetParam().x);
    const auto expectWhole = [&](const std::string& when) {
        SCOPED_TRACE(when);
        for (const char* name : {"Caravan", "Barracks", "WarTower", "Forge", "Guild"}) {
            SCOPED_TRACE(name);
            const Engine::Rect drawn = ModelOnScreen(name);
            EXPECT_GE(drawn.Min.x, 0.0f) << "cut at the left edge: " << drawn.Min.x;
            EXPECT_LE(drawn.Max().x, width) << "cut at the right edge: " << drawn.Max().x;
        }
    };
    Play("wait 1");
    expectWhole("over the plot");
    Play("tap Overlay/Headings/Caravan/Reveal\nwait object Overlay/Headings/Caravan/Default within 10\nwait 6");
    Await(Drag().GlideTo(0, 0));
    Play("wait 0.5");
    expectWhole("once the camp stands");
}

// The camp stands clear of the pines before it, at rest and where the guide brings the town to show it: no pine nearer
// the camera than the camp is drawn over any of it.
TEST_P(TownOnEachScreen, NoPineStandsBeforeTheCaravansCamp) {
    Play("wait 1\ntap Overlay/Headings/Caravan/Reveal\nwait object Overlay/Headings/Caravan/Default within 10\nwait 6");
    const auto& camp = *Engine::Scenes().FindObject("Town/Buildings/Caravan")->GetComponent<BuildingSlot>();
    ASSERT_EQ(camp.LoadedReference()->Address(), "Hub/Models/Caravan");
    const Engine::Vec3 camera = camp.Camera->Owner().Position();
    for (const float x : {0.0f, camp.Owner().Position().x}) {
        SCOPED_TRACE(fmt::format("the view glided to {}", x));
        Await(Drag().GlideTo(x, 0));
        Play("wait 0.5");
        const Engine::Rect drawn = ModelOnScreen("Caravan");
        int pines = 0;
        for (const auto* renderer :
             Engine::Scenes().FindObject("Town/Scenery")->GetComponentsInChildren<Engine::MeshRenderer>()) {
            if (!renderer->Owner().Name().starts_with("Pine")) continue;
            ++pines;
            const Engine::Vec3 at = renderer->Owner().Position();
            if (glm::distance(at, camera) >= glm::distance(camp.Owner().Position(), camera)) continue;
            const Engine::Rect pine = OnScreen(*renderer, *camp.Camera);
            EXPECT_FALSE(Engine::Overlap(pine, drawn, 0.0f))
                << fmt::format("the pine at {}, {} stands before the camp", at.x, at.z);
        }
        EXPECT_GT(pines, 0);
    }
}

// The locked chest's note opens under the corner's buttons, where a name at the screen's edge may stand: it lies over
// none of the names, frame and all, in any language, and no name moves or fades while it shows.
class LockedChestsNote : public Testing::HubFixture, public testing::WithParamInterface<Testing::ShapeAndLanguage> {
protected:
    LockedChestsNote() { Options.Application.Size = GetParam().Size; }
};

TEST_P(LockedChestsNote, LeavesEveryNameInSight) {
    const char* const names[] = {"Caravan", "Barracks", "Campaign", "Forge", "Guild"};
    const auto partsOf = [](const char* name) {
        std::vector<Engine::Rect> parts;
        for (const auto& part : Engine::Scenes().FindObject("Overlay/Headings/" + std::string(name))->Children()) {
            if (part->ActiveInHierarchy() && part->GetComponent<Engine::RectTransform>())
                parts.push_back(Engine::RectTransform::Of(*part).ScreenRect());
        }
        return parts;
    };
    const auto seen = [](const char* name) {
        return Engine::CanvasGroup::Opacity(*Engine::Scenes().FindObject("Overlay/Headings/" + std::string(name)));
    };
    if (std::string(GetParam().Language) != "English") Play(std::string("language ") + GetParam().Language);
    // The overlay writes the chest's words as it shows, in the language then chosen.
    Engine::SceneObject& overlay = *Engine::Scenes().FindObject("Overlay");
    overlay.SetActive(false);
    overlay.SetActive(true);
    Play("wait 1");
    std::map<std::string, std::vector<Engine::Rect>> before;
    for (const char* name : names) before[name] = partsOf(name);
    Play("tap Overlay/Corner/DailyLoginLocked\nwait 0.8");
    const auto* tooltips = dynamic_cast<const Studio::Presentation::ToolTipManager*>(CoreManager::ToolTip());
    ASSERT_TRUE(tooltips && tooltips->IsOpen() && tooltips->CurrentToolTip());
    const Engine::Rect note = tooltips->CurrentToolTip()->Bubble().ScreenRect();
    // The note's frame, drawn beyond its rectangle.
    const float frame = 16.0f * note.Size.y / tooltips->CurrentToolTip()->Bubble().Size().y;
    const Engine::Rect drawn{note.Min - Engine::Vec2(frame), note.Size + Engine::Vec2(2 * frame)};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(partsOf(name), before[name]) << "the note moved the name";
        EXPECT_FALSE(std::ranges::any_of(before[name], [&](const Engine::Rect& shown) {
            return Engine::Overlap(shown, drawn, 0.0f);
        })) << fmt::format("the note, up from {}, lies over the name", drawn.Min.y);
        EXPECT_EQ(seen(name), 1.0f) << "gave way";
    }
    Play("tap at 0.5 0.3\nwait 0.8");
    for (const char* name : names) EXPECT_EQ(partsOf(name), before[name]) << name << " did not go back";
}

INSTANTIATE_TEST_SUITE_P(Screens, LockedChestsNote, testing::ValuesIn(Testing::InEveryLanguage()),
                         Testing::ShapeAndLanguageName);

// Every point of a locked building's plot that a finger can reach answers for that building, and not for the one
// beside it, whose box reached over it while it was made for the finished building.
TEST_P(TownOnEachScreen, EachPointOfALockedPlotAnswersForItsOwnBuilding) {
    Play("wait 1");
    for (const char* name : {"Forge", "Guild"}) {
        SCOPED_TRACE(name);
        const auto& slot =
            *Engine::Scenes().FindObject("Town/Buildings/" + std::string(name))->GetComponent<BuildingSlot>();
        ASSERT_TRUE(slot.LoadedAsset);
        int wrong = 0;
        for (const auto* renderer : slot.LoadedAsset->GetComponentsInChildren<Engine::MeshRenderer>()) {
            const Engine::Mat4 matrix = renderer->Owner().WorldMatrix();
            for (const Engine::Vertex& vertex : renderer->Mesh->Geometry().Vertices) {
                const Engine::Vec3 at =
                    slot.Camera->WorldToScreenPoint(Engine::Vec3(matrix * Engine::Vec4(vertex.Position, 1)));
                const Engine::PointerTarget target = Engine::InputSystem::Pick({at.x, at.y});
                // Its own name, or another of the town's buttons over it, may take the finger there.
                if (target.IsInterface) continue;
                if (!target.Handler || target.Handler != &slot.Owner()) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "points of the plot that another building, or nothing, takes";
    }
}

// The caravan's camp stands clear of the barracks beside it, as a plot and once it stands: the guide's finger, drawn
// beside the wagon's middle where it points, covers no part of the barracks, and a tap there is the caravan's.
TEST_P(TownOnEachScreen, TheCaravansCampAndItsFingerStandClearOfTheBarracks) {
    const float height = static_cast<float>(GetParam().y);
    const auto expectClear = [&](const std::string& when) {
        SCOPED_TRACE(when);
        const auto& slot = *Engine::Scenes().FindObject("Town/Buildings/Caravan")->GetComponent<BuildingSlot>();
        const auto& wagon =
            *Engine::Scenes().FindObject("Town/Buildings/Caravan/Wagon")->GetComponent<Engine::BoxCollider>();
        const Engine::Vec3 point = slot.Camera->WorldToScreenPoint(wagon.WorldBounds().Center());
        const float barracks = ModelLeft("Barracks");
        // Along the wagon's middle, from end to end: each point is the caravan's where the camera shows it.
        const Engine::Bounds body = wagon.WorldBounds();
        int behind = 0;
        for (const float along : {0.15f, 0.3f, 0.5f, 0.7f, 0.85f}) {
            const Engine::Vec3 at = slot.Camera->WorldToScreenPoint(
                {body.Min.x + along * (body.Max.x - body.Min.x), body.Center().y, body.Center().z});
            const Engine::PointerTarget target = Engine::InputSystem::Pick({at.x, at.y});
            if (!target.IsInterface && target.Handler != &slot.Owner()) ++behind;
        }
        EXPECT_EQ(behind, 0) << "points of the wagon that another building, or nothing, takes";
        // The hand is drawn to the right of the point it shows, about a seventh of the screen's height across.
        EXPECT_GE(barracks - point.x, 0.14f * height) << "the finger lies over the barracks: " << barracks - point.x;
        const Engine::PointerTarget target = Engine::InputSystem::Pick({point.x, point.y});
        EXPECT_TRUE(target.IsInterface || target.Handler == &slot.Owner()) << "the wagon's middle is not the caravan's";
    };
    Play("wait 1");
    expectClear("over the plot");
    Play("tap Overlay/Headings/Caravan/Reveal\nwait object Overlay/Headings/Caravan/Default within 10\nwait 6");
    expectClear("once the camp stands");
}

INSTANTIATE_TEST_SUITE_P(Screens, TownOnEachScreen,
                         testing::Values(Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720}, Engine::Vec2i{2520, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// While a guide lets only some things take a finger, a drag across the town does not move it: the drag is answered with
// the guide's word, once a drag, and a drag moves the town again once the limits are lifted.
TEST_F(Town, ADragThatAGuideHoldsBackIsAnsweredWithItsWord) {
    using Studio::Core::EventSystemSingleton;
    Play("wait 1");
    std::vector<std::string> refused;
    EventSystemSingleton::PressRefused()->Subscribe(
        &Camera(), std::function<void(Engine::SceneObject&)>(
                       [&refused](Engine::SceneObject& touched) { refused.push_back(touched.Name()); }));
    const float before = Camera().Position().x;
    EventSystemSingleton::LimitInputByObjects(EventSystemSingleton::Names{"Caravan"});
    // Over the cobbles in front of the buildings, where no building takes the press.
    Play("drag 0.45 0.3 0.6 0.3 over 0.4\nwait 0.2");
    EXPECT_EQ(refused, std::vector<std::string>{"Drag"});
    EXPECT_FLOAT_EQ(Camera().Position().x, before) << "the town held still";
    Play("expect text \"Not yet: first do what the guide asks\"\nwait 3");
    EventSystemSingleton::AllowInput();
    Play("drag 0.45 0.3 0.6 0.3 over 0.4\nwait 1");
    EXPECT_EQ(refused.size(), 1u);
    EXPECT_NE(Camera().Position().x, before);
}
