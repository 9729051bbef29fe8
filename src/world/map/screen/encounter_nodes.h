// The tappable markers of the campaign map. Region objects own the regular and miniboss nodes and fill them from the
// saved map; the map screen fills the one boss node of the act. A tap opens the mission pop-up.
#pragma once

#include "combat/simulation/references.h"
#include "core/encounter_region_type.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"

namespace Engine {
class Sprite;
class WorldText;
}  // namespace Engine

namespace Korvex::Combat {
enum class EncounterType : int;
}

namespace Korvex::Map {

class BossMaskVisual;
class MapContent;
class MapNodeVisual;

/// Which part of its region a node stands in; it is part of the node's text keys.
ENGINE_ENUM(EncounterMapSegment, None, Left, Centre, Right);

class EncounterTypeSpriteEnumTable;

class EncounterNodeBase : public Engine::Component, public Engine::IPointerHandler, public Engine::IDragHandler {
public:
    static void Describe(Engine::Type<EncounterNodeBase>& type);

    virtual void ShowArrow(bool show) = 0;
    virtual std::string GetNodeNameID() const = 0;
    virtual std::string GetNodeDescriptionID() const = 0;
    /// Empties the node; its theme and region stay.
    virtual void SetInactive();
    /// Also renames the object after the encounter, which the tutorial's input limits go by.
    virtual void Populate(std::string encounterID, MapContent* content, Combat::AssetReferenceEncounterTheme themeRef,
                          EncounterRegionType region, bool complete);
    /// Opens the mission pop-up for this node, when the input gate lets it.
    virtual void Click();
    /// A player's tap on the marker: its `Click`, with the marker's sound.
    void Tap();

    const std::string& EncounterID() const { return EncounterID_; }
    MapContent* Content() const { return Content_.Get(); }
    EncounterRegionType Region() const { return Region_; }
    const Combat::AssetReferenceEncounterTheme& ThemeRef() const { return ThemeRef_; }
    bool Complete() const { return Complete_; }
    void SetComplete(bool complete) { Complete_ = complete; }

    EncounterMapSegment Segment = EncounterMapSegment::None;
    bool CanClick = false;

protected:
    void OpenMissionPopup();

private:
    void OnPointerDown(const Engine::PointerEvent&) override { CanClick = true; }
    void OnPointerExit(const Engine::PointerEvent&) override { CanClick = false; }
    // A press that moves on drags the map, which carries the node along under the finger: it opens nothing.
    void OnDrag(const Engine::PointerEvent&) override { CanClick = false; }
    void OnPointerClick(const Engine::PointerEvent& event) override;

    std::string EncounterID_;
    Engine::Ref<MapContent> Content_;
    EncounterRegionType Region_ = EncounterRegionType::Forest;
    Combat::AssetReferenceEncounterTheme ThemeRef_;
    bool Complete_ = false;
};

/// A regular node of a region: a story, filler or challenge encounter.
class MapEncounterNode : public EncounterNodeBase {
public:
    static void Describe(Engine::Type<MapEncounterNode>& type);

    void ShowArrow(bool show) override;
    std::string GetNodeNameID() const override;
    std::string GetNodeDescriptionID() const override;
    void SetInactive() override;
    void Populate(std::string encounterID, MapContent* content, Combat::AssetReferenceEncounterTheme themeRef,
                  EncounterRegionType region, bool complete) override;

    Engine::Ref<MapNodeVisual> NodeVisual;
    std::shared_ptr<EncounterTypeSpriteEnumTable> IconTable;
    std::shared_ptr<Engine::Sprite> CompletedSprite;
    int NodeNumber = 0;
};

/// The one miniboss node of a region, shown once the region's story is won.
class MinibossEncounterNode : public EncounterNodeBase {
public:
    static void Describe(Engine::Type<MinibossEncounterNode>& type);

    void ShowArrow(bool) override {}
    std::string GetNodeNameID() const override;
    std::string GetNodeDescriptionID() const override;
    void SetInactive() override;
    void Populate(std::string encounterID, MapContent* content, Combat::AssetReferenceEncounterTheme themeRef,
                  EncounterRegionType region, bool complete) override;

    /// The power that the master asks, written under its marker as every other marker writes its own. Optional.
    Engine::Ref<Engine::WorldText> Rating;
};

/// The act's boss, under a mask of one fragment per region; a portal in the last act.
class MapLoopBossEncounterNode : public EncounterNodeBase {
public:
    /// Which container art a region awards towards the mask, for a number of regions in the act.
    struct FragmentData {
        static void Describe(Engine::Type<FragmentData>& type);

        int TotalRegions = 0;
        int ContainerIndex = 0;
    };

    static void Describe(Engine::Type<MapLoopBossEncounterNode>& type);

    void ShowArrow(bool show) override;
    std::string GetNodeNameID() const override { return "BOSS_NODE_TITLE"; }
    std::string GetNodeDescriptionID() const override { return "BOSS_NODE_DESC"; }
    void Populate(std::string encounterID, MapContent* content, Combat::AssetReferenceEncounterTheme themeRef,
                  EncounterRegionType region, bool complete) override;
    void SetInactive() override { EncounterNodeBase::SetInactive(); }
    void Click() override;

    void SetData(const std::vector<int>& completedRegionIndices, int regionCount);
    /// The pressed tint shows only when the boss can be fought.
    bool CanTint() const { return Ready; }

    Engine::Ref<BossMaskVisual> Visual;
    bool Ready = false;
};

}  // namespace Korvex::Map
