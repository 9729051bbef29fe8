/*
 * Turns a press, a release or a long hold into one Click, with Held_ carrying the news of an
 * answered hold from OnUpdate to the release that follows.
 */
#include "engine/ui/controls/button.h"

#include "engine/application/application.h"
#include "engine/reflect/type.h"

namespace Engine {

void Button::Describe(Type<Button>& type) {
    type.Extends<Control>();
    type.Field("OnClick", &Button::OnClick);
    type.Field("ActsOnPress", &Button::ActsOnPress);
    type.Field("ClickWhenHeld", &Button::ClickWhenHeld);
}

void Button::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    PressedAt_ = Time().UnscaledTime();
    Held_ = false;
    if (ActsOnPress) Click();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (std::exchange(Held_, false)) return;
    if (!ActsOnPress) Click();
}

void Button::OnUpdate() {
    if (ClickWhenHeld <= 0 || ActsOnPress || Held_ || !IsHeldDown()) return;
    if (Time().UnscaledTime() - PressedAt_ < ClickWhenHeld) return;
    // Set before Click, because a handler may disable the button, and OnDisable then clears the
    // flag. Set afterwards, it would stay true past that reset.
    Held_ = true;
    Click();
}

void Button::OnDisable() {
    Held_ = false;
    Control::OnDisable();
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Operated().Raise(*this);
    OnClick.Invoke();
    Clicked.Raise();
}

}  // namespace Engine
