// The navigation bar that leads to the building screens, and the bar of the minor-state screens. Each publishes its
// fader, which the building controller fades during its sequences. Game systems while enabled.
#pragma once

#include "core/core_manager.h"
#include "core/events/events.h"
#include "engine/ui/text.h"
#include "state/listener_handler_component.h"

namespace Studio::Presentation {
class AlphaFader;
}

namespace Korvex::Buildings {

class BuildingMaster;

class NavBarController : public Engine::Component, public Studio::Core::ICoreSystem<NavBarController> {
public:
    static void Describe(Engine::Type<NavBarController>& type);

    /// The bar's wait indicator.
    Engine::Ref<Engine::SceneObject> StateWaitObject;
    Engine::Ref<Studio::Presentation::AlphaFader> AlphaFader;

private:
    void OnEnable() override;
    void OnDisable() override;
};

class MinorStateBarController : public Engine::Component, public Studio::Core::ICoreSystem<MinorStateBarController> {
public:
    static void Describe(Engine::Type<MinorStateBarController>& type);

    Engine::Ref<Studio::Presentation::AlphaFader> AlphaFader;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// One destination of the bar: shown while its building is open, and marked while its state is current.
class NavBarButton : public Studio::StateManagement::ListenerHandlerComponent,
                     public Studio::StateManagement::IStateHandler<State::All> {
public:
    static void Describe(Engine::Type<NavBarButton>& type);

    /// A destination that is no building is always open.
    bool IsUnlocked() const;
    void Refresh();
    /// A hook for content; it does nothing.
    void OnClick() {}

    std::string State;
    Engine::Ref<Engine::Text> Label;
    Engine::Ref<Engine::SceneObject> Selected;
    Engine::Ref<Engine::SceneObject> Root;
    std::shared_ptr<Buildings::BuildingMaster> BuildingMaster;
    Engine::Color ActiveTextColor{1.0f};
    Engine::Color InactiveTextColor{1.0f};

private:
    void OnListenerAwake() override;
    void OnListenerDestroy() override;
    /// A building that opens in the town while the player stays there gets its button without a change of state.
    void EventLogged(const Studio::Core::EventsBase::EventArgs& event);
    Engine::Task<> RefreshAfterRevealAsync();
    int StateListenerPriority(State::All) const override { return 1; }
    void OnEnterState(State::All, Studio::StateManagement::StateType) override { Refresh(); }
    Engine::Task<> RefreshAfterLocalisingAsync();
};

}  // namespace Korvex::Buildings
