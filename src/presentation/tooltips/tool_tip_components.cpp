/*
 * Lets buttons open tooltips. On waking, a component finds its button, subscribes to the click and
 * sets up the hold; a click then asks the tooltip service for a bubble with the authored message,
 * colour and icon.
 */
#include "presentation/tooltips/tool_tip_components.h"

#include "core/core_manager.h"
#include "core/services/i_tool_tip_manager.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"

namespace Studio::Presentation {

void ToolTipComponentBase::Describe(Engine::Type<ToolTipComponentBase>&) {}

void ToolTipComponentDynamic::Describe(Engine::Type<ToolTipComponentDynamic>& type) {
    type.Extends<ToolTipComponentBase>();
}

void ToolTipComponent::Describe(Engine::Type<ToolTipComponent>& type) {
    type.Extends<ToolTipComponentBase>();
    type.Field("MessageKey", &ToolTipComponent::MessageKey, Engine::NameIn("Text"));
    type.Field("SpriteKey", &ToolTipComponent::SpriteKey);
    type.Field("TextColor", &ToolTipComponent::TextColor);
    type.Field("Button", &ToolTipComponent::Button);
}

void KeptClearOfToolTips::Describe(Engine::Type<KeptClearOfToolTips>&) {}

void ExplainsOnly::Describe(Engine::Type<ExplainsOnly>&) {}

void ExplainsOnly::OnWake() {
    AnswerHold(Owner().GetComponent<Engine::Button>());
}

// A positive time already set on the button is kept; only zero or less is replaced by HoldTime.
void ExplainsOnly::AnswerHold(Engine::Button* button) {
    if (button && button->ClickWhenHeld <= 0) button->ClickWhenHeld = HoldTime;
}

void ToolTipComponent::OnWake() {
    // An authored button wins over the one on the same object. With neither, the component does
    // nothing.
    if (!Button) Button = Owner().GetComponent<Engine::Button>();
    if (!Button) return;
    Button->Clicked.Subscribe(this, &ToolTipComponent::ShowToolTip);
    // Its button only opens the bubble, so a finger held on it is answered while it stays, as one that explains is.
    ExplainsOnly::AnswerHold(Button.Get());
}

void ToolTipComponent::OnDestroy() {
    // The button may sit on another object and outlive this component, so the subscription is
    // withdrawn.
    if (Button) Button->Clicked.UnsubscribeAll(this);
}

void ToolTipComponent::ShowToolTip() {
    // Disabling the component leaves it subscribed, so the click itself has to check.
    if (!Enabled()) return;
    if (auto* tooltips = Core::CoreManager::ToolTip()) {
        tooltips->Show(MessageKey, &Engine::RectTransform::Of(Owner()), TextColor, true, false,
                       SpriteKey.empty() ? std::nullopt : std::optional(SpriteKey));
    }
}

}  // namespace Studio::Presentation
