#include "engine/ui/controls/button.h"

#include "engine/reflect/type.h"

namespace Engine {

void Button::Describe(Type<Button>& type) {
    type.Extends<Control>();
    type.Field("OnClick", &Button::OnClick);
    type.Field("ActsOnPress", &Button::ActsOnPress);
}

void Button::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    if (ActsOnPress) Click();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!ActsOnPress) Click();
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Operated().Raise(*this);
    OnClick.Invoke();
    Clicked.Raise();
}

}  // namespace Engine
