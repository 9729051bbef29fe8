// Buttons.
#pragma once

#include "engine/ui/controls/control.h"

namespace Engine {

/// Acts when the pointer is pressed and released on it without dragging.
class Button : public Control {
public:
    static void Describe(Type<Button>& type);

    /// Runs `OnClick` and raises `Clicked`, unless the button is inactive or not interactable.
    void Click();

    void OnPointerClick(const PointerEvent&) override { Click(); }

    ActionList OnClick;
    Event<> Clicked;
};

}  // namespace Engine
