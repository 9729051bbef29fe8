// Where one building of the town stands. It chooses the building's model from its lock, reveal and completion, shows
// it, and chooses and places the building's floating marker. One per building in the hub scene, below the building
// controller; it owns the model it shows and releases it when it clears or is destroyed.
#pragma once

#include "engine/assets/asset_reference.h"
#include "engine/async/signals.h"
#include "engine/render/camera.h"

namespace Korvex::Buildings {

class BuildingHeading;
class BuildingMaster;
struct BuildingConfig;

class BuildingSlot : public Engine::Component {
public:
    static void Describe(Engine::Type<BuildingSlot>& type);

    /// Sets `AssetReference` to the model that the building's progress calls for; none without a record or a
    /// configuration.
    void CalculateAssetReference();
    /// Shows the model of `AssetReference`, with the reveal effect where both the old and the new model have one.
    Engine::Task<> LoadModel();
    /// Releases the shown model.
    void Clear();
    void HideHeadingUI();
    void CalculateHeadingUI();

    const std::optional<Engine::TemplateReference>& AssetReference() const { return AssetReference_; }
    const std::optional<Engine::TemplateReference>& LoadedReference() const { return LoadedReference_; }
    const BuildingConfig* Config() const { return Config_; }
    /// What the heading names, in the world: `HeadingOver`, or the building's own middle.
    Engine::Vec3 NamedPosition() const;
    /// Where the heading belongs, in the world: over what it names, at the height of the model shown, plot or building.
    Engine::Vec3 HeadingPlace() const;

    /// The name of the building's screen state.
    std::string State;
    Engine::Ref<BuildingHeading> Heading;
    /// The part of the building that the heading stands over, where that is not the building's middle: the wagon of a
    /// camp that spreads to one side of it. Plot and building alike, so that the name stays with it as the model
    /// changes.
    Engine::Ref<Engine::SceneObject> HeadingOver;
    /// Shows the town; projects the marker, and is what the controller's camera moves move.
    Engine::Ref<Engine::Camera> Camera;
    /// The camera's pose for this building.
    Engine::Ref<Engine::SceneObject> UpgradeCameraTransform;
    /// Seconds.
    float PreUpgradePauseTime = 0.3f;
    float PostUpgradePauseTime = 0.6f;
    std::shared_ptr<Buildings::BuildingMaster> BuildingMaster;
    /// Set when the first load has finished.
    Engine::AsyncManualResetEvent InitialisedWaitHandle;
    Engine::Ref<Engine::SceneObject> LoadedAsset;

private:
    void OnWake() override;
    void OnLateUpdate() override;
    void OnDestroy() override { Clear(); }

    Engine::Task<> StartAsync();
    /// Makes the building's box, which a tap hits, hold the model shown and no more: the finished building is wider and
    /// taller than its plot, and a box made for the one left part of the other without a tap, or took its neighbour's.
    void FitTheBoxToTheModel();
    /// The saved loop of the campaign, 0 before the save is there.
    static int LoopIndex();

    std::optional<Engine::TemplateReference> AssetReference_;
    std::optional<Engine::TemplateReference> LoadedReference_;
    const BuildingConfig* Config_ = nullptr;
};

}  // namespace Korvex::Buildings
