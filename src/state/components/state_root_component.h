#pragma once

#include "engine/assets/asset_reference.h"
#include "state/components/state_content_component.h"
#include "state/state_type.h"

namespace Studio::StateManagement {

struct StateInfo;

using StateContentComponentReference = Engine::ComponentReference<StateContentComponent>;

/// The anchor of a state's screen. While the state's data is loaded, the screen exists, hidden, as its child. It must
/// be in a scene that is loaded before that data.
class StateRootComponent : public Engine::Component {
public:
    static void Describe(Engine::Type<StateRootComponent>& type);

    virtual Engine::Task<> LoadAsync();
    void Unload();

    /// These two bracket the wait when the state is entered, uncovered, before its data has loaded.
    virtual Engine::Task<> HandleDelayedStateStillLoadingAsync(const StateInfo* /*stateInfo*/) { return {}; }
    virtual Engine::Task<> HandleDelayedStateCompletedLoadingAsync(const StateInfo* /*stateInfo*/) { return {}; }

    StateProperty State;
    StateContentComponentReference ContentReference;
    Engine::Ref<StateContentComponent> ContentComponent;
    Engine::Ref<Engine::SceneObject> ContentObject;

protected:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace Studio::StateManagement
