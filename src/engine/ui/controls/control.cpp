#include "engine/ui/controls/control.h"

#include "engine/application/globals.h"
#include "engine/reflect/type.h"
#include "engine/ui/canvas_group.h"

namespace Engine {
namespace {

struct ControlEvents {
    Event<const Control&> Operated;
};

constexpr float HoverLight = 1.16f;
constexpr float PressedLight = 0.66f;
constexpr float DisabledLight = 0.62f;
/// How far a pressed control sinks, as a share of its height: enough to read as pushed in under a finger.
constexpr float PressedDrop = 0.06f;

}  // namespace

void Control::Describe(Type<Control>& type) {
    type.Field("Interactable", &Control::Interactable);
    type.Field("ShowsState", &Control::ShowsState);
    type.Field("PressedScale", &Control::PressedScale);
    type.Field("Sound", &Control::Sound);
    type.Field("PressedMark", &Control::PressedMark);
    type.Action("SetInteractable", &Control::SetInteractable);
}

Event<const Control&>& Control::Operated() {
    return Global<ControlEvents>().Operated;
}

bool Control::IsInteractable() const {
    return Interactable && CanvasGroup::AllowInteraction(Owner());
}

void Control::OnPointerDown(const PointerEvent&) {
    Pressed_ = Hovered_ = true;
    ShowPressedMark();
}

void Control::OnPointerUp(const PointerEvent&) {
    Pressed_ = false;
    ShowPressedMark();
}

void Control::OnPointerEnter(const PointerEvent&) {
    Hovered_ = true;
    ShowPressedMark();
}

void Control::OnPointerExit(const PointerEvent&) {
    Hovered_ = false;
    ShowPressedMark();
}

void Control::OnDisable() {
    Pressed_ = Hovered_ = false;
    ShowPressedMark();
}

// As the darkening: only while the finger that pressed it is still on it.
void Control::ShowPressedMark() const {
    if (SceneObject* mark = PressedMark.Get()) mark->SetActive(Pressed_ && Hovered_ && Interactable && ShowsState);
}

void Control::Affect(WidgetState& state) const {
    if (!ShowsState) return;
    // Only its own flag greys a control: groups are locked while they fade, and that should not flicker.
    if (!Interactable) {
        state.Tint *= Color(Vec3(DisabledLight), 1);
        state.Saturation *= 0.1f;
    } else if (Hovered_ && IsInteractable()) {
        if (Pressed_)
            LookPressed(state, Transform().ScreenRect(), PressedScale);
        else
            state.Tint *= Color(Vec3(HoverLight), 1);
    }
}

void Control::LookPressed(WidgetState& state, const Rect& pressed, float pressedScale) {
    state.Tint *= Color(Vec3(PressedLight), 1);
    state.Shift += pressed.Center() * state.Zoom * (1 - pressedScale);
    state.Shift.y -= pressed.Size.y * PressedDrop * state.Zoom;
    state.Zoom *= pressedScale;
}

}  // namespace Engine
