// Buttons.
#pragma once

#include "engine/ui/controls/control.h"

namespace Engine {

/// Acts when the pointer is pressed and released on it without dragging, or, with `ActsOnPress`, as soon as it is
/// pressed: for a button that only shows something, so that a finger held on it sees the answer without lifting. With
/// a `ClickWhenHeld`, a press held that long on it acts then, and its release is no second click: a tap still acts on
/// release, while a finger that stays sees the answer without lifting.
class Button : public Control {
public:
    static void Describe(Type<Button>& type);

    /// Runs `OnClick` and raises `Clicked`, unless the button is inactive or not interactable.
    void Click();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent&) override;
    bool PressAnswered() const override { return Held_; }

    ActionList OnClick;
    bool ActsOnPress = false;
    /// Seconds of unscaled time; 0 for none.
    float ClickWhenHeld = 0;
    Event<> Clicked;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    double PressedAt_ = 0;
    /// The press under way has acted by being held.
    bool Held_ = false;
};

}  // namespace Engine
