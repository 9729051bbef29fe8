#include "combat/simulation/encounters/encounter_master.h"
#include "core/time/timer_manager.h"
#include "data/save/records/map_data.h"
#include "data/save/records/player_data.h"
#include "support/save_fixture.h"
#include "world/map/map_system.h"

namespace Korvex::Map {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// One act with a forest of two story steps, a challenge and two fillers, and a village whose story waits on the forest.
constexpr const char* Catalogue = R"(
Test/P1: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Progression, ProgressionIndex: 2}
Test/P0: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Progression, ProgressionIndex: 1}
Test/P2: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Progression, ProgressionIndex: 3, Prerequisites: [P0]}
Test/V0: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Progression, Prerequisites: [P0]}
Test/C0: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Challenge}
Test/C1: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Challenge}
Test/F0: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Filler}
Test/F1: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Filler}
Test/Mini: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Miniboss}
Test/Boss: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Boss}
Test/Forest: !EncounterRegion
  EncounterRegionType: Forest
  Encounters: [P1, P0, P2, C0, C1, F0, F1, Mini]
  TotalNonMinibossNodeSlots: 4
  ProgressionsPerRefresh: 2
Test/Village: !EncounterRegion {EncounterRegionType: Village, Encounters: [V0, C0], TotalNonMinibossNodeSlots: 3}
Test/Act0: !EncounterLoop {Loop: 0, EncounterRegions: [Test/Forest, Test/Village], BossEncounter: Boss}
Test/Act1: !EncounterLoop {Loop: 1, EncounterRegions: [Test/Village]}
Test/Master: !EncounterMaster
  RegionData: [{Region: Forest, NodeCount: 4}, {Region: Village, NodeCount: 3}]
  Loops: [Test/Act0, Test/Act1]
  Encounters: [Test/P0, Test/P1, Test/P2, Test/V0, Test/C0, Test/C1, Test/F0, Test/F1, Test/Mini, Test/Boss]
)";

class MapTest : public Testing::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Define(Catalogue);
        StartMap();
    }

    /// The service as start-up leaves it, on a loaded save.
    void StartMap() {
        Load();
        Map = StartMapService("MapSystem: {EncounterMasterRef: Test/Master, RefreshIntervalHours: 6}");
        Step();
    }

    void Refresh() {
        Await(Map->RefreshMapDataAsyncVoid());
        EXPECT_TRUE(Map->MapDataRefreshHandle.IsSet());
    }

    MapData& Saved() const { return *DB->Get<MapData>(); }
    MapRegionData& Region(int index) const { return *Saved().MapRegions[index]; }

    std::vector<std::string> Placed(int region) const {
        std::vector<std::string> ids;
        for (const auto& entry : Region(region).ActiveEncounters) ids.push_back(entry->EncounterID.Value());
        return ids;
    }

    std::shared_ptr<MapEncounterData> Node(int region, const std::string& id) const {
        return Region(region).ActiveEncounters.Find(
            [&](const MapEncounterData& entry) { return entry.EncounterID.Value() == id; });
    }

    /// Wins or loses one battle picked on the map.
    void Win(const std::string& id) { Await(Map->CompleteEncounter(id, 5, 10, 2)); }
    void Lose(const std::string& id, int rooms = 1) { Await(Map->LoseEncounter(id, 5, rooms, 10, 2)); }

    MapSystem* Map = nullptr;
};

TEST_F(MapTest, ANewSaveStartsTheActAndPlacesItsEncounters) {
    Refresh();
    EXPECT_EQ(Saved().BossEncounterID.Value(), "Boss");
    EXPECT_EQ(Saved().LoopIndex.Value(), 0);
    ASSERT_EQ(Saved().MapRegions.OccupiedCount(), 2);
    EXPECT_EQ(Region(0).Region.Value(), EncounterRegionType::Forest);
    // Two story steps in order of their index, then no challenge but fillers; the third step waits on the first.
    const std::vector<std::string> forest = Placed(0);
    EXPECT_THAT(forest, ElementsAre("P0", "P1", testing::_, testing::_));
    EXPECT_THAT(std::vector(forest.begin() + 2, forest.end()), UnorderedElementsAre("F0", "F1"));
    // A region whose story is locked gets exactly one challenge, and no filler to fill the rest.
    EXPECT_THAT(Placed(1), ElementsAre("C0"));

    std::vector<int> nodes;
    for (const auto& entry : Region(0).ActiveEncounters) nodes.push_back(entry->PositionIndex.Value());
    EXPECT_THAT(nodes, UnorderedElementsAre(0, 1, 2, 3));
    EXPECT_GT(Saved().LastMapResetTime.Value(), 0);

    // Within the same slot of the day nothing is placed again.
    Node(0, "F0")->PositionIndex.SetValue(9);
    Refresh();
    EXPECT_EQ(Node(0, "F0")->PositionIndex.Value(), 9);
}

