/*
 * Turns pointer events into repeated clicks, holds and tab choices. The two holding buttons share
 * a pattern: a press arms a one-shot timer, and release, leaving the button or being disabled
 * clears it, so nothing fires after the finger is gone. Each timer callback checks again that the
 * button can still be used. Tabs work once Setup has given them an option and their row, and a
 * click on one then goes through the row, which updates all its tabs before it tells subscribers.
 */
#include "presentation/ui/controls/hold_button.h"

#include "core/input_gate.h"
#include "engine/reflect/type.h"
#include "platform/device/sharing.h"

namespace Studio::Presentation {

void HoldButton::Describe(Engine::Type<HoldButton>& type) {
    type.Extends<Engine::Button>();
    type.Field("StartingFireRate", &HoldButton::StartingFireRate);
    type.Field("TargetFireRate", &HoldButton::TargetFireRate);
    type.Field("RateChangePerSecond", &HoldButton::RateChangePerSecond);
}

void HoldButton::OnWake() {
    Button::OnWake();
    // Settled once on waking from the two authored intervals. Execute relies on it to pass the
    // smaller one to clamp as the lower bound, which clamp requires.
    IncreaseRate = TargetFireRate > StartingFireRate;
}

// The pending timer is cleared first, so a button has one repetition waiting at most. Each is
// armed singly because the interval differs from one to the next.
void HoldButton::Arm(double seconds) {
    if (Handle) Core::TimerManager::ClearTimer(*Handle);
    Handle = Core::TimerManager::AddTimer(seconds, 1, this, [this] { Execute(); });
}

void HoldButton::OnPointerDown(const Engine::PointerEvent& event) {
    Down = true;
    DownTime = Core::TimerManager::GetTime();
    Arm(StartingFireRate);
    Button::OnPointerDown(event);
}

void HoldButton::Execute() {
    // A greyed-out button must not act, however long it is held.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Clicked.Raise();
    OnClick.Invoke();
    // Read after the click handlers, since one of them may have disabled the button and so ended
    // the hold through Clear.
    if (!Down) return;
    const auto elapsed = static_cast<float>(Core::TimerManager::GetTime() - DownTime);
    const float change = RateChangePerSecond * elapsed;
    // With the default rates, the repetition at 0.5 seconds sets the next interval to 0.5 - 0.2 *
    // 0.5 = 0.4. From 2 seconds on the result is held at 0.1.
    const float next = IncreaseRate ? std::clamp(StartingFireRate + change, StartingFireRate, TargetFireRate)
                                    : std::clamp(StartingFireRate - change, TargetFireRate, StartingFireRate);
    Arm(next);
}

void HoldButton::Clear() {
    Down = false;
    if (Handle) Core::TimerManager::ClearTimer(*Handle);
    Handle.reset();
}

void HoldButton::OnPointerUp(const Engine::PointerEvent& event) {
    Clear();
    Button::OnPointerUp(event);
}

// Sliding off ends the hold, and sliding back does not resume it; that takes a new press.
void HoldButton::OnPointerExit(const Engine::PointerEvent& event) {
    Clear();
    Button::OnPointerExit(event);
}

// A button hidden in mid-press may get no release, so the timer and Down are cleared here.
void HoldButton::OnDisable() {
    Clear();
    Button::OnDisable();
}

void LongPressButton::Describe(Engine::Type<LongPressButton>& type) {
    type.Extends<Engine::Button>();
    type.Field("OnHold", &LongPressButton::OnHold);
    type.Field("HoldTime", &LongPressButton::HoldTime);
    type.Field("TapInput", &LongPressButton::TapInput);
}

void LongPressButton::OnPointerDown(const Engine::PointerEvent& event) {
    Clear();
    // A hold that ended by sliding off brought no click to use up the mark. Left set, it would
    // swallow the click of this new press.
    Held = false;
    Handle = Core::TimerManager::AddTimer(HoldTime, 1, this, [this] { Hold(); });
    Button::OnPointerDown(event);
}

void LongPressButton::Hold() {
    // The timer has fired, so its handle is dropped before anything below can lead to Clear.
    Handle.reset();
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Set before OnHold runs, so that actions which disable the button have the last word:
    // OnDisable clears it again.
    Held = true;
    Operated().Raise(*this);
    OnHold.Invoke();
}

void LongPressButton::OnPointerUp(const Engine::PointerEvent& event) {
    // Cancels a hold that has not come due, but leaves Held alone, because the click that follows
    // the release still has to read it.
    Clear();
    Button::OnPointerUp(event);
}

void LongPressButton::OnPointerExit(const Engine::PointerEvent& event) {
    Clear();
    Button::OnPointerExit(event);
}

void LongPressButton::OnPointerClick(const Engine::PointerEvent& event) {
    // Reads and clears the mark in one step, so one hold swallows one click. The gate is not asked
    // about that click.
    if (std::exchange(Held, false)) return;
    if (!TapInput.empty() && !Core::EventSystemSingleton::PermitTap(TapInput, Owner())) return;
    Button::OnPointerClick(event);
}

void LongPressButton::Clear() {
    if (Handle) Core::TimerManager::ClearTimer(*Handle);
    Handle.reset();
}

void LongPressButton::OnDisable() {
    Clear();
    Held = false;
    Button::OnDisable();
}

void HyperLinkButton::Describe(Engine::Type<HyperLinkButton>& type) {
    type.Field("Link", &HyperLinkButton::Link, Engine::Required);
    type.Action("OpenLink", &HyperLinkButton::OpenLink);
}

void HyperLinkButton::OpenLink() {
    Platform::Sharing::OpenLink(Link);
}

void TabButton::Describe(Engine::Type<TabButton>& type) {
    type.Field("Active", &TabButton::Active, Engine::Required);
    type.Field("AssociatedObject", &TabButton::AssociatedObject);
    type.Field("Text", &TabButton::Text);
    type.Field("ActiveColor", &TabButton::ActiveColor);
    type.Field("InactiveColor", &TabButton::InactiveColor);
    type.Field("Option", &TabButton::Option);
    type.Action("Click", &TabButton::Click);
}

void TabButton::SetOption(TabButtons& parent, std::string option) {
    Option = std::move(option);
    Parent = &parent;
}

void TabButton::Click() {
    // Before Setup there is no row, and a click does nothing.
    if (Parent) Parent->TabClicked(*this);
}

void TabButton::Show(bool selected) {
    if (Active) Active->SetActive(selected);
    if (AssociatedObject) AssociatedObject->SetActive(selected);
    if (Text) Text->Color = selected ? ActiveColor : InactiveColor;
}

void TabButton::SetActive() {
    Show(true);
}

void TabButton::SetInactive() {
    Show(false);
}

// Options go to tabs in the order the children are found. With three options and four tabs the
// fourth keeps the option it had; surplus options are ignored. A default that matches no tab
// leaves all of them unselected.
void TabButtons::Setup(const std::vector<std::string>& tabOptions, const std::string& defaultTab) {
    Tabs.clear();
    for (TabButton* tab : Owner().GetComponentsInChildren<TabButton>(Engine::Inactive::Include)) Tabs.emplace_back(tab);
    for (size_t index = 0; index < tabOptions.size() && index < Tabs.size(); ++index) {
        if (Tabs[index]) Tabs[index]->SetOption(*this, tabOptions[index]);
    }
    SetTab(defaultTab);
}

void TabButtons::SetTab(const std::string& tabName) {
    for (const auto& tab : Tabs) {
        if (!tab) continue;
        // Selection goes by option here, so tabs with the same option light up together, whereas
        // TabClicked compares the tab itself and selects just one.
        if (tab->Option == tabName) {
            tab->SetActive();
        } else {
            tab->SetInactive();
        }
    }
}

void TabButtons::TabClicked(TabButton& button) {
    for (const auto& tab : Tabs) {
        if (!tab) continue;
        if (tab.Get() == &button) {
            tab->SetActive();
        } else {
            tab->SetInactive();
        }
    }
    // Raised after every tab is updated, so subscribers see the new selection. Clicking the
    // selected tab raises it again.
    if (TabClickedAction.HasSubscribers()) TabClickedAction.Raise(button.Option);
}

}  // namespace Studio::Presentation
