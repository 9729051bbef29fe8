/*
 * Draws the badges and decides which of them may be seen. A badge creates its object from a
 * template on waking, registers with the notifications service and is then told to show or hide.
 * Show asks the priority system on the same object, if there is one, before the badge appears.
 * That system judges by the types active in the service, not by what is visible.
 */
#include "online/badges/badge_components.h"

#include "core/core_manager.h"
#include "core/feature_controller.h"
#include "engine/reflect/type.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "state/state_manager.h"

namespace Studio::InGameNotifications {

using Core::CoreManager;

void IGNotificationComponent::Describe(Engine::Type<IGNotificationComponent>& type) {
    type.Field("Type", &IGNotificationComponent::Type, Engine::Required);
    type.Field("Visual", &IGNotificationComponent::Visual);
    type.Field("RequiredFeature", &IGNotificationComponent::RequiredFeature);
    type.Field("Offset", &IGNotificationComponent::Offset);
    type.Field("NotificationTemplate", &IGNotificationComponent::NotificationTemplate);
    type.Field("TargetTransform", &IGNotificationComponent::TargetTransform);
    type.Field("AllowedStates", &IGNotificationComponent::AllowedStates);
    type.Field("Priority", &IGNotificationComponent::Priority);
}

// The priority system is looked up first because Show, called at the end, consults it. Without a
// service or a template no object is created, and Show, ShowObject and Hide then do nothing.
void IGNotificationComponent::OnWake() {
    NotificationPrioritySystem = Owner().GetComponent<IGNotificationPrioritySystem>();
    IIGNotificationsSystem* service = CoreManager::IGN();
    if (!service) return;
    service->RegisterListener(*this);
    if (!NotificationTemplate) return;

    NotificationObject = Engine::Instantiate(*NotificationTemplate, TargetTransform ? TargetTransform.Get() : &Owner());
    Hide();
    // Catches up with a notice raised before this badge woke, which it was not yet registered to
    // hear.
    if (const auto data = service->GetData(Type)) Show(StateManagement::StateManager::CurrentState(), data->Number);
}

void IGNotificationComponent::OnDestroy() {
    if (IIGNotificationsSystem* service = CoreManager::IGN()) service->DeregisterListener(*this);
    if (NotificationObject) NotificationObject->Destroy();
}

// Place and look are set before the checks, so a refused badge still holds the latest number if
// ShowObject reveals it later. A refusal only returns: it does not hide a badge that is already
// visible.
void IGNotificationComponent::Show(StateManagement::StateType state, int number) {
    if (!NotificationObject) return;
    if (auto* rect = NotificationObject->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition(Offset);
    if (auto* looks = NotificationObject->GetComponent<IGNotificationTemplate>()) looks->SetType(Visual, number);

    if (!AllowedStates.empty() && std::ranges::count(AllowedStates, state) == 0) return;
    if (!Korvex::FeatureController::IsFeatureUnlocked(RequiredFeature)) return;
    if (NotificationPrioritySystem) {
        if (!NotificationPrioritySystem->CanShowNotification(*this)) return;
        NotificationPrioritySystem->HideLowerPriorities(*this);
    }
    ShowObject();
}

void IGNotificationComponent::ShowObject() {
    if (NotificationObject) NotificationObject->SetActive(true);
}

void IGNotificationComponent::Hide() {
    if (NotificationObject) NotificationObject->SetActive(false);
}

void IGNotificationTemplate::VisualData::Describe(Engine::Type<VisualData>& type) {
    type.Field("Type", &VisualData::Type, Engine::Required);
    type.Field("Object", &VisualData::Object, Engine::Required);
    type.Field("Text", &VisualData::Text);
}

void IGNotificationTemplate::Describe(Engine::Type<IGNotificationTemplate>& type) {
    type.Field("Visuals", &IGNotificationTemplate::Visuals);
}

// Visits every visual, so the parts of the former look are switched off as well. Only a number of
// 1 or more is written: 3 gives "3", while 0 clears the text.
void IGNotificationTemplate::SetType(IGNVisual type, int number) {
    for (const VisualData& visual : Visuals) {
        visual.Object->SetActive(visual.Type == type);
        if (visual.Text) visual.Text->SetText(visual.Type == type && number >= 1 ? std::to_string(number) : "");
    }
}

// A tie is allowed: with an active badge of priority 5, another of 5 may show but one of 3 may
// not.
bool IGNotificationPrioritySystem::CanShowNotification(const IGNotificationComponent& component) const {
    const IGNotificationComponent* highest = GetHighPriorityNotificationComponent();
    return !highest || highest->Priority <= component.Priority;
}

void IGNotificationPrioritySystem::HideLowerPriorities(const IGNotificationComponent& component) const {
    for (IGNotificationComponent* badge : Owner().GetComponents<IGNotificationComponent>()) {
        if (badge->Priority < component.Priority) badge->Hide();
    }
}

// Badges that tie with the chosen one are hidden too, unlike in HideLowerPriorities. When no type
// is active it returns without hiding anything, so the caller has to hide a cleared badge itself.
void IGNotificationPrioritySystem::EnableHighPriorityNotification() const {
    const IGNotificationComponent* highest = GetHighPriorityNotificationComponent();
    if (!highest) return;
    for (IGNotificationComponent* badge : Owner().GetComponents<IGNotificationComponent>()) {
        badge == highest ? badge->ShowObject() : badge->Hide();
    }
}

IGNotificationComponent* IGNotificationPrioritySystem::GetHighPriorityNotificationComponent() const {
    const IIGNotificationsSystem* service = CoreManager::IGN();
    IGNotificationComponent* highest = nullptr;
    for (IGNotificationComponent* badge : Owner().GetComponents<IGNotificationComponent>()) {
        const bool isActive = service && service->IsNotificationActive(badge->Type);
        // The strict comparison keeps the earlier badge: of active priorities 2, 5 and 5, the
        // second is chosen.
        if (isActive && (!highest || badge->Priority > highest->Priority)) highest = badge;
    }
    return highest;
}

}  // namespace Studio::InGameNotifications
