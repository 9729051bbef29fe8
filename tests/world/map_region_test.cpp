#include "world/map/screen/map_region.h"
#include "data/save/records/map_data.h"
#include "engine/ui/text.h"
#include "support/fake_texts.h"
#include "support/save_fixture.h"
#include "world/hub/hub_camera_drag.h"
#include "world/hub/hub_controller.h"
#include "world/map/map_system.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_content.h"
#include "world/map/screen/map_mission_popup.h"
#include "world/map/screen/map_region_visual.h"

namespace Korvex::Map {
namespace {

// An act of one forest: two story steps, a filler, and its miniboss.
constexpr const char* Catalogue = R"(
Test/S1: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Progression, ProgressionIndex: 1}
Test/S2: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Progression, ProgressionIndex: 2}
Test/F1: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Filler}
Test/Mini: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Miniboss}
Test/Forest: !EncounterRegion {EncounterRegionType: Forest, Encounters: [S1, S2, F1, Mini], TotalNonMinibossNodeSlots: 4, ProgressionsPerRefresh: 2}
Test/Act0: !EncounterLoop {Loop: 0, EncounterRegions: [Test/Forest]}
Test/Act1: !EncounterLoop {Loop: 1, EncounterRegions: [Test/Forest]}
Test/Master: !EncounterMaster
  RegionData: [{Region: Forest, NodeCount: 4}]
  Loops: [Test/Act0, Test/Act1]
  Encounters: [Test/S1, Test/S2, Test/F1, Test/Mini]
Test/Icons: !EncounterTypeSpriteEnumTable {}
)";

std::string Node(const std::string& name) {
    return fmt::format(R"(
                      {0}:
                        MapEncounterNode: {{NodeVisual: ., IconTable: Test/Icons}}
                        MapNodeVisual: {{NodeSpriteRenderer: Icon}}
                        Children: {{Icon: {{SpriteRenderer: {{Size: [1, 1]}}}}}})",
                       name);
}

/// The map screen with one region object of four nodes, drawn on its visual as the map's are, on a save whose act
/// has been placed.
class MapRegionTest : public Testing::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Define(Catalogue);
        Load();
        Map = StartMapService();
        Content = Build(R"(
            MapContent: {MissionPopup: Popup}
            Children:
              Popup:
                Active: false
                MapMissionPopup: {MapContent: .., Title: T, Description: D, CompletedObject: Won}
                Children: {T: {Rect: {}, Text: {}}, D: {Rect: {}, Text: {}}, Won: {Active: false}})")
                      .GetComponent<MapContent>();
        // The map stands in the hub's stage "Campaign", which the hub lists when its scene has loaded.
        Build(R"(
            MiniScene: {State: Campaign, Camera: Camera}
            Children:
              Camera: {Camera: {}}
              Drag: {HubCameraDrag: {}}
              Region:
                MapRegion: {Visual: V, Nodes: [N0, N1, N2, N3], MinibossNode: Boss}
                Children:
                  Boss: {MinibossEncounterNode: {}}
                  V:
                    MapRegionVisual: {BaseRegionRenderer: S, MapNodeVisuals: [N0, N1, N2, N3]}
                    Children:
                      S: {MeshRenderer: {Mesh: Primitives/Plane}})" +
              Node("N0") + Node("N1") + Node("N2") + Node("N3"));
        auto* hub = Build("HubController: {SceneAssetRef: Scenes/Empty}").GetComponent<Buildings::HubController>();
        Studio::Core::CoreManager::RegisterCoreGameplaySystem<Buildings::HubController>(hub);
        hub->CollectMiniScenes();
        Step();
        Await(Map->RefreshMapDataAsyncVoid());
    }

    MapData& Saved() const { return *DB->Get<MapData>(); }
    MapRegion& Region() const { return *Content->Regions.at(0); }

    void Draw() { Await(Content->PopulateAsyncVoid(DB->Get<MapData>()), 60); }

    /// The encounter on each node, "-" for an empty one, "+" after a completed one.
    std::string Nodes() const {
        std::string shown;
        for (const auto& node : Region().Nodes) {
            shown += node->EncounterID().empty() ? "-" : node->EncounterID() + (node->Complete() ? "+" : "");
            shown += " ";
        }
        return shown;
    }

    int NodesWith(const std::string& prefix) const {
        return static_cast<int>(std::ranges::count_if(
            Region().Nodes, [&](const auto& node) { return node->EncounterID().starts_with(prefix); }));
    }

    MapSystem* Map = nullptr;
    MapContent* Content = nullptr;
};

