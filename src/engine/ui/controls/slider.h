// Sliders, and bars that show a value.
#pragma once

#include "engine/ui/controls/control.h"

namespace Engine {

/// A value in a range, growing from left to right. One that is not interactable serves as a bar, and lets the pointer
/// through. A change of value is announced whether it came from the player or from code.
class Slider : public Control, public IDragHandler {
public:
    Slider() { PressedScale = 1.0f; }
    static void Describe(Type<Slider>& type);

    float Value() const { return Value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }

    /// From 0 to 1.
    float NormalizedValue() const { return InverseLerp(MinValue_, MaxValue_, Value_); }
    void SetNormalizedValue(float share) { SetValue(Lerp(MinValue_, MaxValue_, share)); }

    float MinValue() const { return MinValue_; }
    float MaxValue() const { return MaxValue_; }

    bool BlocksPointer() const override { return Interactable; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnFieldsAnimated() override { ShowValue(); }

    /// The fill's right anchor and both anchors of the handle follow the value across their parents.
    Ref<RectTransform> FillRect;
    Ref<RectTransform> HandleRect;
    bool WholeNumbers = false;
    ActionList OnValueChanged;
    Event<float> ValueChanged;

protected:
    void OnEnable() override { ShowValue(); }

private:
    void Set(float value, bool notify);
    void ShowValue();

    float Value_ = 0;
    float MinValue_ = 0;
    float MaxValue_ = 1;
};

}  // namespace Engine