TEST_F(MapTest, ARegenerationKeepsNodesAndRevealsNewcomersWhereWinsStood) {
    Refresh();
    Win("P0");
    const int p1Node = Node(0, "P1")->PositionIndex.Value();
    const int wonNode = Node(0, "P0")->PositionIndex.Value();
    Region(0).PendingCompleteData.reset();
    Saved().LastMapResetTime.SetValue(0);
    Refresh();

    // P0 is won for the loop; P2's prerequisite now is, and so is the village's story.
    const std::vector<std::string> forest = Placed(0);
    EXPECT_THAT(std::vector(forest.begin(), forest.begin() + 2), ElementsAre("P1", "P2"));
    EXPECT_EQ(Node(0, "P1")->PositionIndex.Value(), p1Node);
    EXPECT_FALSE(Node(0, "P1")->New);
    const auto onWonNode = Region(0).ActiveEncounters.Find(
        [&](const MapEncounterData& entry) { return entry.PositionIndex.Value() == wonNode; });
    ASSERT_TRUE(onWonNode);
    EXPECT_TRUE(onWonNode->New);
    EXPECT_THAT(Placed(1), ElementsAre("V0"));
}

TEST_F(MapTest, FreeNodesAndSeenRegions) {
    MapData& map = Saved();
    EXPECT_FALSE(map.HasSeenRegion(EncounterRegionType::Desert, 1));
    EXPECT_EQ(map.SeenRegions_.Count(), 0);
    map.MarkRegionSeen(EncounterRegionType::Desert, 1);
    map.MarkRegionSeen(EncounterRegionType::Desert, 1);
    EXPECT_TRUE(map.HasSeenRegion(EncounterRegionType::Desert, 1));
    EXPECT_FALSE(map.HasSeenRegion(EncounterRegionType::Desert, 0));
    ASSERT_EQ(map.SeenRegions_.Count(), 1);
    EXPECT_EQ(map.SeenRegions_[0]->SeenIndices.Count(), 1);

    MapRegionData region;
    Combat::EncounterRegion layout;
    layout.TotalNonMinibossNodeSlots = 3;
    for (const int taken : {0, 1}) {
        auto entry = std::make_shared<MapEncounterData>();
        entry->PositionIndex.SetValue(taken);
        region.ActiveEncounters.Add(entry);
    }
    EXPECT_FALSE(region.IsPositionFree(1));
    EXPECT_TRUE(region.IsPositionFree(2));
    for (int draw = 0; draw < 5; ++draw) EXPECT_EQ(region.GetPositionIndex(layout.TotalNonMinibossNodeSlots), 2);
    // The node of a completion still to be shown is kept free, so nothing is left but the fallback.
    region.PendingCompleteData = PendingEncounterCompletionData{"X", 2, false};
    EXPECT_EQ(region.GetPositionIndex(layout.TotalNonMinibossNodeSlots), 0);
    layout.TotalNonMinibossNodeSlots = 0;
    EXPECT_EQ(region.GetPositionIndex(layout.TotalNonMinibossNodeSlots), 0);
}

TEST_F(MapTest, TheDayIsCutIntoSlotsFromMidnight) {
    const double midnight = Studio::Core::TimerManager::StartOfDay();
    const double now = Studio::Core::TimerManager::GetTime();  // 10:00
    struct Case {
        int Hours;
        double LastReset;
        bool Due;
    };
    for (const Case& c : {Case{6, now - 3600, false}, Case{6, midnight + 6 * 3600 - 1, true}, Case{24, midnight, false},
                          Case{24, midnight - 60, true}, Case{6, 0, true}}) {
        Map->RefreshIntervalHours = c.Hours;
        Saved().LastMapResetTime.SetValue(c.LastReset);
        EXPECT_EQ(Map->ShouldRefresh(Saved()), c.Due) << c.Hours << " hours, reset at " << c.LastReset - midnight;
    }
    // The clock has run on a little since 10:00.
    const auto near = [](std::chrono::milliseconds left, std::chrono::hours hours) {
        return left <= hours && left > hours - std::chrono::seconds(1);
    };
    Map->RefreshIntervalHours = 6;
    EXPECT_PRED2(near, Map->NextRefreshTime(), std::chrono::hours(2));

    // Not a factor of 24: once a day, though the countdown keeps the configured hours.
    Map->RefreshIntervalHours = 5;
    Saved().LastMapResetTime.SetValue(midnight + 1);
    ExpectError("MapSystem.RefreshIntervalHours must be a factor of 24");
    EXPECT_FALSE(Map->ShouldRefresh(Saved()));
    EXPECT_PRED2(near, Map->NextRefreshTime(), std::chrono::hours(5));
}

