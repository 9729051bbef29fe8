/*
 * Plans the reminders when the game is paused and withdraws them when it resumes. Initialisation
 * builds the device side, reads the player's setting and creates one object per registered kind,
 * sorted into specific and general lists. On a pause the specific kinds go first and leave their
 * delays behind; then each frequency offers one general reminder, which gives way if a specific
 * one is close. Until loading is complete, both planning and cancelling do nothing.
 */
#include "online/notifications/push_notification_system.h"

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/application/application.h"
#include "engine/application/preferences.h"
#include "engine/reflect/type.h"
#include "engine/reflect/type_registry.h"

namespace Studio::PushNotifications {
namespace {

using StateManagement::StateType;
namespace State = StateManagement::State;

constexpr const char* EnabledKey = "PushNotificationsEnabled";
constexpr double Hour = 3600.0;
constexpr double Day = 24 * Hour;

}  // namespace

/// The kinds of reminder are the registered classes, so nothing is authored.
void PushNotificationSystem::Describe(Engine::Type<PushNotificationSystem>& /*type*/) {}

Engine::Task<> PushNotificationSystem::InitialiseAsync() {
    // The app title is localised below, so the texts have to be ready first.
    co_await Core::CoreManager::Loc()->InitialisedWaitHandle().WaitAsync();
    // Tested after the wait, so a call that resumes once another has finished loading does
    // nothing.
    if (IsLoaded) co_return;
    auto impl = std::make_unique<AndroidPushNotifications>();
    co_await impl->InitialiseAsync();
    // Handed over only after its own initialisation; until then GetIntentState answers Invalid.
    PNImpl = std::move(impl);
    BadgeCount = 0;
    PNImpl->SetBadge(0);
    // With nothing stored the default of 1 counts as enabled.
    PushNotificationsEnabled = Engine::Prefs().GetInt(EnabledKey, 1) > 0;
    RegisterNotificationKinds();
    AppTitle = Presentation::Localised("APP_TITLE");
    // Must come before CancelNotifications, which returns early while this is false.
    IsLoaded = true;
    // What an earlier launch left.
    CancelNotifications();
}

void PushNotificationSystem::RegisterNotificationKinds() {
    SpecificNotifications.clear();
    GeneralNotifications = {};
    for (const Engine::TypeRegistry::Class* kind : Engine::Types().DerivedFrom(Engine::TypeOf<PNBase>())) {
        auto notification = std::dynamic_pointer_cast<PNBase>(kind->Create());
        if (!notification) continue;
        // The two tests are independent, so a kind that implements both interfaces lands in both
        // lists.
        if (dynamic_cast<IPNSpecific*>(notification.get())) SpecificNotifications.push_back(notification);
        if (const auto* general = dynamic_cast<IPNTypeBase*>(notification.get()))
            GeneralNotifications[general->FrequencyType()].push_back(notification);
    }
}

bool PushNotificationSystem::ToggleNotificationsEnabled() {
    SetNotificationsEnabled(!PushNotificationsEnabled);
    return PushNotificationsEnabled;
}

// Stores the choice and schedules nothing itself; the next pause reads it.
void PushNotificationSystem::SetNotificationsEnabled(bool enabled) {
    PushNotificationsEnabled = enabled;
    Engine::Prefs().SetInt(EnabledKey, enabled ? 1 : 0);
}

StateType PushNotificationSystem::GetIntentState() const {
    return PNImpl ? PNImpl->GetPendingIntentState() : StateManagement::StateOf<State::Invalid>();
}

void PushNotificationSystem::OnApplicationPause(bool paused) {
    if (paused) {
        QueueNotifications();
    } else {
        CancelNotifications();
    }
}

void PushNotificationSystem::CancelNotifications() {
    if (!IsLoaded) return;
    BadgeCount = 0;
    PNImpl->SetBadge(0);
    PNImpl->CancelAllNotifications();
}

void PushNotificationSystem::QueueNotifications() {
    if (!IsLoaded || !PushNotificationsEnabled) return;
    SpecificNotificationTimes.clear();
    for (const auto& notification : SpecificNotifications)
        SpecificNotificationTimes.push_back(QueueSpecificNotification(*notification));
    // Runs after the specific kinds, since each general reminder is compared with their delays.
    for (const std::type_index frequency :
         {std::type_index(typeid(Daily)), std::type_index(typeid(Weekly)), std::type_index(typeid(Monthly))})
        QueueGeneralNotification(frequency);
}

double PushNotificationSystem::QueueSpecificNotification(PNBase& notification) {
    auto* specific = dynamic_cast<IPNSpecific*>(&notification);
    // Starts false, so a kind without IPNSpecific is not sent.
    bool shouldTrigger = false;
    const double delay = specific ? specific->TimeUntilTriggered(shouldTrigger) : 0.0;
    if (!shouldTrigger) return 0.0;
    const double clamped = ClampTime(delay);
    ++BadgeCount;
    PNImpl->SendNotification(static_cast<int>(clamped), AppTitle, notification.LocalisedText(),
                             notification.GetIntentState());
    // The clamped delay is returned, so the proximity test compares the times at which reminders
    // really show.
    return clamped;
}

void PushNotificationSystem::QueueGeneralNotification(std::type_index frequency) {
    const auto* kinds = GeneralNotifications.Find(frequency);
    if (!kinds) return;
    std::vector<PNBase*> available;
    for (const auto& kind : *kinds) {
        // The reference cast would throw on a wrong type; RegisterNotificationKinds files only
        // IPNTypeBase kinds here.
        if (dynamic_cast<const IPNTypeBase&>(*kind).Available()) available.push_back(kind.get());
    }
    if (available.empty()) return;
    // One kind is drawn at random, so a frequency sends at most one reminder per pass.
    PNBase& chosen = *available[Engine::Rng().Range(0, static_cast<int>(available.size()))];
    const double delay = ClampTime(GetTimeByFrequency(frequency));
    // A kind that was not scheduled stands here as 0.
    const auto isClose = [delay](double other) { return std::abs(other - delay) < ProximityThreshold; };
    // For a daily delay of 86400, a specific reminder at 84000 is 2400 seconds away and suppresses
    // it; one at 82800 is exactly 3600 away and does not.
    if (std::ranges::any_of(SpecificNotificationTimes, isClose)) return;
    ++BadgeCount;
    PNImpl->SendNotification(static_cast<int>(delay), AppTitle, chosen.LocalisedText(), chosen.GetIntentState());
}

double PushNotificationSystem::ClampTime(double time) {
    // Moving the target to 08:00 drops its minutes and seconds.
    constexpr double morning = MinHour * Hour;
    constexpr double night = MaxHour * Hour;
    const Engine::Host& host = Engine::App().Host();
    // Local seconds since midnight at the target moment, not now.
    const double timeOfDay = std::fmod(host.UnixTime() + host.UtcOffsetSeconds() + time, Day);
    // A target at 02:00 has 7200 here and gains 21600, which makes it 08:00.
    if (timeOfDay < morning) return time + morning - timeOfDay;
    if (timeOfDay < night) return time;
    // At 21:00 a delay of 7200 aims at 23:00, or 82800. The result is 7200 + 86400 - 82800 + 28800
    // = 39600, eleven hours on, at 08:00. Exactly 22:00 already counts as night.
    return time + Day - timeOfDay + morning;
}

}  // namespace Studio::PushNotifications
