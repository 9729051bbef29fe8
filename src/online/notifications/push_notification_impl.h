// The device's side of the reminders: the notification service schedules and cancels through it, and it remembers
// what it scheduled, so that a later launch can cancel what a killed one left.
#pragma once

#include "engine/async/task.h"
#include "state/state_type.h"

namespace Studio::PushNotifications {

class IPushNotificationImpl {
public:
    virtual ~IPushNotificationImpl() = default;

    virtual Engine::Task<> InitialiseAsync() = 0;
    virtual void SetBadge(int badge) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void SendNotification(int seconds, std::string title, std::string message,
                                  StateManagement::StateType intentState) = 0;
    /// What the notification that launched the game asks to open; `State::Invalid` for nothing.
    virtual StateManagement::StateType GetPendingIntentState() const = 0;
};

class PushNotificationImplBase : public IPushNotificationImpl {
public:
    /// A JSON list of the ids scheduled since the last cancel, as texts.
    static constexpr const char* CachedNotificationsKey = "CachedNotifications";

    /// Cancels every remembered id, and forgets them. A remembered null is left as it is.
    void CancelAllNotifications() override;

protected:
    virtual void CancelNotification(const std::string& notificationID) = 0;
    /// Remembers the id.
    void OnSendNotification(const std::string& notificationID);
};

/// The phone's local notifications, on one channel.
class AndroidPushNotifications final : public PushNotificationImplBase {
public:
    static constexpr const char* ChannelID = "mv_default_channel";

    Engine::Task<> InitialiseAsync() override;
    /// This platform has no icon badges.
    void SetBadge(int /*badge*/) override {}
    void SendNotification(int seconds, std::string title, std::string message,
                          StateManagement::StateType intentState) override;
    StateManagement::StateType GetPendingIntentState() const override;

protected:
    void CancelNotification(const std::string& notificationID) override;
};

/// Stands in for the device's notifications where there is none: it only remembers an id for each notification, and
/// shows, cancels and launches nothing.
class EditorPushNotifications final : public PushNotificationImplBase {
public:
    Engine::Task<> InitialiseAsync() override;
    void SetBadge(int /*badge*/) override {}
    void SendNotification(int seconds, std::string title, std::string message,
                          StateManagement::StateType intentState) override;
    StateManagement::StateType GetPendingIntentState() const override;

protected:
    void CancelNotification(const std::string& /*notificationID*/) override {}
};

}  // namespace Studio::PushNotifications
