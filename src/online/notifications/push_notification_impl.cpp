/*
 * Schedules and cancels device notifications and keeps their ids in the preferences, so that the
 * list outlives the process. Each send ends in OnSendNotification, which adds the id to a JSON
 * list; CancelAllNotifications reads that list back and hands each id to the platform's own
 * cancel. The Android class talks to the device, while the editor class goes through the same
 * bookkeeping with made-up ids.
 */
#include "online/notifications/push_notification_impl.h"

#include <nlohmann/json.hpp>

#include "engine/application/application.h"
#include "engine/application/globals.h"
#include "engine/application/preferences.h"
#include "engine/base/text.h"
#include "platform/device/notifications.h"
#include "state/states.h"

namespace Studio::PushNotifications {

using StateManagement::StateType;
namespace State = StateManagement::State;

void PushNotificationImplBase::CancelAllNotifications() {
    if (!Engine::Prefs().HasKey(CachedNotificationsKey)) return;
    // With exceptions turned off, damaged text gives a discarded value, which fails the array test
    // instead of throwing.
    const auto ids = nlohmann::json::parse(Engine::Prefs().GetString(CachedNotificationsKey), nullptr, false);
    if (!ids.is_array()) return;
    for (const nlohmann::json& id : ids) {
        if (id.is_string()) CancelNotification(id.get<std::string>());
    }
    // Dropped only after the loop, so ids not yet cancelled stay remembered if the process dies
    // halfway.
    Engine::Prefs().DeleteKey(CachedNotificationsKey);
}

void PushNotificationImplBase::OnSendNotification(const std::string& notificationID) {
    auto ids = nlohmann::json::parse(Engine::Prefs().GetString(CachedNotificationsKey), nullptr, false);
    // Stored text that is not a JSON array is replaced by a new list, which is how the first id
    // gets in.
    if (!ids.is_array()) ids = nlohmann::json::array();
    // An id is kept once: adding "15" to ["12"] gives ["12","15"], and adding it again changes
    // nothing.
    if (std::ranges::find(ids, nlohmann::json(notificationID)) == ids.end()) ids.push_back(notificationID);
    Engine::Prefs().SetString(CachedNotificationsKey, ids.dump());
}

Engine::Task<> AndroidPushNotifications::InitialiseAsync() {
    Platform::Notifications::RegisterChannel({ChannelID, "Default Channel", "Generic notifications", 3});
    return {};
}

void AndroidPushNotifications::SendNotification(int seconds, std::string title, std::string message,
                                                StateType intentState) {
    // An empty state and Invalid both travel as an empty intent, which GetPendingIntentState reads
    // back as Invalid.
    const bool hasIntent = intentState && !intentState.Is<State::Invalid>();
    const int id = Platform::Notifications::Schedule({.ChannelId = ChannelID,
                                                      .Title = std::move(title),
                                                      .Body = std::move(message),
                                                      .SmallIcon = "icon_small",
                                                      .LargeIcon = "icon_large",
                                                      .FireTime = Engine::App().Host().UnixTime() + seconds,
                                                      .IntentData = hasIntent ? intentState.Name() : ""});
    // Stored as text because the list is shared with the base class; CancelNotification parses it
    // back to a number and passes over text that is none.
    OnSendNotification(std::to_string(id));
}

void AndroidPushNotifications::CancelNotification(const std::string& notificationID) {
    if (const std::optional<int> id = Engine::ParseInt(notificationID)) Platform::Notifications::Cancel(*id);
}

StateType AndroidPushNotifications::GetPendingIntentState() const {
    const std::string intent = Platform::Notifications::LaunchIntent();
    // The intent carries a state's name, the same one SendNotification wrote. A name that yields
    // no state falls back to Invalid.
    const StateType asked = intent.empty() ? StateType() : StateType::Named(intent);
    return asked ? asked : StateManagement::StateOf<State::Invalid>();
}

Engine::Task<> EditorPushNotifications::InitialiseAsync() {
    return {};
}

void EditorPushNotifications::SendNotification(int /*seconds*/, std::string /*title*/, std::string /*message*/,
                                               StateType /*intentState*/) {
    constexpr int idCount = 999999999;
    OnSendNotification(std::to_string(Engine::Rng().Range(0, idCount)));
}

StateType EditorPushNotifications::GetPendingIntentState() const {
    return StateManagement::StateOf<State::Invalid>();
}

}  // namespace Studio::PushNotifications
