// The interfaces by which a class takes part in changes of state. Deriving from `ListenerHandlerComponent` as well
// registers it for all of them. The first parameter only tells apart the methods of a class that handles several
// states:
//
//     class MapSystem : public ListenerHandlerComponent, public IStateHandler<Hub>, public IStateDataHandler<Campaign>
//     {
//         void OnEnterState(Hub, StateType previousState) override;
//         Engine::Task<> LoadStateData(Campaign) override;
#pragma once

#include "engine/async/task.h"
#include "state/states.h"

namespace Studio::StateManagement {

class IHandlerBaseStates;
class IBaseStateDataHandler;
class IBaseStateReloadHandler;

/// The handler interfaces of one object, in the order of its base classes. Each enters itself as it is constructed.
class HandlerInterfaces {
public:
    virtual ~HandlerInterfaces() = default;

    std::vector<IHandlerBaseStates*> StateHandlers;
    std::vector<IBaseStateDataHandler*> DataHandlers;
    std::vector<IBaseStateReloadHandler*> ReloadHandlers;
};

class IHandlerBaseStates : public virtual HandlerInterfaces {
private:
    template <StateClass S>
    friend class IStateHandler;
    friend class StateHandlerRegistry;

    explicit IHandlerBaseStates(StateType state) : HandledState_(state) { StateHandlers.push_back(this); }

    virtual int DispatchPriority() const = 0;
    virtual void DispatchEnter(StateType previousState) = 0;
    virtual void DispatchExit(StateType nextState) = 0;

    StateType HandledState_;
};

/// Told when `S` is entered and left; with `State::All`, when any state is, before that state's own handlers.
template <StateClass S>
class IStateHandler : public IHandlerBaseStates {
public:
    IStateHandler() : IHandlerBaseStates(StateOf<S>()) {}

    /// Higher runs first.
    virtual int StateListenerPriority(S) const { return 0; }
    virtual void OnEnterState(S, StateType /*previousState*/) {}
    virtual void OnExitState(S, StateType /*nextState*/) {}

private:
    int DispatchPriority() const final { return StateListenerPriority(S{}); }
    void DispatchEnter(StateType previousState) final { OnEnterState(S{}, previousState); }
    void DispatchExit(StateType nextState) final { OnExitState(S{}, nextState); }
};

class IBaseStateDataHandler : public virtual HandlerInterfaces {
private:
    template <StateClass S>
    friend class IStateDataHandler;
    friend class StateHandlerRegistry;

    explicit IBaseStateDataHandler(StateType state) : HandledState_(state) { DataHandlers.push_back(this); }

    virtual Engine::Task<> DispatchLoad() = 0;
    virtual Engine::Task<> DispatchUnload() = 0;

    StateType HandledState_;
};

/// Owns data that is in memory while `S` is reachable.
template <StateClass S>
class IStateDataHandler : public IBaseStateDataHandler {
public:
    IStateDataHandler() : IBaseStateDataHandler(StateOf<S>()) {}

    virtual Engine::Task<> LoadStateData(S) = 0;

    /// Also called when nothing was loaded.
    virtual Engine::Task<> UnloadStateData(S) = 0;

private:
    Engine::Task<> DispatchLoad() final { return LoadStateData(S{}); }
    Engine::Task<> DispatchUnload() final { return UnloadStateData(S{}); }
};

class IBaseStateReloadHandler : public virtual HandlerInterfaces {
private:
    template <StateClass S>
    friend class IStateReloadHandler;
    friend class StateHandlerRegistry;

    explicit IBaseStateReloadHandler(StateType state) : HandledState_(state) { ReloadHandlers.push_back(this); }

    virtual bool DispatchShouldReload() = 0;
    virtual Engine::Task<> DispatchReload() = 0;

    StateType HandledState_;
};

/// Can ask for the loaded data of `S` to be refreshed, under the cover, before `S` is entered. One per state.
template <StateClass S>
class IStateReloadHandler : public IBaseStateReloadHandler {
public:
    IStateReloadHandler() : IBaseStateReloadHandler(StateOf<S>()) {}

    virtual bool ShouldReload(S) = 0;
    virtual Engine::Task<> Reload(S) = 0;

private:
    bool DispatchShouldReload() final { return ShouldReload(S{}); }
    Engine::Task<> DispatchReload() final { return Reload(S{}); }
};

/// Takes part, last, in the load and unload of every state, which it is told by name.
class IStateAllHandler {
public:
    virtual ~IStateAllHandler() = default;

    virtual Engine::Task<> LoadStateData(std::string state) = 0;
    virtual Engine::Task<> UnloadStateData(std::string state) = 0;
};

}  // namespace Studio::StateManagement
