// The base of the controls that the player operates, with their pressed, hovered and locked looks.
#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/action_list.h"
#include "engine/ui/widget.h"

namespace Engine {

/// The base of what the player operates. Its whole rectangle is the target. It shows its state on all that is below it:
/// lighter under the mouse, darker, smaller and sunk a little while pressed, and grey while not interactable.
class Control : public Widget, public IPointerHandler {
public:
    static void Describe(Type<Control>& type);

    /// Raised whenever any control is operated: the one place where interface sounds are played from.
    static Event<const Control&>& Operated();

    /// Its own flag, and those of the canvas groups above it.
    bool IsInteractable() const;
    void SetInteractable(bool interactable) { Interactable = interactable; }

    void Affect(WidgetState& state) const override;
    /// The pressed look that every control shows, for the rectangle on the screen that is pressed: darker, smaller
    /// and sunk a little. Also for what takes a press without being a control.
    static void LookPressed(WidgetState& state, const Rect& pressed, float pressedScale);
    bool BlocksPointer() const override { return true; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;

    bool Interactable = true;
    /// False for a control that shows no state, such as a backdrop that closes a pop-up.
    bool ShowsState = true;
    static constexpr float DefaultPressedScale = 0.96f;
    float PressedScale = DefaultPressedScale;
    /// The name of its sound; empty for none.
    std::string Sound = "Press";
    /// Shown only while the control is held down under the finger: the press's own look, for a control whose plate
    /// is clear or faint, so that darkening it alone would hardly show. Optional.
    Ref<SceneObject> PressedMark;

protected:
    void OnDisable() override;
    /// Pressed, with the pointer still over it.
    bool IsHeldDown() const { return Pressed_ && Hovered_; }

private:
    void ShowPressedMark() const;

    bool Pressed_ = false;
    bool Hovered_ = false;
};

}  // namespace Engine