TEST_F(MapRegionTest, AFirstVisitRevealsTheRegionAndAWinComesBackAsAReplay) {
    Draw();
    EXPECT_EQ(NodesWith("S"), 2);
    EXPECT_EQ(NodesWith("F1"), 1);
    EXPECT_TRUE(Saved().HasSeenRegion(EncounterRegionType::Forest, 0));
    EXPECT_EQ(Region().Visual->RevealCompletion, 1);
    EXPECT_FLOAT_EQ(Region().Visual->CurrentProgressAmount, 0);
    EXPECT_TRUE(Region().MinibossNode->EncounterID().empty());

    Map->PendingEncounterSource = EncounterSource::Campaign;
    Await(Map->CompleteEncounter("S1", 3, 4, 5));
    Draw();
    // The won node erodes and returns completed; its share of the bar has been added by the fill.
    EXPECT_THAT(Nodes(), testing::HasSubstr("S1+"));
    EXPECT_FLOAT_EQ(Region().Visual->TargetProgressAmount, 50);
    EXPECT_FALSE(Saved().MapRegions[0]->PendingCompleteData);
    EXPECT_TRUE(Region().MinibossNode->EncounterID().empty());

    // With the whole story won, the miniboss shows, and a tap on the region is its tap.
    Await(Map->CompleteEncounter("S2", 3, 4, 5));
    Draw();
    EXPECT_EQ(Region().MinibossNode->EncounterID(), "Mini");
    EXPECT_TRUE(Region().CanTint());

    Await(Map->CompleteEncounter("Mini", 3, 4, 5));
    Draw();
    EXPECT_TRUE(Region().MinibossNode->EncounterID().empty());
    EXPECT_TRUE(Region().MinibossNode->Complete());
}

// A won mission's card says that it is won, and a won story mission what came of it, since its call to arms reads
// wrong once answered; a mission still open, or won with nothing more to say, keeps its description.
TEST_F(MapRegionTest, AWonMissionsCardSaysItIsWonAndAStoryMissionWhatCameOfIt) {
    Testing::ProvideTexts({{"S1_Desc", "Find her."},
                           {"S1_Done", "She is safe."},
                           {"S2_Desc", "Take the gate."},
                           {"S2_Done", "The gate is ours."},
                           {"F1_Desc", "Drive them off."}});
    Draw();
    Map->PendingEncounterSource = EncounterSource::Campaign;
    Await(Map->CompleteEncounter("S1", 3, 4, 5));
    Await(Map->CompleteEncounter("F1", 3, 4, 5));
    Draw();
    MapMissionPopup& card = *Content->MissionPopup;
    const struct {
        const char* Encounter;
        const char* Says;
        bool Won;
    } cases[] = {{"S1", "She is safe.", true}, {"S2", "Take the gate.", false}, {"F1", "Drive them off.", true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Encounter);
        card.Show(Content->GetNode(each.Encounter));
        ASSERT_EQ(card.EncounterNode->EncounterID(), each.Encounter);
        EXPECT_EQ(card.Description->PlainText(), each.Says);
        EXPECT_EQ(card.CompletedObject->ActiveSelf(), each.Won);
    }
}

