// The war map's markers are a finger's size wherever a player meets them: while the mentor speaks beside them, with the
// table drawn back for his box as far as it needs, and once he is gone, from 4:3 to 21:9.
#include <fmt/format.h>

#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "support/hub_fixture.h"
#include "world/map/map_system.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_content.h"

namespace Korvex::Map {
namespace {

/// The least side of a marker's plate that a finger finds at once, in the screen's own pixels.
constexpr float Fingertip = 44.0f;

class MapMarkerSize : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    MapMarkerSize() { Options.Application.Size = GetParam(); }

    /// The smallest plate of the markers that the table shows now, and whose it is.
    std::pair<float, std::string> SmallestMarker() const {
        const auto* map = Studio::Core::CoreManager::Get<MapSystem>();
        const Engine::Camera* camera = map && map->Content() ? map->Content()->MapCamera() : nullptr;
        std::pair<float, std::string> smallest{std::numeric_limits<float>::max(), ""};
        if (!camera) return smallest;
        for (const EncounterNodeBase* node : Engine::Scenes().FindComponents<EncounterNodeBase>()) {
            const Engine::SceneObject* plate = node->Owner().FindChild("Plate");
            if (node->EncounterID().empty() || !plate || !plate->ActiveInHierarchy()) continue;
            const Engine::Rect drawn = Studio::Dialogue::PointedRect(*plate, camera);
            const float side = std::min(drawn.Size.x, drawn.Size.y);
            if (side < smallest.first) smallest = {side, node->EncounterID()};
        }
        return smallest;
    }
};

// With the mentor's first words on the first act's map, his pointing at its first story mission, and on the second
// act's map with his words over its two lands, and at the region's master; then with nobody speaking.
TEST_P(MapMarkerSize, EveryMarkerIsAFingersSizeWhileTheMentorSpeaksAndAfter) {
    struct Visit {
        const char* Save;
        const char* Reach;
    };
    const std::string mentor = "wait object Dialogue/Box/Content/Hub within 20\nwait line within 20\nwait 2";
    for (const Visit& visit :
         {Visit{"guide_at_map", "wait text \"Tap the war map\" within 10\ntap hint\nwait state Campaign within 20"},
          Visit{"second_act",
                "wait state DailyLogin within 30\nwait 1\ntap Day1/Collect\nwait object PopUpCanvas/Rewards within 5\n"
                "tap Rewards/Window/Buttons/Continue\nwait no object PopUpCanvas/Rewards\ntap Header/BackButton\n"
                "wait state Hub\ntap NavBar/Campaign\nwait state Campaign within 30"}}) {
        SCOPED_TRACE(visit.Save);
        Play(fmt::format("start from {}\nwait no object LoadingScreen within 60\n{}\n{}", visit.Save, visit.Reach,
                         mentor));
        int lines = 0;
        while (Studio::Core::CoreManager::Dialogue()->IsRunning() && lines++ < 4) {
            const auto [side, marker] = SmallestMarker();
            EXPECT_GE(side, Fingertip) << marker << " is drawn " << side << " px wide beside the mentor's line "
                                       << lines;
            Play("read any line within 3\nwait 1");
        }
    }
    // The region's master's word waits for a tap on her marker, with the table drawn back under his box.
    Play(
        "start from guide_at_region_master\nwait state Hub within 60\nwait no object LoadingScreen within 30\n"
        "tap NavBar/Campaign\nwait state Campaign within 30\nwait object Dialogue/Box/TapHere within 20\nwait 3");
    {
        const auto [side, marker] = SmallestMarker();
        EXPECT_GE(side, Fingertip) << marker << " is drawn " << side << " px wide beside the word on the master";
    }
    Play(
        "start from known_town\nwait state Hub within 60\nwait no object LoadingScreen within 60\ngo to state "
        "Campaign\nwait 6");
    ASSERT_FALSE(Studio::Core::CoreManager::Dialogue()->IsRunning());
    const auto [side, marker] = SmallestMarker();
    EXPECT_GE(side, Fingertip) << marker << " is drawn " << side << " px wide with nobody speaking";
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapMarkerSize,
                         testing::Values(Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720}, Engine::Vec2i{1920, 1080},
                                         Engine::Vec2i{2520, 1080}),
                         [](const testing::TestParamInfo<Engine::Vec2i>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace
}  // namespace Korvex::Map
