// The reminder service, a component of the boot scene.
#pragma once

#include <typeindex>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "online/notifications/i_push_notification_system.h"
#include "online/notifications/notification_kinds.h"
#include "online/notifications/push_notification_impl.h"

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

    /// The seconds until the device's clock reaches `time` from now, or until the next morning when that falls in the
    /// night.
    static double ClampTime(double time);

private:
    void OnApplicationPause(bool paused) override;
    void RegisterNotificationKinds();
    void QueueNotifications();
    /// The delay it was sent with, or 0 when it was not.
    double QueueSpecificNotification(PNBase& notification);
    void QueueGeneralNotification(std::type_index frequency);
    void CancelNotifications();

    std::unique_ptr<IPushNotificationImpl> PNImpl;
    bool PushNotificationsEnabled = true;
    bool IsLoaded = false;
    std::string AppTitle;
    std::vector<std::shared_ptr<PNBase>> SpecificNotifications;
    Engine::OrderedMap<std::type_index, std::vector<std::shared_ptr<PNBase>>> GeneralNotifications;
    /// Of the last scheduling pass, one per specific kind.
    std::vector<double> SpecificNotificationTimes;
    int BadgeCount = 0;
};

}  // namespace Studio::PushNotifications
