/*
 * Turns a number in a range into the position of a fill and a handle, and a pointer position back
 * into a number. Calls from code and pointer input meet in one private setter, which cleans the
 * value, redraws and then tells the listeners.
 */
#include "engine/ui/controls/slider.h"

#include "engine/reflect/type.h"

namespace Engine {

void Slider::Describe(Type<Slider>& type) {
    type.Extends<Control>();
    type.Field("Value", &Slider::Value_);
    type.Field("MinValue", &Slider::MinValue_);
    type.Field("MaxValue", &Slider::MaxValue_);
    type.Field("WholeNumbers", &Slider::WholeNumbers);
    type.Field("FillRect", &Slider::FillRect);
    type.Field("HandleRect", &Slider::HandleRect);
    type.Field("OnValueChanged", &Slider::OnValueChanged);
    type.Action("SetValue", &Slider::SetValue);
}

void Slider::Set(float value, bool notify) {
    // NaN becomes the minimum; if stored, it would differ from itself and count as a change on
    // every call.
    value = std::isnan(value) ? MinValue_ : Clamp(WholeNumbers ? Round(value) : value, MinValue_, MaxValue_);
    const bool changed = std::exchange(Value_, value) != value;
    // Listeners run after this, so they find the fill and the handle already in place.
    ShowValue();
    if (!changed || !notify) return;
    OnValueChanged.Invoke(value);
    ValueChanged.Raise(value);
}

void Slider::ShowValue() {
    const float share = NormalizedValue();
    if (FillRect) {
        // With its anchors together the fill would take the authored size, which a stretched rectangle may still hold.
        FillRect->SetAnchorMax({std::max(share, 1e-6f), FillRect->AnchorMax().y});
    }
    if (HandleRect) {
        HandleRect->SetAnchorMin({share, HandleRect->AnchorMin().y});
        HandleRect->SetAnchorMax({share, HandleRect->AnchorMax().y});
    }
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    if (IsInteractable()) Operated().Raise(*this);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsInteractable()) return;
    const Ref<RectTransform>& moving = HandleRect ? HandleRect : FillRect;
    // Anchors are shares of the parent, so the pointer is measured across the parent too: on a
    // track from -100 to 100, a pointer at 50 gives 0.75.
    SceneObject& track = moving ? *moving->Owner().Parent() : Owner();
    const Rect area = RectTransform::Of(track).LocalRect();
    SetNormalizedValue(InverseLerp(area.Min.x, area.Max().x, track.InverseTransformPoint({event.Position, 0}).x));
}

}  // namespace Engine
