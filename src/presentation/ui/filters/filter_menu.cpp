/*
 * Turns taps on option toggles into filter passes over a list. A tap goes from the toggle to its
 * panel, which changes the states of its toggles and then asks the menu for a pass; the menu hands
 * the allowed values of its panels to the handler and updates the badge. The choice is stored
 * nowhere but in the IsActive and Value of the toggles, which a pass reads afresh. Filter does
 * nothing until SetFilterHandler has supplied a handler, and Setup has to fill the panels from
 * their providers first.
 */
#include "presentation/ui/filters/filter_menu.h"

#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"

namespace Studio::Presentation {

void FilterInfo::Describe(Engine::Type<FilterInfo>& type) {
    type.Field("FilterValue", &FilterInfo::FilterValue);
    type.Field("FilterIcon", &FilterInfo::FilterIcon);
}

void FilterToggle::Describe(Engine::Type<FilterToggle>& type) {
    type.Field("On", &FilterToggle::On);
    type.Field("Icons", &FilterToggle::Icons);
    type.Field("IsActive", &FilterToggle::IsActive);
    type.Field("Value", &FilterToggle::Value);
    type.Field("Parent", &FilterToggle::Parent);
    type.Action("Toggle", &FilterToggle::Toggle);
}

void FilterToggle::Setup(FilterPanel& parent, const FilterInfo& info) {
    Parent = &parent;
    Value = info.FilterValue;
    // Tests the value just assigned, so an option of -1 leaves the icons as they were authored,
    // whatever the toggle held before.
    if (Value != -1) {
        for (const auto& icon : Icons) {
            if (icon) icon->Sprite = info.FilterIcon;
        }
    }
    IsActive = true;
    Owner().SetActive(true);
}

// Leaves the toggle hidden but allowed. On and IsActive go back to true together, because Setup
// sets only IsActive and relies on On matching it already. A Value of 0 takes the toggle out of
// the panel's counts, while -1 survives the reset.
void FilterToggle::Cleanup() {
    if (Value != -1) {
        for (const auto& icon : Icons) {
            if (icon) icon->Sprite = nullptr;
        }
    }
    Owner().SetActive(false);
    if (On) On->SetActive(true);
    IsActive = true;
    if (Value != -1) Value = 0;
}

void FilterToggle::Toggle() {
    if (Parent) Parent->Toggle(*this);
}

void FilterToggle::ToggleInternal(bool filter) {
    IsActive = !IsActive;
    if (On) On->SetActive(IsActive);
    // The panel flips its toggles with false and asks for the pass itself, so a tap that changes
    // five toggles costs one pass and not five.
    if (filter && Parent && Parent->Parent()) Parent->Parent()->Filter();
}

void FilterPanel::Describe(Engine::Type<FilterPanel>& type) {
    type.Field("FilterProvider", &FilterPanel::FilterProvider);
    type.Field("Toggles", &FilterPanel::Toggles);
}

void FilterPanel::Setup(FilterMenu& parent) {
    // Until Cleanup clears Initialised, a repeated call changes nothing and so keeps the choices
    // already made.
    if (Initialised || !FilterProvider) return;
    Parent_ = &parent;
    // Clears every toggle first, because options are matched to toggles by position: with three
    // options and five toggles, the last two stay hidden. Options beyond the last toggle are not
    // offered.
    for (const auto& toggle : Toggles) {
        if (toggle) toggle->Cleanup();
    }
    const std::vector<FilterInfo> options = FilterProvider->GetFilterOptions();
    for (size_t index = 0; index < options.size() && index < Toggles.size(); ++index) {
        if (Toggles[index]) Toggles[index]->Setup(*this, options[index]);
    }
    Initialised = true;
}

void FilterPanel::Cleanup() {
    for (const auto& toggle : Toggles) {
        if (toggle) toggle->Cleanup();
    }
    Initialised = false;
}

// The all-options toggle counts on both sides. With it and three options, all on, 4 < 4 is false;
// with one option left on, 2 < 4 is true.
bool FilterPanel::FilterActive() const {
    int options = 0, allowed = 0;
    for (const auto& toggle : Toggles) {
        if (!toggle || toggle->Value == 0) continue;
        ++options;
        if (toggle->IsActive) ++allowed;
    }
    return allowed < options;
}

std::vector<int> FilterPanel::GetAllowedValues() const {
    std::vector<int> values;
    for (const auto& toggle : Toggles) {
        if (toggle && toggle->IsActive && toggle->Value != 0) values.push_back(toggle->Value);
    }
    return values;
}

void FilterPanel::Toggle(FilterToggle& tapped) {
    // The all-options toggle never flips itself here: it only switches the others back on, and
    // with nothing to switch back it runs no pass.
    if (tapped.Value == -1) {
        bool changed = false;
        for (const auto& toggle : Toggles) {
            if (!toggle || toggle->Value == -1 || toggle->IsActive) continue;
            toggle->ToggleInternal(false);
            changed = true;
        }
        if (changed && Parent_) Parent_->Filter();
        return;
    }
    // Any other toggle becomes the sole choice. With options 1, 2 and 3 on, a tap on 2 switches
    // off 1 and 3; a second tap on 2 alters no state but still runs a pass.
    if (!tapped.IsActive) tapped.ToggleInternal(false);
    for (const auto& toggle : Toggles) {
        if (!toggle || toggle.Get() == &tapped || toggle->Value == -1 || !toggle->IsActive) continue;
        toggle->ToggleInternal(false);
    }
    if (Parent_) Parent_->Filter();
}

void FilterMenu::Describe(Engine::Type<FilterMenu>& type) {
    type.Field("ActiveToggle", &FilterMenu::ActiveToggle);
    type.Field("FilterPanels", &FilterMenu::FilterPanels);
    type.Field("ActiveNotification", &FilterMenu::ActiveNotification);
    type.Field("ActiveNotificationText", &FilterMenu::ActiveNotificationText);
    type.Action("Filter", &FilterMenu::Filter);
    type.Action("Close", &FilterMenu::Close);
}

void FilterMenu::SetFilterHandler(IFilterHandler* handler) {
    // A cross-cast from the interface to the engine object that implements it. A handler that is
    // no Engine::Object gives null here, and Filter then returns at once.
    FilterHandler_ = dynamic_cast<Engine::Object*>(handler);
}

IFilterHandler* FilterMenu::FilterHandler() const {
    return FilterHandler_ ? dynamic_cast<IFilterHandler*>(FilterHandler_.Get()) : nullptr;
}

void FilterMenu::Setup() {
    for (const auto& panel : FilterPanels) {
        if (panel) panel->Setup(*this);
    }
    // No pass runs here, so the badge stays hidden until the first Filter counts the panels.
    if (ActiveNotification) ActiveNotification->SetActive(false);
}

void FilterMenu::Filter() {
    IFilterHandler* handler = FilterHandler();
    if (!handler) return;
    handler->BeginFilter();
    for (const auto& panel : FilterPanels) {
        if (panel && panel->FilterProvider) {
            handler->DoFilter(panel->FilterProvider->GetFilterType(), panel->GetAllowedValues());
        }
    }
    handler->EndFilter();
    // Counts panels, not options: two panels with several options off each give a badge of 2.
    int restricting = 0;
    for (const auto& panel : FilterPanels) {
        if (panel && panel->FilterActive()) ++restricting;
    }
    if (ActiveNotification) ActiveNotification->SetActive(restricting > 0);
    if (ActiveNotificationText) ActiveNotificationText->SetText(std::to_string(restricting));
}

void FilterMenu::Close() {
    if (ActiveToggle && ActiveToggle->IsOn()) ActiveToggle->SetIsOn(false);
}

// Lets the next Setup read the options again, since each panel drops its Initialised flag. The
// handler stays set.
void FilterMenu::Cleanup() {
    for (const auto& panel : FilterPanels) {
        if (panel) panel->Cleanup();
    }
    if (ActiveNotification) ActiveNotification->SetActive(false);
    Close();
}

}  // namespace Studio::Presentation
