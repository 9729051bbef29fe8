// Every walk here is over a copy of its list, because those who are called may change it.
#include "state/state_handler_registry.h"

#include "core/core_extensions.h"
#include "state/components/dynamic_listener.h"
#include "state/components/state_root_component.h"

namespace Studio::StateManagement {
namespace {

// Compares by address and erases at most one entry, keeping the order of the rest. An item that is
// not in the list is no error, and one that was added twice stays in once.
template <class T>
void RemoveFirst(std::vector<Engine::Ref<T>>& list, const T& item) {
    const auto found = std::find(list.begin(), list.end(), &item);
    if (found != list.end()) list.erase(found);
}

}  // namespace

void StateHandlerRegistry::RegisterStateListener(IHandlerBaseStates& handler) {
    auto& list = Listeners[handler.HandledState_];
    // Entries of destroyed handlers have to go first, because the sort below dereferences each
    // entry to ask for its priority.
    std::erase_if(list, [](const auto& entry) { return !entry; });
    list.emplace_back(handler);
    // Higher priorities come first and equal ones keep their order of registration: A with 0, B
    // with 5 and C with 0 become B, A, C. Priorities are read just here, so a later change waits
    // for the next registration in this list.
    std::ranges::stable_sort(list, std::greater(), [](const auto& entry) { return entry->DispatchPriority(); });
}

void StateHandlerRegistry::RemoveStateListener(IHandlerBaseStates& handler) {
    RemoveFirst(Listeners[handler.HandledState_], handler);
}

void StateHandlerRegistry::RegisterStateDataHandler(IBaseStateDataHandler& handler) {
    // Handlers are called in the order they were added. Duplicates are not filtered, so a handler
    // registered twice would load twice.
    StateDataListeners[handler.HandledState_].emplace_back(handler);
}

void StateHandlerRegistry::RemoveStateDataHandler(IBaseStateDataHandler& handler) {
    RemoveFirst(StateDataListeners[handler.HandledState_], handler);
}

void StateHandlerRegistry::RegisterStateReloadHandler(IBaseStateReloadHandler& handler) {
    // A state has one reload handler, and a later registration replaces the earlier one.
    StateReloadListeners[handler.HandledState_] = handler;
}

void StateHandlerRegistry::RemoveStateReloadHandler(IBaseStateReloadHandler& handler) {
    StateReloadListeners.Remove(handler.HandledState_);
}

void StateHandlerRegistry::RegisterStateAllHandler(IStateAllHandler& handler) {
    Core::CoreExtensions::AddUnique(StateDataHandlersForAllStates, handler);
}

void StateHandlerRegistry::RemoveStateAllHandler(IStateAllHandler& handler) {
    RemoveFirst(StateDataHandlersForAllStates, handler);
}

void StateHandlerRegistry::RegisterDynamicListener(StateType state, DynamicListenerBase& listener) {
    DynamicListeners[state].emplace_back(listener);
}

void StateHandlerRegistry::RemoveDynamicListener(StateType state, DynamicListenerBase& listener) {
    RemoveFirst(DynamicListeners[state], listener);
}

bool StateHandlerRegistry::RegisterStateRoot(StateType state, StateRootComponent& root) {
    if (FindStateRoot(state)) return false;
    StateRootComponents[state] = root;
    return true;
}

void StateHandlerRegistry::RemoveStateRoot(StateType state, StateRootComponent& root) {
    // The comparison keeps a refused second root from unregistering the first when it is
    // destroyed.
    if (FindStateRoot(state) == &root) StateRootComponents.Remove(state);
}

StateRootComponent* StateHandlerRegistry::FindStateRoot(StateType state) const {
    // A state without an entry gives an empty reference and so a null pointer, which callers must
    // check.
    return StateRootComponents.ValueOr(state).Get();
}

void StateHandlerRegistry::OnExitListeners(StateType state, StateType nextState) {
    // Handlers for State::All run before the state's own, and dynamic listeners last. Each list is
    // copied when its turn comes: a handler that an earlier list's handler adds to a later list is
    // still called in this walk, while one added to the list being walked has to wait for the
    // next.
    for (const StateType key : {StateOf<State::All>(), state}) {
        for (const auto& handler : Listeners.ValueOr(key)) {
            if (handler) handler->DispatchExit(nextState);
        }
    }
    for (const auto& listener : DynamicListeners.ValueOr(state)) {
        if (listener) listener->OnExitState();
    }
}

void StateHandlerRegistry::OnEnterListeners(StateType state, StateType previousState) {
    for (const StateType key : {StateOf<State::All>(), state}) {
        for (const auto& handler : Listeners.ValueOr(key)) {
            if (handler) handler->DispatchEnter(previousState);
        }
    }
    for (const auto& listener : DynamicListeners.ValueOr(state)) {
        if (listener) listener->OnEnterState();
    }
}

// Participants load one after another, each awaited before the next: first the screen, then the
// state's data handlers, then those for all states. A handler may be destroyed during such a wait,
// so each is checked when its turn comes.
Engine::Task<> StateHandlerRegistry::LoadParticipants(StateType state) {
    if (StateRootComponent* root = FindStateRoot(state)) co_await root->LoadAsync();
    for (const auto& handler : StateDataListeners.ValueOr(state)) {
        if (handler) co_await handler->DispatchLoad();
    }
    for (const auto& handler : std::vector(StateDataHandlersForAllStates)) {
        if (handler) co_await handler->LoadStateData(state.Name());
    }
}

// This is not the reverse of loading. The state's data handlers go first, in the order they
// loaded, while the screen still exists; then the screen is released, and the handlers for all
// states come last.
Engine::Task<> StateHandlerRegistry::UnloadParticipants(StateType state) {
    for (const auto& handler : StateDataListeners.ValueOr(state)) {
        if (handler) co_await handler->DispatchUnload();
    }
    // Looked up after the waits above, so a root that was removed meanwhile is not used.
    if (StateRootComponent* root = FindStateRoot(state)) root->Unload();
    for (const auto& handler : std::vector(StateDataHandlersForAllStates)) {
        if (handler) co_await handler->UnloadStateData(state.Name());
    }
}

bool StateHandlerRegistry::ShouldStateReload(StateType state) const {
    const auto handler = StateReloadListeners.ValueOr(state);
    // A state without a reload handler answers false.
    return handler && handler->DispatchShouldReload();
}

Engine::Task<> StateHandlerRegistry::ReloadStateData(StateType state) const {
    const auto handler = StateReloadListeners.ValueOr(state);
    // Without a handler the caller gets an empty task.
    return handler ? handler->DispatchReload() : Engine::Task<>();
}

}  // namespace Studio::StateManagement
