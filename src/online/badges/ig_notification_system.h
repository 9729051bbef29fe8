// The in-game notice service, a component of the boot scene.
#pragma once

#include "online/badges/i_ig_notifications_system.h"
#include "state/listener_handler_component.h"

namespace Studio::InGameNotifications {

/// A component of the boot scene. At each change of state it hides every badge and lets each decide anew.
class IGNotificationSystem final : public StateManagement::ListenerHandlerComponent,
                                   public StateManagement::IStateHandler<StateManagement::State::All>,
                                   public IIGNotificationsSystem {
public:
    void RegisterListener(IGNotificationComponent& listener) override;
    void DeregisterListener(IGNotificationComponent& listener) override;
    void Notify(IGNType type, int number = 0) override;
    void Clear(IGNType type) override;
    std::optional<IGNData> GetData(IGNType type) const override;

    /// In the order in which they were raised.
    const std::vector<IGNData>& ActiveTypes() const { return ActiveNotifyTypes; }

    Engine::Event<IGNType> NotificationActivated;
    Engine::Event<IGNType> NotificationDeactivated;

private:
    void OnEnterState(StateManagement::State::All, StateManagement::StateType previousState) override;
    void OnExitState(StateManagement::State::All, StateManagement::StateType nextState) override;
    void ShowBadges(IGNData data) const;
    std::vector<IGNotificationComponent*> ListenersOf(IGNType type) const;

    std::vector<Engine::Ref<IGNotificationComponent>> Listeners;
    std::vector<IGNData> ActiveNotifyTypes;
};

}  // namespace Studio::InGameNotifications
