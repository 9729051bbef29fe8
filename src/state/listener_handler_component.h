// Bases that register a component with the state machine for every handler interface that it implements.
#pragma once

#include "core/scene_singleton.h"
#include "state/state_handlers.h"

namespace Studio::StateManagement {

/// Registered from the first update after it wakes until it is destroyed, also while it is inactive. Reload handlers
/// are not registered.
class ListenerHandlerComponent : public Engine::Component, public virtual HandlerInterfaces {
protected:
    virtual void OnListenerAwake() {}
    virtual void OnListenerDestroy() {}

private:
    void OnWake() final;
    void OnDestroy() final;
    Engine::Task<> RegisterAsync();
};

namespace Detail {
void RegisterHandlers(HandlerInterfaces& handlers, bool includeReload);
void RemoveHandlers(HandlerInterfaces& handlers, bool includeReload);
}  // namespace Detail

/// The same for a scene singleton, which is registered as it wakes, and as a reload handler too.
template <class T>
class ListenerHandlerSingleton : public Core::SceneSingleton<T>, public virtual HandlerInterfaces {
protected:
    virtual void OnAwake() {}

    void OnSingletonDestroy() override {
        Core::SceneSingleton<T>::OnSingletonDestroy();
        Detail::RemoveHandlers(*this, true);
    }

private:
    void OnWake() final {
        Detail::RegisterHandlers(*this, true);
        OnAwake();
    }
};

}  // namespace Studio::StateManagement