// A region that its act's number of regions places elsewhere stands there at that scale, with its nodes laid out as for
// its authored place; drawing the map again, as every visit does, puts it in the same place and not further on.
TEST_F(MapRegionTest, AnActsNumberOfRegionsPlacesTheRegionWithItsNodes) {
    Draw();
    Region().Visual->NodePositions = {{EncounterRegionType::Forest, {{1, 0, 1}, {-1, 0, 2}, {0, 0, -1}, {2, 0, 0}}}};
    Region().Placements = {{2, {9, 0, 0}, 3}, {1, {5, 0, 0}, 2}};
    for (int visit = 0; visit < 2; ++visit) {
        Draw();
        EXPECT_EQ(Region().Owner().LocalPosition(), Engine::Vec3(5, 0, 0));
        EXPECT_EQ(Region().Owner().LocalScale(), Engine::Vec3(2));
        EXPECT_EQ(Region().Nodes[0]->Owner().Position(), Engine::Vec3(7, 0, 2));
        EXPECT_EQ(Region().Nodes[1]->Owner().Position(), Engine::Vec3(3, 0, 4));
    }
    // An act whose number of regions is not listed keeps the region where the map lays it.
    Region().Placements = {{2, {9, 0, 0}, 3}};
    Draw();
    EXPECT_EQ(Region().Owner().LocalPosition(), Engine::Vec3(0));
    EXPECT_EQ(Region().Nodes[0]->Owner().Position(), Engine::Vec3(1, 0, 1));
}

TEST_F(MapRegionTest, TheMapHoldsStillWhileTheMissionPopupIsOpen) {
    Draw();
    Buildings::HubCameraDrag* drag = Content->MapDragCamera();
    ASSERT_TRUE(drag);
    Content->MissionPopup->Show(Content->GetNode(Region().Nodes[0]->EncounterID()));
    EXPECT_FALSE(drag->Enabled());
    Content->MissionPopup->NextEncounter();
    EXPECT_FALSE(drag->Enabled());
    Content->Cleanup();
    EXPECT_TRUE(drag->Enabled());
}

TEST_F(MapRegionTest, RefreshingInPlaceClosesTheMissionPopupFirst) {
    Draw();
    EncounterNodeBase* node = Content->GetNode(Region().Nodes[0]->EncounterID());
    ASSERT_TRUE(node);
    Content->MissionPopup->Show(node);
    ASSERT_TRUE(Content->MissionPopup->Owner().ActiveSelf());

    Saved().LastMapResetTime.SetValue(0);
    const Engine::Task<> refresh = Content->RefreshInPlace();
    // The nodes are emptied at once; a pop-up left open would send an empty encounter to the team selection.
    EXPECT_FALSE(Content->MissionPopup->Owner().ActiveSelf());
    Await(refresh, 60);
    Step(200);
    EXPECT_EQ(NodesWith("S"), 2);
}

// The map renews itself at the hour; a card that is open then keeps the mission it shows, and Choose team sends that
// one, rather than the card going dead or turning into whatever the refresh put on its marker.
TEST_F(MapRegionTest, AnOpenMissionCardKeepsItsMissionUntilItCloses) {
    Draw();
    EncounterNodeBase* node = Content->GetNode(Region().Nodes[0]->EncounterID());
    ASSERT_TRUE(node);
    const std::string shown = node->EncounterID();
    Content->MissionPopup->Show(node);
    Saved().LastMapResetTime.SetValue(0);
    const std::string before = Nodes();

    Content->UpdateRefreshTimer();
    Step(200);
    EXPECT_TRUE(Content->MissionPopup->Owner().ActiveSelf());
    EXPECT_EQ(Nodes(), before);
    EXPECT_EQ(Saved().LastMapResetTime.Value(), 0);
    ASSERT_TRUE(Content->MissionPopup->EncounterNode);
    EXPECT_EQ(Content->MissionPopup->EncounterNode->EncounterID(), shown);

    // Closed, the card lets the refresh that waited run at the next tick of the countdown.
    Content->MissionPopup->Hide();
    StepUntil("the waiting refresh", [&] { return Saved().LastMapResetTime.Value() > 0; }, 3);
    Step(200);
    Content->Cleanup();
}

}  // namespace
}  // namespace Korvex::Map
