// The markers that buttons and buildings wear while something waits for the player.
#pragma once

#include "core/feature.h"
#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "online/badges/i_ig_notifications_system.h"
#include "state/state_type.h"

namespace Engine {
class Text;
}

namespace Studio::InGameNotifications {

class IGNotificationPrioritySystem;

ENGINE_ENUM(IGNVisual, Exclamation, Number, Text, Collect);

/// One badge, on the object that wears it.
class IGNotificationComponent final : public Engine::Component {
public:
    static void Describe(Engine::Type<IGNotificationComponent>& type);

    /// Shows the badge unless the state, a locked feature or a more important badge forbids it.
    void Show(StateManagement::StateType state, int number);
    void ShowObject();
    void Hide();
    bool IsNotificationObjectActive() const { return NotificationObject && NotificationObject->ActiveSelf(); }

    IGNType Type = IGNType::Invalid;
    /// Among the badges of one object, the larger is the more important.
    int Priority = 0;
    Engine::Ref<IGNotificationPrioritySystem> NotificationPrioritySystem;

private:
    void OnWake() override;
    void OnDestroy() override;

    IGNVisual Visual = IGNVisual::Exclamation;
    Korvex::Feature RequiredFeature = Korvex::Feature::None;
    Engine::Vec2 Offset;
    std::shared_ptr<Engine::Template> NotificationTemplate;
    /// The badge's parent; the wearer when there is none.
    Engine::Ref<Engine::SceneObject> TargetTransform;
    /// Empty for every state.
    std::vector<StateManagement::StateProperty> AllowedStates;

    Engine::Ref<Engine::SceneObject> NotificationObject;
};

/// On a badge's template: the parts that draw each look.
class IGNotificationTemplate final : public Engine::Component {
public:
    struct VisualData {
        static void Describe(Engine::Type<VisualData>& type);

        IGNVisual Type = IGNVisual::Exclamation;
        Engine::Ref<Engine::SceneObject> Object;
        Engine::Ref<Engine::Text> Text;
    };

    static void Describe(Engine::Type<IGNotificationTemplate>& type);

    void SetType(IGNVisual type, int number);

private:
    std::vector<VisualData> Visuals;
};

/// On an object with several badges: keeps only the most important visible. A badge counts while its type is active,
/// even if it is hidden for reasons of its own.
class IGNotificationPrioritySystem final : public Engine::Component {
public:
    bool CanShowNotification(const IGNotificationComponent& component) const;
    void HideLowerPriorities(const IGNotificationComponent& component) const;

    /// Shows the most important active badge, with no further checks, and hides the others.
    void EnableHighPriorityNotification() const;

private:
    void OnStart() override { EnableHighPriorityNotification(); }

    /// The first wins a tie. Null when none is active.
    IGNotificationComponent* GetHighPriorityNotificationComponent() const;
};

}  // namespace Studio::InGameNotifications
