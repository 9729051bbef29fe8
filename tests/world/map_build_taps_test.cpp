// The war map takes no tap while it is drawn and plays its reveals, yet its markers already stand there and look ready.
// A tap on one of them then is what the player wants: it is answered as soon as the map takes taps, never lost.
#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "engine/scene/world.h"
#include "support/hub_fixture.h"
#include "world/map/map_system.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_content.h"
#include "world/map/screen/map_node_visual.h"

namespace Korvex::Map {
namespace {

using Studio::Core::CoreManager;

class MapBuildTaps : public Testing::HubFixture {
protected:
    static MapContent& Content() {
        const auto* map = CoreManager::Get<MapSystem>();
        if (!map || !map->Content()) throw std::runtime_error("no war map");
        return *map->Content();
    }

    /// A marker that is drawn, other than the one named.
    static MapEncounterNode* DrawnMarker(const std::string& besides = {}) {
        for (MapEncounterNode* node : Engine::Scenes().FindComponents<MapEncounterNode>()) {
            if (node->EncounterID().empty() || node->EncounterID() == besides || !node->NodeVisual) continue;
            if (node->Owner().ActiveInHierarchy() && node->NodeVisual->GlobalAlpha > 0.5f) return node;
        }
        return nullptr;
    }

    /// Taps the first marker as soon as it is drawn, while the map is still being built; with a hold, the finger stays
    /// down that long.
    void TapTheFirstDrawnMarker(const std::string& besides = {}, double hold = 0) {
        MapEncounterNode* marker = nullptr;
        StepUntil("a marker to be drawn", [&] { return (marker = DrawnMarker(besides)) != nullptr; }, 10);
        ASSERT_TRUE(Content().Building()) << "the map was built before its first marker showed: nothing to test";
        Play(hold > 0 ? fmt::format("hold {} for {}", marker->EncounterID(), hold) : "tap " + marker->EncounterID());
        Play("wait object CampaignRoot/Screen/Interface/Mission within 5");
        EXPECT_FALSE(Content().Building());
    }
};

// The first visit reveals the region and fades its markers in.
TEST_F(MapBuildTaps, AMarkerTappedAsItFadesInOpensItsCard) {
    Play("wait 2\ntap NavBar/Campaign\nwait state Campaign");
    TapTheFirstDrawnMarker();
}

// Back from a won mission, the other markers stand drawn while the won one plays its completion.
TEST_F(MapBuildTaps, AMarkerTappedWhileAWonMissionCompletesOpensItsCard) {
    Play("wait 2\ntap NavBar/Campaign\nwait state Campaign\nwait 5\ngo to state Hub\nwait 2");
    const auto data = CoreManager::DB()->Get<MapData>();
    ASSERT_TRUE(data);
    std::string won;
    for (const auto& region : data->MapRegions.ToVector()) {
        for (const auto& record : region->ActiveEncounters.ToVector()) {
            if (!won.empty() || record->Completed.Value() || record->PositionIndex.Value() < 0) continue;
            won = record->EncounterID.Value();
            region->PendingCompleteData = PendingEncounterCompletionData{won, record->PositionIndex.Value(), false};
        }
    }
    ASSERT_FALSE(won.empty());
    Play("tap NavBar/Campaign\nwait state Campaign");
    TapTheFirstDrawnMarker(won);
}

// A land already seen is drawn at once, and the map takes taps a frame or two after its markers show: a finger that
// comes down on one then and lifts once the map is open reached nothing, for the press was made while it was shut.
class MapBuildTapsOnASeenLand : public MapBuildTaps, public testing::WithParamInterface<double> {
protected:
    MapBuildTapsOnASeenLand() {
        SavePatch = R"({"MapData": {"_SeenRegions": [{"RegionType": {"Value": 0}, "SeenIndices": [{"Value": 0}]}]}})";
    }
};

TEST_P(MapBuildTapsOnASeenLand, AMarkerTappedAsItShowsOpensItsCard) {
    Play("wait 2\ntap NavBar/Campaign\nwait state Campaign");
    TapTheFirstDrawnMarker({}, GetParam());
}

// A quick tap, and a finger that rests a moment as a slow player's does.
INSTANTIATE_TEST_SUITE_P(Fingers, MapBuildTapsOnASeenLand, testing::Values(0.0, 0.3));

// A back press after the tap is the last wish: the map is left, and the tap opens nothing then or on the next visit.
TEST_F(MapBuildTaps, ABackPressedAfterTheTapLeavesAndTheTapOpensNothingLater) {
    Play("wait 2\ntap NavBar/Campaign\nwait state Campaign");
    MapEncounterNode* marker = nullptr;
    StepUntil("a marker to be drawn", [&] { return (marker = DrawnMarker()) != nullptr; }, 10);
    ASSERT_TRUE(Content().Building());
    Play("tap " + marker->EncounterID() + "\nback\nwait state Hub within 10\nwait 1");
    Play("tap NavBar/Campaign\nwait state Campaign\nwait 6\nexpect no object CampaignRoot/Screen/Interface/Mission");
}

}  // namespace
}  // namespace Korvex::Map
