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
class EncounterRegion;
}

namespace Korvex::Map {

class MapRegionData;
class MapRegionVisual;

class MapRegion : public Engine::Component, public Engine::IPointerHandler, public Engine::IDragHandler {
public:
    using FragmentData = MapLoopBossEncounterNode::FragmentData;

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
    int RegionCompleteContainerIndex = 0;
    bool CanClick = false;

private:
    void OnPointerDown(const Engine::PointerEvent&) override { CanClick = true; }
    void OnPointerExit(const Engine::PointerEvent&) override { CanClick = false; }
    /// A drag of the map opens nothing.
    void OnDrag(const Engine::PointerEvent&) override { CanClick = false; }
    void OnPointerClick(const Engine::PointerEvent&) override;

    const Combat::EncounterRegion* LoopRegion() const;
    void ShowMinibossOrCompletion(const MapRegionData& data, bool finished,
                                  const Combat::AssetReferenceEncounterTheme& themeRef);

    Engine::Ref<MapContent> Content_;
    EncounterRegionType RegionType_ = EncounterRegionType::Forest;
    bool Populated_ = false;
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
