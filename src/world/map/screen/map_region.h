// One region object of the campaign map. It is laid out once in the map and filled, for whichever region kind the
// saved map gives it, with its picture, title, nodes, miniboss, progress bar and boss-fragment art, and it plays the
// completion of the battle just won in it.
#pragma once

#include "combat/simulation/references.h"
#include "core/encounter_region_type.h"
#include "engine/input/pointer.h"
#include "world/map/screen/encounter_nodes.h"

namespace Engine {
class Material;
}

namespace Korvex::Combat {
class EncounterMaster;
class EncounterRegion;
}  // namespace Korvex::Combat

namespace Korvex::Map {

class MapRegionData;
class MapRegionVisual;

class MapRegion : public Engine::Component, public Engine::IPointerHandler, public Engine::IDragHandler {
public:
    using FragmentData = MapLoopBossEncounterNode::FragmentData;

    /// Where the region stands on the table in an act of so many regions, so that an act of two uses the whole table.
    struct Placement {
        static void Describe(Engine::Type<Placement>& type);

        int TotalRegions = 0;
        Engine::Vec3 Position;
        float Scale = 1;
    };

    static void Describe(Engine::Type<MapRegion>& type);

    /// Fills the region and plays what is pending in it; ends when the animations have.
    Engine::Task<> PopulateAsync(EncounterRegionType type, std::shared_ptr<MapRegionData> data, MapContent* content,
                                 Combat::AssetReferenceEncounterTheme themeRef, int index, int totalRegions,
                                 bool reveal);
    /// Hides the region, for an act that does not use it.
    void SetInactive();
    /// Sets the bar up; true when the region's story is won.
    bool CalculateProgress(const MapRegionData& data);
    void ShowMiniBossNode(const MapRegionData& data, Combat::AssetReferenceEncounterTheme themeRef);
    /// The pressed tint shows only with a miniboss to fight.
    bool CanTint() const { return MinibossNode && !MinibossNode->EncounterID().empty(); }

    MapContent* Content() const { return Content_.Get(); }
    EncounterRegionType RegionType() const { return RegionType_; }
    bool Populated() const { return Populated_; }
    const FragmentData* GetFragmentData() const { return FragmentData_ ? &*FragmentData_ : nullptr; }

    Engine::Ref<MapRegionVisual> Visual;
    Engine::Ref<Engine::SceneObject> ProgressBarObject;
    Engine::Ref<Engine::SceneObject> CompletedObject;
    std::vector<Engine::Ref<EncounterNodeBase>> Nodes;
    Engine::Ref<EncounterNodeBase> MinibossNode;
    std::shared_ptr<Engine::Material> MapMaterial;
    std::vector<FragmentData> FragmentConfig;
    /// An act whose number of regions is not listed keeps the region where the map lays it.
    std::vector<Placement> Placements;
    int RegionCompleteContainerIndex = 0;
    bool CanClick = false;

private:
    void OnPointerDown(const Engine::PointerEvent&) override { CanClick = true; }
    void OnPointerExit(const Engine::PointerEvent&) override { CanClick = false; }
    /// A drag of the map opens nothing.
    void OnDrag(const Engine::PointerEvent&) override { CanClick = false; }
    void OnPointerClick(const Engine::PointerEvent& event) override;

    /// The filled marker of the region that a fingertip at that point of the screen covers, the one nearest the
    /// middle of its pad; none when the pad lies on bare land.
    EncounterNodeBase* MarkerUnderFinger(Engine::Vec2 point) const;
    const Combat::EncounterRegion* LoopRegion() const;
    /// The region's picture, title, node places and progress or completion mark.
    void ShowRegionFrame(const Combat::EncounterMaster& master, bool complete, int totalRegions);
    /// Moves the region, with its nodes laid out for its authored place, to its place in an act of so many regions.
    void PlaceOnTable(int totalRegions);
    /// An unfilled region leaves its taps to its larger tap area, which says why it is not open: its own box and its
    /// empty nodes stand aside until it is filled.
    void TakeTaps(bool filled);
    /// The node at a position of the region's layout; -1 is the miniboss.
    EncounterNodeBase* NodeAt(int position) const;
    /// Fills the nodes that the player has seen before; the new ones wait for the end of the reveal.
    void PopulateKnownNodes(MapRegionData& data, const Combat::AssetReferenceEncounterTheme& themeRef, bool reveal);
    /// The node of the battle just fought, filled as it was before the battle ended.
    EncounterNodeBase* PopulatePendingNode(const MapRegionData& data,
                                           const Combat::AssetReferenceEncounterTheme& themeRef);
    /// The map's shape for the act's number of regions.
    void ChooseFragment(int totalRegions, bool complete);
    /// Ends when the region shows and no screen transition is running.
    Engine::Task<> RevealAsync(bool animated);
    /// The end of the battle just fought, played on its node.
    Engine::Task<> PlayPendingNodeAsync(Engine::Ref<EncounterNodeBase> pendingNode,
                                        std::shared_ptr<Combat::EncounterMaster> master,
                                        std::shared_ptr<MapRegionData> data, bool finished,
                                        Combat::AssetReferenceEncounterTheme themeRef);
    Engine::Task<> RevealNewNodesAsync(std::shared_ptr<MapRegionData> data,
                                       Combat::AssetReferenceEncounterTheme themeRef);
    void ShowMinibossOrCompletion(const MapRegionData& data, bool finished,
                                  const Combat::AssetReferenceEncounterTheme& themeRef);

    Engine::Ref<MapContent> Content_;
    EncounterRegionType RegionType_ = EncounterRegionType::Forest;
    bool Populated_ = false;
    std::optional<std::pair<Engine::Vec3, Engine::Vec3>> Home_;  // position and scale
    std::optional<FragmentData> FragmentData_;
};

/// A second, larger tap area of a region that the act has not revealed yet.
class MapRegionCollider : public Engine::Component, public Engine::IPointerHandler, public Engine::IDragHandler {
public:
    static void Describe(Engine::Type<MapRegionCollider>& type);

    Engine::Ref<MapRegion> Parent;
    bool CanClick = false;

private:
    void OnPointerDown(const Engine::PointerEvent&) override { CanClick = true; }
    void OnPointerExit(const Engine::PointerEvent&) override { CanClick = false; }
    /// A drag of the map opens nothing.
    void OnDrag(const Engine::PointerEvent&) override { CanClick = false; }
    void OnPointerClick(const Engine::PointerEvent&) override;
};

}  // namespace Korvex::Map
