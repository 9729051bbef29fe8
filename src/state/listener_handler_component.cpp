/*
 * Connects an object to the state machine through the handler lists it inherits from
 * HandlerInterfaces. Registering and removing walk the same lists, and a component waits for the
 * machine to exist before it registers.
 */
#include "state/listener_handler_component.h"

#include "state/state_manager.h"

namespace Studio::StateManagement {

void Detail::RegisterHandlers(HandlerInterfaces& handlers, bool includeReload) {
    StateManager& machine = *StateManager::Instance();
    for (auto* handler : handlers.StateHandlers) machine.RegisterStateListener(*handler);
    for (auto* handler : handlers.DataHandlers) machine.RegisterStateDataHandler(*handler);
    if (includeReload) {
        for (auto* handler : handlers.ReloadHandlers) machine.RegisterStateReloadHandler(*handler);
    }
    // This interface is looked for by a cast on the whole object, as it is not read from one of
    // the lists above.
    if (auto* handler = dynamic_cast<IStateAllHandler*>(&handlers)) machine.RegisterStateAllHandler(*handler);
}

void Detail::RemoveHandlers(HandlerInterfaces& handlers, bool includeReload) {
    if (StateManager::IsNull()) return;
    StateManager& machine = *StateManager::Instance();
    for (auto* handler : handlers.StateHandlers) machine.RemoveStateListener(*handler);
    for (auto* handler : handlers.DataHandlers) machine.RemoveStateDataHandler(*handler);
    // The flag must match the one used to register: removal clears the reload handler of a state
    // whoever set it, so passing true for an object that registered with false could remove
    // another object's handler.
    if (includeReload) {
        for (auto* handler : handlers.ReloadHandlers) machine.RemoveStateReloadHandler(*handler);
    }
    if (auto* handler = dynamic_cast<IStateAllHandler*>(&handlers)) machine.RemoveStateAllHandler(*handler);
}

void ListenerHandlerComponent::OnWake() {
    // Not awaited, so OnListenerAwake must not assume that the handlers are registered.
    RegisterAsync().Forget();
    OnListenerAwake();
}

Engine::Task<> ListenerHandlerComponent::RegisterAsync() {
    // The token ends the wait if the component is destroyed before a machine exists.
    co_await Engine::WaitWhile(StateManager::IsNull, DestroyToken());
    Detail::RegisterHandlers(*this, false);
}

void ListenerHandlerComponent::OnDestroy() {
    Detail::RemoveHandlers(*this, false);
    OnListenerDestroy();
}

}  // namespace Studio::StateManagement
