// Objects of a scene that are on in some states and off in all others.
#pragma once

#include "state/listener_handler_component.h"

namespace Engine {
class Animator;
}

namespace Studio::StateManagement {

/// Activates and deactivates its object.
class StateObject : public Engine::Component {
public:
    virtual void EnableStateObjectAsyncVoid();
    virtual void DisableStateObjectAsyncVoid();

protected:
    /// Exists while the object is on.
    std::optional<Engine::CancellationSource> StateObjectDisableTokenSource;
};

/// Stays active, and plays its animator's states tagged "enabled" and "disabled" by the triggers "enable" and
/// "disable".
class SimpleAnimationStateObject : public StateObject {
public:
    static void Describe(Engine::Type<SimpleAnimationStateObject>& type);

    void EnableStateObjectAsyncVoid() override;
    void DisableStateObjectAsyncVoid() override;

private:
    Engine::Ref<Engine::Animator> Animator;
};

/// Stays active, and switches the component that drags the camera on and off.
class CameraPanStateObject : public StateObject {
public:
    static void Describe(Engine::Type<CameraPanStateObject>& type);

    void EnableStateObjectAsyncVoid() override { PanCamera->SetEnabled(true); }
    void DisableStateObjectAsyncVoid() override { PanCamera->SetEnabled(false); }

private:
    /// Authored as "Name@HubDragCamera".
    Engine::Ref<Engine::Component> PanCamera;
};

/// On every change of state, turns on the objects listed for the new state and turns off the other listed ones.
class StateObjectManager : public ListenerHandlerComponent, public IStateHandler<State::All> {
public:
    struct StateObjectList {
        static void Describe(Engine::Type<StateObjectList>& type);

        StateProperty StateName;
        std::vector<Engine::Ref<StateObject>> StateObjects;
    };

    static void Describe(Engine::Type<StateObjectManager>& type);

    std::vector<StateObjectList> StateObjectLists;

private:
    void OnEnterState(State::All, StateType previousState) override;
};

}  // namespace Studio::StateManagement