TEST_F(MapTest, APaidRefreshIsOfferedOnlyWhenAFinishedNodeCanBeFilled) {
    Refresh();
    EXPECT_FALSE(Map->CanRefreshMap());
    Win("C0");  // the village's only node, and its pool has no fillers
    EXPECT_FALSE(Map->CanRefreshMap());
    Win("F0");
    EXPECT_TRUE(Map->CanRefreshMap());
}

TEST_F(MapTest, WinsAndLossesAreRecordedOnTheNodeAndSurviveARelaunch) {
    Refresh();
    Lose("P1", 2);
    Win("P1");
    const auto node = Node(0, "P1");
    EXPECT_TRUE(node->Completed.Value());
    EXPECT_TRUE(node->New);
    EXPECT_EQ(node->AttemptedCount.Value(), 1);
    ASSERT_TRUE(Region(0).PendingCompleteData);
    EXPECT_EQ(Region(0).PendingCompleteData->EncounterID, "P1");
    EXPECT_EQ(Region(0).PendingCompleteData->NodePositionIndex, node->PositionIndex.Value());
    EXPECT_FALSE(Region(0).PendingCompleteData->RegionComplete);

    // A replay changes nothing.
    node->New = false;
    Region(0).PendingCompleteData.reset();
    Win("P1");
    EXPECT_FALSE(node->New);
    EXPECT_FALSE(Region(0).PendingCompleteData);
    EXPECT_EQ(Region(0).CompletedEncounters.Count(), 1);

    // Battles that were not picked on the map record nothing.
    Map->PendingEncounterSource = EncounterSource::Test;
    Win("P0");
    EXPECT_FALSE(Node(0, "P0")->Completed.Value());

    Push();
    Quit();
    Launch();
    Load();
    EXPECT_TRUE(Node(0, "P1")->Completed.Value());
    EXPECT_FALSE(Node(0, "P1")->New);
    EXPECT_EQ(Node(0, "P1")->AttemptedCount.Value(), 1);
    EXPECT_FALSE(Region(0).PendingCompleteData);
    EXPECT_THAT(Region(0).CompletedEncounters.ToVector().size(), 1u);
}

TEST_F(MapTest, TheMinibossCompletesItsRegionAndTheBossTheAct) {
    Refresh();
    Map->LastMapCameraPositionX = 7;
    Lose("Mini");
    Win("Mini");
    EXPECT_TRUE(Region(0).IsComplete.Value());
    EXPECT_EQ(Region(0).MiniBossAttempts.Value(), 1);
    ASSERT_TRUE(Region(0).PendingCompleteData);
    EXPECT_EQ(Region(0).PendingCompleteData->NodePositionIndex, -1);
    EXPECT_TRUE(Region(0).PendingCompleteData->RegionComplete);
    EXPECT_EQ(Map->LastMapCameraPositionX, 0);

    // A boss loss waits for the next save.
    Push();
    Lose("Boss");
    EXPECT_EQ(Saved().BossEncounterAttempts.Value(), 1);
    EXPECT_EQ(Stored("MapData", "BossEncounterAttempts/Value"), "0");

    Win("Boss");
    EXPECT_EQ(Saved().LoopIndex.Value(), 1);
    EXPECT_TRUE(Saved().LoopComplete.Value());
    EXPECT_EQ(DB->Get<Studio::Data::Database::PlayerData>()->Level(), 2);

    // The next refresh starts the new act; its boss, the last act's, keeps the index where it is.
    Refresh();
    EXPECT_FALSE(Saved().LoopComplete.Value());
    ASSERT_EQ(Saved().MapRegions.OccupiedCount(), 1);
    EXPECT_EQ(Region(0).Region.Value(), EncounterRegionType::Village);
    Saved().BossEncounterID.SetValue("Boss");
    Win("Boss");
    EXPECT_EQ(Saved().LoopIndex.Value(), 1);
}

}  // namespace
}  // namespace Korvex::Map
