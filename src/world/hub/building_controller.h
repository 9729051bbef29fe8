// Oversees the slots of the town: signals when every building has its first model, rebuilds them on request, flies
// the town's camera into a building before its screen opens, and plays the sequence that shows a building's new model
// after a reveal or an upgrade. A game system of the hub scene, whose slots lie below it; found as
// `CoreManager::Get<BuildingController>()`.
#pragma once

#include "core/core_manager.h"
#include "engine/animation/curve.h"
#include "state/listener_handler_component.h"

namespace Korvex::Buildings {

class BuildingMaster;
class BuildingSlot;
class HubUI;

class BuildingController : public Studio::StateManagement::ListenerHandlerComponent,
                           public Studio::Core::ICoreSystem<BuildingController>,
                           public Studio::StateManagement::IStateHandler<State::All> {
public:
    static void Describe(Engine::Type<BuildingController>& type);

    /// Every slot's model again, all loading side by side; no effect plays.
    Engine::Task<> UpdateAllBuildings();
    /// Moves `mover` onto `target`'s pose. While another move runs, it does nothing.
    Engine::Task<> LerpTransform(Engine::Ref<Engine::SceneObject> mover, Engine::Ref<Engine::SceneObject> target,
                                 float duration);
    /// Hides the overlay and flies the camera to the building. The town's drag stays off afterwards.
    Engine::Task<> ZoomIntoBuilding(std::string state);
    /// Shows the building's new model: the camera flies there, the interface fades, the model changes, and back.
    Engine::Task<> UpdateBuilding(std::string state);

    bool BuildingZoomInProgress() const { return BuildingZoomInProgress_; }

    std::shared_ptr<Buildings::BuildingMaster> BuildingMaster;
    Engine::Curve UpgradeCameraPositionBlendCurve = Engine::Curve::EaseInOut();
    /// Set when every active slot has finished its first load.
    Engine::AsyncManualResetEvent InitialisedWaitHandle;
    Engine::Ref<Buildings::HubUI> HubUI;

private:
    void OnListenerAwake() override;
    void OnListenerDestroy() override;
    /// A building's screen opened by other means than a tap on it (the navigation bar, a pop-up's way to the building)
    /// shows the building behind it, as the tap's flight would have.
    void OnEnterState(State::All, Studio::StateManagement::StateType previousState) override;

    Engine::Task<> InitialiseAsync();
    BuildingSlot* FindActiveSlot(const std::string& state) const;
    /// The drag of the town's own stage.
    static Engine::Component* HubDrag();

    bool BuildingZoomInProgress_ = false;
};

}  // namespace Korvex::Buildings
