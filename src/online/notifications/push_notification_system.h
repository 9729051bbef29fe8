#pragma once

#include "engine/scene/component.h"
#include "online/notifications/i_push_notification_system.h"
#include "online/notifications/notification_kinds.h"

namespace Studio::PushNotifications {

/// Schedules the reminders whenever the game goes to the background and cancels them when it returns, so that there is
/// one set at most and none shows during play. A component of the boot scene.
class PushNotificationSystem final : public Engine::Component, public IPushNotificationSystem {
public:
    /// A general reminder is dropped when a specific one comes within this many seconds of it.
    static constexpr double ProximityThreshold = 3600.0;
    /// Nothing shows from `MaxHour` at night until `MinHour` in the morning.
    static constexpr int MinHour = 8;
    static constexpr int MaxHour = 22;

    static void Describe(Engine::Type<PushNotificationSystem>& type);

    Engine::Task<> InitialiseAsync() override;
    bool ToggleNotificationsEnabled() override;
    void SetNotificationsEnabled(bool enabled) override;
    bool CheckNotifiationsEnabled() const override { return PushNotificationsEnabled; }
    StateManagement::StateType GetIntentState() const override;

private:
    void OnApplicationPause(bool paused) override;
    void QueueNotifications();
    void QueueGeneralNotification(PushNotificationFrequency frequency, std::span<const double> specificTimes);
    static void CancelNotifications();
    static void SendNotification(double seconds, const PNBase& notification);

    std::vector<std::shared_ptr<PNSpecific>> SpecificNotifications;
    std::vector<std::shared_ptr<PNGeneral>> GeneralNotifications;

    bool PushNotificationsEnabled = true;
    bool IsLoaded = false;
};

}  // namespace Studio::PushNotifications
