// Buttons.
#pragma once

#include "engine/ui/controls/control.h"

namespace Engine {

/// Acts when the pointer is pressed and released on it without dragging, or, with `ActsOnPress`, as soon as it is
/// pressed: for a button that only shows something, so that a finger held on it sees the answer without lifting.
class Button : public Control {
public:
    static void Describe(Type<Button>& type);

    /// Runs `OnClick` and raises `Clicked`, unless the button is inactive or not interactable.
    void Click();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent&) override;

    ActionList OnClick;
    bool ActsOnPress = false;
    Event<> Clicked;
};

}  // namespace Engine
