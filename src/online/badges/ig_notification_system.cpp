/*
 * Keeps the list of active notices and passes each change on to the badges registered for its
 * type. Leaving a state hides the badges but keeps the notices, and entering one shows them again
 * from that list, so AllowedStates is judged afresh.
 */
#include "online/badges/ig_notification_system.h"

#include "online/badges/badge_components.h"
#include "state/state_manager.h"

namespace Studio::InGameNotifications {

using namespace StateManagement;

void IGNotificationSystem::RegisterListener(IGNotificationComponent& listener) {
    // Drops references whose badge is gone, so the list does not grow with dead entries.
    std::erase_if(Listeners, [](const auto& entry) { return !entry; });
    // A badge registered again keeps its place: badges of one type are shown in the order they first registered.
    if (std::ranges::none_of(Listeners, [&](const auto& entry) { return entry == &listener; }))
        Listeners.emplace_back(listener);
}

void IGNotificationSystem::DeregisterListener(IGNotificationComponent& listener) {
    std::erase_if(Listeners, [&](const auto& entry) { return !entry || entry == &listener; });
}

// Holds at most one entry for each type: raising a type with 2 and then 5 leaves a single entry
// with 5.
void IGNotificationSystem::Notify(IGNType type, int number) {
    NotificationActivated.Raise(type);
    const auto active = std::ranges::find(ActiveNotifyTypes, type, &IGNData::Type);
    IGNData& data = active != ActiveNotifyTypes.end() ? *active : ActiveNotifyTypes.emplace_back();
    data = {type, number};
    ShowBadges(data);
}

void IGNotificationSystem::Clear(IGNType type) {
    NotificationDeactivated.Raise(type);
    // The entry must go before the badges are visited, or the priority system would still count
    // this type as active and could show its badge again.
    std::erase_if(ActiveNotifyTypes, [type](const IGNData& data) { return data.Type == type; });
    for (IGNotificationComponent* badge : ListenersOf(type)) {
        badge->Hide();
        if (badge->NotificationPrioritySystem) badge->NotificationPrioritySystem->EnableHighPriorityNotification();
    }
}

std::optional<IGNData> IGNotificationSystem::GetData(IGNType type) const {
    const auto active = std::ranges::find(ActiveNotifyTypes, type, &IGNData::Type);
    return active != ActiveNotifyTypes.end() ? std::optional(*active) : std::nullopt;
}

void IGNotificationSystem::OnEnterState(State::All, StateType) {
    // Works on a copy, so a notice raised or cleared while badges are shown cannot invalidate the
    // loop.
    for (const IGNData& data : std::vector(ActiveNotifyTypes)) ShowBadges(data);
}

void IGNotificationSystem::OnExitState(State::All, StateType) {
    for (const auto& badge : std::vector(Listeners)) {
        if (badge) badge->Hide();
    }
}

void IGNotificationSystem::ShowBadges(IGNData data) const {
    for (IGNotificationComponent* badge : ListenersOf(data.Type))
        badge->Show(StateManager::CurrentState(), data.Number);
}

std::vector<IGNotificationComponent*> IGNotificationSystem::ListenersOf(IGNType type) const {
    std::vector<IGNotificationComponent*> badges;
    for (const auto& badge : Listeners) {
        if (badge && badge->Type == type) badges.push_back(badge.Get());
    }
    return badges;
}

}  // namespace Studio::InGameNotifications
