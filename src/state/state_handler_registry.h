#pragma once

#include "engine/base/ordered_map.h"
#include "state/state_handlers.h"

namespace Studio::StateManagement {

class DynamicListenerBase;
class StateRootComponent;

/// Who takes part in which state, and the order in which they are called. It is the state machine's base. Anyone may
/// register or leave at any time, also while being called; those that have been destroyed are passed over.
class StateHandlerRegistry {
public:
    // A handler knows its state, so these take none. An object with several interfaces is passed as one of them.
    void RegisterStateListener(IHandlerBaseStates& handler);
    void RemoveStateListener(IHandlerBaseStates& handler);
    void RegisterStateDataHandler(IBaseStateDataHandler& handler);
    void RemoveStateDataHandler(IBaseStateDataHandler& handler);
    void RegisterStateReloadHandler(IBaseStateReloadHandler& handler);

    /// Removes the reload handler of that handler's state, whichever it is.
    void RemoveStateReloadHandler(IBaseStateReloadHandler& handler);

    void RegisterStateAllHandler(IStateAllHandler& handler);
    void RemoveStateAllHandler(IStateAllHandler& handler);
    void RegisterDynamicListener(StateType state, DynamicListenerBase& listener);
    void RemoveDynamicListener(StateType state, DynamicListenerBase& listener);

    /// False, and no change, when the state has a root already.
    bool RegisterStateRoot(StateType state, StateRootComponent& root);
    void RemoveStateRoot(StateType state, StateRootComponent& root);
    StateRootComponent* FindStateRoot(StateType state) const;

protected:
    void OnExitListeners(StateType state, StateType nextState);
    void OnEnterListeners(StateType state, StateType previousState);
    Engine::Task<> LoadParticipants(StateType state);
    Engine::Task<> UnloadParticipants(StateType state);
    bool ShouldStateReload(StateType state) const;
    Engine::Task<> ReloadStateData(StateType state) const;

private:
    template <class T>
    using ListsByState = Engine::OrderedMap<StateType, std::vector<Engine::Ref<T>>>;

    ListsByState<IHandlerBaseStates> Listeners;
    ListsByState<IBaseStateDataHandler> StateDataListeners;
    ListsByState<DynamicListenerBase> DynamicListeners;
    Engine::OrderedMap<StateType, Engine::Ref<IBaseStateReloadHandler>> StateReloadListeners;
    std::vector<Engine::Ref<IStateAllHandler>> StateDataHandlersForAllStates;
    Engine::OrderedMap<StateType, Engine::Ref<StateRootComponent>> StateRootComponents;
};

}  // namespace Studio::StateManagement
