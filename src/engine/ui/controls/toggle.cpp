/*
 * Switches a toggle by tap or by code, shows the matching mark and tells the listeners. A toggle
 * enters itself in its group's member list, and when it goes on it walks that list to turn the
 * others off.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/reflect/type.h"

namespace Engine {

void ToggleGroup::Describe(Type<ToggleGroup>& type) {
    type.Field("AllowSwitchOff", &ToggleGroup::AllowSwitchOff);
}

Toggle* ToggleGroup::ActiveToggle() const {
    const auto found =
        std::ranges::find_if(Members_, [](const Ref<Toggle>& toggle) { return toggle && toggle->IsOn(); });
    return found == Members_.end() ? nullptr : found->Get();
}

void Toggle::Describe(Type<Toggle>& type) {
    type.Extends<Control>();
    type.Field("IsOn", &Toggle::IsOn_);
    type.Field("Group", &Toggle::Group_);
    type.Field("OnMark", &Toggle::OnMark);
    type.Field("OffMark", &Toggle::OffMark);
    type.Field("OnValueChanged", &Toggle::OnValueChanged);
    type.Action("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::OnWake() {
    Control::OnWake();
    // The field can be filled through reflection, which does not add the toggle to the group's
    // list; this call does.
    SetGroup(Group_);
    ShowValue();
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
    // Leaving before joining keeps the toggle in the list once, even when the group is the same.
    // Emptied references go too.
    if (Group_)
        std::erase_if(Group_->Members_, [this](const Ref<Toggle>& member) { return !member || member == this; });
    Group_ = std::move(group);
    if (Group_) Group_->Members_.emplace_back(this);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    Operated().Raise(*this);
    if (!IsOn_ || !Group_ || Group_->AllowSwitchOff) SetIsOn(!IsOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (std::exchange(IsOn_, on) == on) return;
    if (on && Group_) {
        // The loop runs over a copy, because the listeners called by the others may change the
        // group's list. The others announce that they are off before this one announces that it is
        // on.
        for (const Ref<Toggle>& other : std::vector(Group_->Members_)) {
            if (other && other != this) other->Set(false, notify);
        }
    }
    ShowValue();
    if (!notify) return;
    OnValueChanged.Invoke(on);
    ValueChanged.Raise(on);
}

void Toggle::ShowValue() {
    if (OnMark) OnMark->SetActive(IsOn_);
    if (OffMark) OffMark->SetActive(!IsOn_);
}

}  // namespace Engine
