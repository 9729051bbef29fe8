// Reminders on the device, as a scene service.
#pragma once

#include "engine/async/task.h"
#include "state/state_type.h"

namespace Studio::PushNotifications {

/// Reminders that the device shows while the game is away. A scene service, reached as
/// `CoreManager::PushNotifications`.
class IPushNotificationSystem {
public:
    virtual ~IPushNotificationSystem() = default;

    virtual Engine::Task<> InitialiseAsync() = 0;

    /// Gives the new setting.
    virtual bool ToggleNotificationsEnabled() = 0;
    virtual void SetNotificationsEnabled(bool enabled) = 0;
    virtual bool CheckNotifiationsEnabled() const = 0;

    /// The state that the notification which launched the game asks for, or `State::Invalid`.
    virtual StateManagement::StateType GetIntentState() const = 0;
};

}  // namespace Studio::PushNotifications
