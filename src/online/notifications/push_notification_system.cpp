#include "online/notifications/push_notification_system.h"

#include <nlohmann/json.hpp>

#include "core/core_manager.h"
#include "engine/application/application.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"
#include "platform/device/notifications.h"
#include "presentation/localisation/i_localisation_manager.h"

namespace Studio::PushNotifications {
namespace {

using StateManagement::StateType;
namespace State = StateManagement::State;

constexpr const char* EnabledKey = "PushNotificationsEnabled";
/// The ids of what is scheduled, so that a later launch can cancel what a killed one left.
constexpr const char* ScheduledKey = "CachedNotifications";
constexpr const char* ChannelID = "mv_default_channel";
constexpr double Hour = 3600.0;
constexpr double Day = 24 * Hour;

double GetTimeByFrequency(PushNotificationFrequency frequency) {
    if (frequency == PushNotificationFrequency::Daily) return Day;
    return frequency == PushNotificationFrequency::Weekly ? 7 * Day : 30 * Day;
}

/// Lengthens a delay that would end in the device's night until the morning.
double ClampTime(double delay) {
    constexpr double morning = PushNotificationSystem::MinHour * Hour;
    constexpr double night = PushNotificationSystem::MaxHour * Hour;
    const Engine::Host& host = Engine::App().Host();
    const double timeOfDay = std::fmod(host.UnixTime() + host.UtcOffsetSeconds() + delay, Day);
    if (timeOfDay < morning) return delay + morning - timeOfDay;
    return timeOfDay < night ? delay : delay + Day - timeOfDay + morning;
}

nlohmann::json ScheduledIds() {
    const auto ids = nlohmann::json::parse(Engine::Prefs().GetString(ScheduledKey), nullptr, false);
    return ids.is_array() ? ids : nlohmann::json::array();
}

}  // namespace

void PushNotificationSystem::Describe(Engine::Type<PushNotificationSystem>& type) {
    type.Field("SpecificNotifications", &PushNotificationSystem::SpecificNotifications);
    type.Field("GeneralNotifications", &PushNotificationSystem::GeneralNotifications);
}

Engine::Task<> PushNotificationSystem::InitialiseAsync() {
    co_await Core::CoreManager::Loc()->InitialisedWaitHandle().WaitAsync();
    if (std::exchange(IsLoaded, true)) co_return;
    Platform::Notifications::RegisterChannel({ChannelID, "Default Channel", "Generic notifications"});
    PushNotificationsEnabled = Engine::Prefs().GetInt(EnabledKey, 1) > 0;
    CancelNotifications();
}

bool PushNotificationSystem::ToggleNotificationsEnabled() {
    SetNotificationsEnabled(!PushNotificationsEnabled);
    return PushNotificationsEnabled;
}

void PushNotificationSystem::SetNotificationsEnabled(bool enabled) {
    PushNotificationsEnabled = enabled;
    Engine::Prefs().SetInt(EnabledKey, enabled ? 1 : 0);
}

StateType PushNotificationSystem::GetIntentState() const {
    const StateType asked = IsLoaded ? StateType::Named(Platform::Notifications::LaunchIntent()) : StateType();
    return asked ? asked : StateManagement::StateOf<State::Invalid>();
}

void PushNotificationSystem::OnApplicationPause(bool paused) {
    if (!IsLoaded) return;
    if (!paused) return CancelNotifications();
    if (PushNotificationsEnabled) QueueNotifications();
}

void PushNotificationSystem::QueueNotifications() {
    std::vector<double> specificTimes;
    for (const auto& notification : SpecificNotifications) {
        if (const std::optional<double> delay = notification->TimeUntilTriggered()) {
            SendNotification(specificTimes.emplace_back(ClampTime(*delay)), *notification);
        }
    }
    for (const auto frequency : Engine::EnumValues<PushNotificationFrequency>()) {
        QueueGeneralNotification(frequency, specificTimes);
    }
}

void PushNotificationSystem::QueueGeneralNotification(PushNotificationFrequency frequency,
                                                      std::span<const double> specificTimes) {
    std::vector<const PNGeneral*> candidates;
    for (const auto& notification : GeneralNotifications) {
        if (notification->Frequency == frequency && notification->Available()) candidates.push_back(notification.get());
    }
    if (candidates.empty()) return;
    const PNGeneral& chosen = *candidates[Engine::Rng().Range(0, static_cast<int>(candidates.size()))];
    const double delay = ClampTime(GetTimeByFrequency(frequency));
    const auto isClose = [delay](double other) { return std::abs(other - delay) < ProximityThreshold; };
    if (std::ranges::none_of(specificTimes, isClose)) SendNotification(delay, chosen);
}

void PushNotificationSystem::SendNotification(double seconds, const PNBase& notification) {
    const StateType intent = notification.GetIntentState();
    const int id = Platform::Notifications::Schedule({.ChannelId = ChannelID,
                                                      .Title = Presentation::Localised("APP_TITLE"),
                                                      .Body = notification.LocalisedText(),
                                                      .SmallIcon = "icon_small",
                                                      .LargeIcon = "icon_large",
                                                      .FireTime = Engine::App().Host().UnixTime() + std::trunc(seconds),
                                                      .IntentData = intent.Is<State::Invalid>() ? "" : intent.Name()});
    nlohmann::json ids = ScheduledIds();
    ids.push_back(std::to_string(id));
    Engine::Prefs().SetString(ScheduledKey, ids.dump());
}

void PushNotificationSystem::CancelNotifications() {
    for (const nlohmann::json& entry : ScheduledIds()) {
        const std::optional<int> id = entry.is_string() ? Engine::ParseInt(entry.get<std::string>()) : std::nullopt;
        if (id) Platform::Notifications::Cancel(*id);
    }
    Engine::Prefs().DeleteKey(ScheduledKey);
}

}  // namespace Studio::PushNotifications
