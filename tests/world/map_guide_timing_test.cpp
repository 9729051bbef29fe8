// A guide on the war map holds every tap from its start, shown or not. So it must speak as soon as the map has been
// drawn: a marker that stands there, untouched by a tap that a hidden line swallows, reads as a broken map.
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/tap_here.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "support/drawn_hand.h"
#include "support/guide_steps.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "world/map/map_system.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_content.h"

namespace Korvex::Map {
namespace {

using Studio::Core::CoreManager;

class MapGuideTiming : public Testing::HubFixture {};

// The saves stand at the first mission and at the next story mission: each opens the map with a guide, the first of
// them with the region's first reveal.
TEST_F(MapGuideTiming, TheMentorSpeaksAsSoonAsTheMapTakesTaps) {
    for (const char* save : {"guide_at_map", "guide_at_next_story"}) {
        SCOPED_TRACE(save);
        Play(std::string("start from ") + save +
             "\nwait state Hub within 60\nwait no object LoadingScreen within 30\n"
             "wait 3\ngo to state Campaign");
        const auto* dialogue = CoreManager::Dialogue();
        ASSERT_TRUE(dialogue);
        StepUntil("the map to be drawn", [] {
            const auto* map = CoreManager::Get<MapSystem>();
            const MapContent* content = map ? map->Content() : nullptr;
            return content && !content->Building() && !content->AllEncountersOrdered.empty();
        });
        ASSERT_TRUE(dialogue->IsRunning()) << "no guide on the map";
        // The box slides in over a few frames after the mentor's first step.
        StepUntil("the mentor's words", [&] { return dialogue->IsBoxShown(); }, 1.0);
        Play("go to state Hub");
    }
}

// A marker or a land that the guide holds back says so, as the town's buildings do: a tap that does nothing at all
// reads as a broken map. What the guide asks for still opens. The first mission's guide holds back every other marker;
// the next story's lets every mission of the map be played, as the mentor said they all can be, and its words go once
// a card is open.
TEST_F(MapGuideTiming, AMarkerOrLandThatTheGuideHoldsBackSaysSo) {
    const auto saying = [] {
        for (const Engine::Text* text : Engine::Scenes().FindComponents<Engine::Text>())
            // Where the tip offers "Close tip", the word goes on to name it.
            if (text->IsActiveAndEnabled() && text->PlainText().starts_with("Not yet: first do what the guide asks"))
                return true;
        return false;
    };
    // The first mission's mentor speaks a line before he asks for its marker, and his second is written out before the
    // tap.
    const char* first = "read line within 30\nwait text \"Tap the red seal I point at\" within 10\nwait 6";
    const char* next = "wait text \"The red seal marks\" within 30";
    struct Case {
        const char* Save;
        const char* Asked;
        const char* Tapped;
        bool Opens;
    };
    for (const Case& tap : {Case{"guide_at_map", first, "L0_R1_Progression_2", false},
                            Case{"guide_at_map", first, "L0_R1_Progression_1_Priestess_Tutorial", true},
                            Case{"guide_at_next_story", next, "West/Area", false},
                            Case{"guide_at_next_story", next, "L0_R1_Progression_2", true},
                            Case{"guide_at_next_story", next, "L0_R1_Progression_1_Priestess_Tutorial", true}}) {
        SCOPED_TRACE(fmt::format("{}: {}", tap.Save, tap.Tapped));
        Play(
            fmt::format("start from {}\nwait state Hub within 60\nwait no object LoadingScreen within 30\nwait 3\n"
                        "go to state Campaign\n{}\nwait object Dialogue/Box/TapHere within 5\nwait 1",
                        tap.Save, tap.Asked));
        ASSERT_FALSE(saying());
        Play(fmt::format("tap {}\nwait 0.5", tap.Tapped));
        EXPECT_EQ(saying(), !tap.Opens);
        if (tap.Opens) {
            Play("wait object Mission within 5");
        } else {
            Play("expect no object Mission");
        }
    }
    // The card of a mission that the words did not point at takes them away: they asked for a card, and it is open.
    Play("wait no object Dialogue/Box/TapHere within 3");
}

// While the mentor's first words on the markers are read, before he points at the first mission, a tap on that
// mission's marker is what the words lead to: it opens its card, and the guide goes on from there. A tap on a marker
// that the guide does not let through yet goes on from the words, to the line that says which one to tap.
TEST_F(MapGuideTiming, ATapOnTheFirstMissionWhileTheMentorSpeaksOfTheMarkersOpensIt) {
    for (const auto& [tapped, opens] :
         {std::pair{"L0_R1_Progression_1_Priestess_Tutorial", true}, std::pair{"L0_R1_Progression_2", false}}) {
        SCOPED_TRACE(tapped);
        Play(
            "start from guide_at_map\nwait state Hub within 60\nwait no object LoadingScreen within 30\nwait 3\n"
            "go to state Campaign\nwait text \"Every marker is a place\" within 30");
        const auto* dialogue = dynamic_cast<Studio::Dialogue::DialogueSystem*>(CoreManager::Dialogue());
        ASSERT_TRUE(dialogue);
        StepUntil(
            "the words on the markers to be written out",
            [&] { return dynamic_cast<Studio::Dialogue::WaitForInputAction*>(dialogue->CurrentAction()) != nullptr; },
            30);
        Play("wait 1\nexpect no text \"Tap the red seal I point at\"");
        // Where the marker is drawn: the words cover the whole screen, so a tap there meets them first.
        const Engine::SceneObject* marker = Engine::Scenes().FindObject(tapped);
        ASSERT_TRUE(marker && marker->FindChild("Plate"));
        TapInOneFrame(
            Studio::Dialogue::PointedRect(*marker->FindChild("Plate"), CoreManager::Dialogue()->GetCurrentCamera())
                .Center());
        Play("wait 2");
        if (opens) {
            Play("expect object Mission\nwait text \"Tap Choose team\" within 5");
        } else {
            Play("expect no object Mission\nwait text \"Tap the red seal I point at\" within 5");
        }
        Play("go to state Hub");
    }
}

/// The guide's finger on the war map, at 4:3, 16:9 and 21:9.
class MapGuideHand : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    MapGuideHand() { Options.Application.Size = GetParam(); }

