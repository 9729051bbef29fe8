/*
 * Orders the player's heroes by rating and binds each place in that order to a recycled card. A
 * filter pass starts in BeginFilter, which copies the master list and sorts it, and Populate then
 * fills one card for one index. The list state runs that pass, through the filter menu or by
 * calling the handler itself, and switches between the two grids.
 */
#include "widgets/hero_list_state.h"

#include "engine/reflect/type.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/toggle.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "presentation/ui/filters/filter_menu.h"
#include "presentation/ui/lists/conveyor_grid.h"
#include "state/state_manager.h"
#include "widgets/hero_thumbnail.h"

namespace Korvex::Widgets {

using Studio::StateManagement::StateManager;

void HeroThumbnailPopulator::Populate(Studio::Presentation::ConveyorListItem& item, int index) {
    auto* thumbnail = dynamic_cast<HeroThumbnail*>(&item);
    if (!thumbnail) return;
    // Refresh hides a heroless card only while this flag is set, so in the barracks such a card
    // stays as an empty slot. The flag must be cleared before Populate below redraws.
    if (StateManager::CurrentState().Is<Korvex::StateManagement::State::Barracks>())
        thumbnail->SetInactiveIfCharacterNull = false;
    const auto* hero = ItemAt(index);
    // The hero goes in first, because Populate(index) only stores the index and redraws from
    // Character.
    thumbnail->Character = hero ? *hero : nullptr;
    thumbnail->Populate(index);
}

void HeroThumbnailPopulator::BeginFilter() {
    FilteredItems = MasterItems();
    const bool weakestFirst = StateManager::CurrentState().Is<Korvex::StateManagement::State::Dismiss>();
    std::ranges::stable_sort(FilteredItems, [weakestFirst](const auto& a, const auto& b) {
        return weakestFirst ? a->Rating < b->Rating : a->Rating > b->Rating;
    });
    // The first pass has no standing order to keep, so it records one even while KeepStandingOrder
    // is set.
    if (!KeepStandingOrder || StandingOrder_.empty()) {
        StandingOrder_.assign(FilteredItems.begin(), FilteredItems.end());
        return;
    }
    // A hero who is not in the standing order gets its size as his place. With A, B and C
    // remembered, newcomers D and E both get 3 and follow C, and the stable sort leaves the two in
    // the rating order made above.
    const auto placeOf = [this](const std::shared_ptr<Characters::CharacterInstanceData>& hero) {
        const auto at = std::ranges::find_if(StandingOrder_, [&](const auto& stood) { return stood.lock() == hero; });
        return std::ranges::distance(StandingOrder_.begin(), at);
    };
    std::ranges::stable_sort(FilteredItems, {}, placeOf);
}

void HeroListState::Describe(Engine::Type<HeroListState>& type) {
    type.Extends<Studio::StateManagement::StateContentComponent>();
    type.Field("FilterMenu", &HeroListState::FilterMenu);
    type.Field("Populator", &HeroListState::Populator, Engine::Required);
    type.Field("SmallGrid", &HeroListState::SmallGrid, Engine::Required);
    type.Field("LargeGrid", &HeroListState::LargeGrid, Engine::Required);
    type.Field("GridToggle", &HeroListState::GridToggle, Engine::Required);
    type.Action("ToggleGrids", &HeroListState::ToggleGrids);
}

void HeroListState::Depopulate() {
    if (FilterMenu) FilterMenu->Close();
}

void HeroListState::ApplyFilters(Studio::Presentation::IFilterHandler& handler) {
    if (FilterMenu) {
        FilterMenu->Setup();
        FilterMenu->SetFilterHandler(&handler);
        FilterMenu->Filter();
    } else {
        // Begin and end with nothing between them leave the list sorted but not narrowed.
        handler.BeginFilter();
        handler.EndFilter();
    }
}

void HeroListState::ShowGrid(bool large) const {
    for (const auto& [grid, shown] : {std::pair{SmallGrid, !large}, std::pair{LargeGrid, large}}) {
        if (!grid) continue;
        grid->Owner().SetActive(shown);
        if (grid->ParentScrollView) grid->ParentScrollView->Owner().SetActive(shown);
    }
}

void HeroListState::ToggleGrids() {
    ShowGrid(GridToggle->IsOn());
    SmallGrid->ResetConveyor();
    LargeGrid->ResetConveyor();
    if (FilterMenu) FilterMenu->Close();
    // Called last, so that an override finds the grids already switched and the menu closed.
    OnGridToggled();
}

}  // namespace Korvex::Widgets
