// Switches, and the groups that keep one of them on.
#pragma once

#include "engine/ui/controls/control.h"

namespace Engine {

class Toggle;

/// Keeps at most one of the toggles that name it on.
class ToggleGroup final : public Component {
public:
    static void Describe(Type<ToggleGroup>& type);

    /// Null when all are off.
    Toggle* ActiveToggle() const;

    /// Whether a tap on the toggle that is on switches it off.
    bool AllowSwitchOff = false;

private:
    friend class Toggle;

    std::vector<Ref<Toggle>> Members_;
};

/// A switch. A change of value is announced whether it came from the player or from code.
class Toggle : public Control {
public:
    static void Describe(Type<Toggle>& type);

    bool IsOn() const { return IsOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    void SetGroup(Ref<ToggleGroup> group);

    void OnPointerClick(const PointerEvent& event) override;

    /// Shown while it is on, and while it is off.
    Ref<SceneObject> OnMark;
    Ref<SceneObject> OffMark;
    ActionList OnValueChanged;
    Event<bool> ValueChanged;

protected:
    void OnWake() override;

private:
    void Set(bool on, bool notify);
    void ShowValue();

    bool IsOn_ = false;
    Ref<ToggleGroup> Group_;
};

}  // namespace Engine