    /// The first region's missions, which the map shows.
    static std::vector<Engine::SceneObject*> Missions() {
        std::vector<Engine::SceneObject*> shown;
        for (EncounterNodeBase* node : Engine::Scenes().FindComponents<EncounterNodeBase>()) {
            if (node->Owner().ActiveInHierarchy() && node->Owner().FindChild("Plate") && !node->EncounterID().empty())
                shown.push_back(&node->Owner());
        }
        return shown;
    }

    /// With the finger on `target`, its tip touches the marker as it is drawn, and its hand lies over the middle of
    /// no other of `shown`, which it would read as pointing at, nor over the power that another asks, its star and
    /// number, written beside it.
    void ExpectHandOnlyOn(const Engine::SceneObject& target, const std::vector<Engine::SceneObject*>& shown,
                          const Engine::Camera* cam) {
        SCOPED_TRACE(target.Name());
        const auto& system = *Engine::Ref(dynamic_cast<Studio::Dialogue::DialogueSystem*>(CoreManager::Dialogue()));
        const Studio::Dialogue::TapHere& finger = *Engine::Ref(Engine::Ref(system.Box())->TapHere);
        ASSERT_TRUE(finger.Owner().ActiveInHierarchy());
        const Engine::Rect hand = Testing::HandDrawn(*finger.Hand);
        const Engine::SceneObject& icon = *Engine::Ref(Testing::TapHandIcon());
        // On the plate as it is drawn, where a tap reaches it: not only on the wider collider about it.
        EXPECT_NO_THROW(Play("expect hint on target within 2")) << "the fingertip is off the marker";
        for (const Engine::SceneObject* other : shown) {
            if (other == &target) continue;
            const Engine::Rect plate = Studio::Dialogue::PointedRect(*other->FindChild("Plate"), cam);
            EXPECT_FALSE(Studio::Dialogue::Overlap(hand, {plate.Min + plate.Size * 0.25f, plate.Size * 0.5f}))
                << "the hand lies over " << other->Name();
            // The star by the middle of its picture, which a finger's end touching one of its points leaves to be
            // read; the number where its glyphs are.
            std::vector<Engine::Rect> power;
            if (const Engine::SceneObject* star = other->FindChild("Power"); star && star->ActiveInHierarchy()) {
                const Engine::Rect drawn = Studio::Dialogue::PointedRect(*star, cam);
                power.push_back({drawn.Min + drawn.Size * 0.25f, drawn.Size * 0.5f});
            }
            if (const Engine::SceneObject* number = other->FindChild("Rating"); number && number->ActiveInHierarchy())
                std::ranges::copy(Studio::Dialogue::TargetLabels(*number, cam), std::back_inserter(power));
            for (const Engine::Rect& label : power)
                EXPECT_FALSE(label.Size.x > 0 && Testing::HandCovers(icon, label))
                    << "the hand covers the power of " << other->Name() << " " << Testing::Show(label);
        }
    }
};

// "The marker I point at": wherever the markers of a region stand, the finger on one of them lies clear of the others.
// Every marker of the first region is pointed at in turn, with the region's master shown at its middle, where he
// stands among the others once the story is won.
TEST_P(MapGuideHand, PointsAtTheMarkerItMeansAndLiesOverNoOther) {
    Play(
        "start from guide_before_region_master\nwait no object LoadingScreen within 30\nwait 3\n"
        "go to state Campaign\nwait 6");
    auto& system = *Engine::Ref(dynamic_cast<Studio::Dialogue::DialogueSystem*>(CoreManager::Dialogue()));
    Engine::Camera* cam = system.GetCurrentCamera();
    Studio::Dialogue::DialogueBox& box = *Engine::Ref(system.Box());
    Studio::Dialogue::TapHere& finger = *Engine::Ref(box.TapHere);
    // As a dialogue opens it.
    box.Init();
    auto& action = *Engine::Ref(Build("{TapHereAction: {}}").GetComponent<Studio::Dialogue::TapHereAction>());
    std::vector<Engine::SceneObject*> shown = Missions();
    ASSERT_GE(shown.size(), 4);
    MinibossEncounterNode* master = nullptr;
    for (Engine::SceneObject* around = shown.front()->Parent(); around && !master; around = around->Parent())
        master = around->GetComponentInChildren<MinibossEncounterNode>(Engine::Inactive::Include);
    ASSERT_TRUE(master);
    master->Owner().SetActive(true);
    shown.push_back(&master->Owner());
    Step(3);
    for (Engine::SceneObject* target : shown) {
        Await(finger.SetTransform(&action, target, cam));
        Step(2);
        ExpectHandOnlyOn(*target, shown, cam);
    }
    box.Clear();
}

/// From the war map: that mission opened, its team chosen (with a second hero where the mission wants two), and the
/// mission won at once through the battle's cheat menu, up to the results.
std::string WinAtOnce(const char* mission, bool secondHero) {
    std::string lines = fmt::format(
        "tap {}\nwait object Mission\ntap SelectTeam\nwait state Embark\nwait object Slot1 within 5\nwait 1\n",
        mission);
    if (secondHero) lines += "tap Slots/Slot2\nwait 2\ntap Tray/Small/Viewport/Content/Hero2\nwait 2\n";
    return lines +
           "tap EmbarkButton\nwait state Combat within 60\nwait 6\ntap Cheats/Open\nwait object Cheats/Menu\n"
           "tap Cheats/Menu/Window/Body/Commands/SkipEncounterVictory\n"
           "wait object Results/Window/Banner within 60\n";
}

// The mentor's words at the region's master, as they come once the region's story is won, with his box under the
// table: the finger on the master, in the middle of the region, leaves every other mission and its power in sight.
TEST_P(MapGuideHand, AtTheRegionsMasterLeavesTheOtherMissionsInSight) {
    Play(Testing::StartInTheTown("guide_before_region_master") +
         "tap NavBar/Campaign\nwait state Campaign within 30\nwait 6\n" +
         WinAtOnce("L0_R1_Progression_1_Priestess_Tutorial", false) +
         "wait object Results/Window/Buttons/Continue within 10\ntap Results/Window/Buttons/Continue\n"
         "wait state Campaign within 60\nwait 8\n" +
         WinAtOnce("L0_R1_Progression_2", true) +
         "read line within 30\nwait no object Dialogue/Box within 5\nwait object Results/Window/Buttons/Continue "
         "within 5\n"
         "tap Results/Window/Buttons/Continue\n"
         "wait state Campaign within 60\nwait object Dialogue/Box/TapHere within 20\nwait 1.5");
    const std::vector<Engine::SceneObject*> shown = Missions();
    const auto master = std::ranges::find_if(
        shown, [](const Engine::SceneObject* node) { return node->GetComponent<MinibossEncounterNode>(); });
    ASSERT_NE(master, shown.end());
    ASSERT_GE(shown.size(), 4);
    ExpectHandOnlyOn(**master, shown, CoreManager::Dialogue()->GetCurrentCamera());
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapGuideHand,
                         testing::Values(Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720}, Engine::Vec2i{2520, 1080}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace Korvex::Map
